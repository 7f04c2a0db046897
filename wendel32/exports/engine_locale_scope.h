#pragma once
// The text-handling exports run under the "C" locale and leave the process
// in the user's default locale (""), whatever it was before the call. The
// locale is process-wide.
#include <clocale>

class EngineLocaleScope {
public:
    EngineLocaleScope() { std::setlocale(LC_ALL, "C"); }
    ~EngineLocaleScope() { std::setlocale(LC_ALL, ""); }
    EngineLocaleScope(const EngineLocaleScope&) = delete;
    EngineLocaleScope& operator=(const EngineLocaleScope&) = delete;
};
