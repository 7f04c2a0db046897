#pragma once
// Filling message texts that carry one file path. A text that comes from the
// optional language library is outside input: it is used as a format only
// when its placeholders are exactly one "%s" ("%%" is a literal percent).
#include <string>

// True when `format` holds exactly one conversion and it is "%s".
bool HasSingleStringPlaceholder(const std::string& format);

// `format` with its "%s" replaced by `argument` and "%%" by "%". The format
// must pass HasSingleStringPlaceholder.
std::string FillStringPlaceholder(const std::string& format, const std::string& argument);
