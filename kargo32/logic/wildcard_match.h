#pragma once
// The panes' wildcard patterns: a text of several patterns becomes a pattern
// list, and a file name matches the list when it matches one of them.
// Besides '*' and '?' a pattern knows '|', one decimal digit, so that
// "???????|.|||" describes a raw session file name. The matcher works in one
// pass without backtracking: "*A" does not match BANANA, unlike the file
// system's matching, and the selections users make rely on that.
// Names and patterns are 8-bit texts; letters compare without regard to case.
#include <string>
#include <vector>

// Upper-case patterns of at most kMaxWildcardPatternBytes bytes each, in the
// order typed. The empty list matches every name.
using WildcardList = std::vector<std::string>;

constexpr size_t kMaxWildcardPatternBytes = 255;

// Splits `text` at its separators (blank , \ / ; : [ ] " < >) into upper-case
// patterns; a longer pattern keeps its first 255 bytes. A pattern "*.*"
// empties the list and ends the parsing: it selects everything. Null reads as
// the empty text.
WildcardList ParseWildcardList(const char* text);

// Whether `name` matches a pattern of `list`; always for the empty list.
bool MatchWildcardList(const char* name, const WildcardList& list);

// One pattern against one name, both split at their first point. A pattern
// without a point never matches a name with one; a name without a point has
// an empty part after it ("B*.*" matches "b123").
bool MatchFileName(const char* name, const char* pattern);

// One part (before or after the point) of a pattern `p` against the same part
// of a name `s`, in one pass. After a '*' the next letter or '|' is looked for
// in `s` from the pattern character's own index on, and the first one found is
// taken for good; a name shorter than that index has none there.
bool MatchNamePart(const char* s, const char* p);
