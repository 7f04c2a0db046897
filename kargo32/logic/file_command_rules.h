#pragma once
// The window-free rules of the file commands between the panes and of drag
// and drop: the rename mask of an item's kind, the new directory's name,
// the effect a drop would have, the same-folder test and where the focus
// goes when items leave the list.
#include <functional>
#include <string>

// The edit mask of the name a renamed copy of an item of `kind` gets:
// sessions "&&&&A##\.###", almanacs "alm##\.###", ionosphere files
// "ion##\.###"; "" (any name) for the others.
const char* RenameMaskOfKind(int kind);

// The first of `base`, `base`1, `base`2 ... that `taken` refuses (the
// folder does not hold it yet).
std::string FreeNewDirectoryName(const std::string& base, const std::function<bool(const std::string&)>& taken);

// What a drop does.
enum DropChoice : int { kDropNothing = 0, kDropCopy = 1, kDropMove = 2 };
// Over a pane during a drag: nothing onto the drag's own source pane or
// without the program's data; else Control copies, Alt (without Control)
// moves, anything else copies.
DropChoice DropChoiceFor(bool overSourcePane, bool hasItems, bool control, bool alt);

// Whether two folders are one, letter case ignored (ASCII letters, as the
// file system compares them), a trailing backslash ignored.
bool SameFolder(const std::string& a, const std::string& b);

// The list position that takes the focus after the item at `position` left
// a list that now holds `count` items: the same position, or the last item;
// -1 for an empty list.
int FocusAfterRemoval(int position, int count);
