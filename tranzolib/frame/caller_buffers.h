#pragma once
// Texts crossing the job interface: the caller's strings may be null (taken
// as empty), and its buffers are filled only when present and n > 0.
#include <string>

#include "path_utils.h"

inline std::string TextOrEmpty(const char* text) { return text ? std::string(text) : std::string(); }

// Copies into a buffer of length n: at most n-1 characters, terminated.
inline void CopyToBuffer(char* out, const std::string& text, int n) {
    if (out && n > 0) StrCopyN(out, text.c_str(), n);
}

// Stores a value through an out-parameter the caller may leave null.
template <class T>
inline void Put(T* out, T value) {
    if (out) *out = value;
}
