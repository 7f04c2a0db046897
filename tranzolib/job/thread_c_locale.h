#pragma once
// The "C" locale for the calling thread only, for the length of a
// conversion run: the thread is switched to a locale of its own, so that
// neither the caller's other threads nor another job running at the same
// time can change the decimal point under the run, and the run's own
// switches (the user's locale while a RINEX writer's question is on
// screen) stay on its thread. Both the thread's locale name and its
// per-thread setting are set back at the end. A C runtime without locales
// per thread (the plain system msvcrt) refuses the switch; the locale is
// then the process's, as before.
#include <locale.h>

#include <memory>

#include "c_locale_scope.h"

class ThreadCLocale {
public:
    ThreadCLocale() = default;
    ~ThreadCLocale() {
        cLocale_.reset();
        if (previousSetting_ == _DISABLE_PER_THREAD_LOCALE) _configthreadlocale(_DISABLE_PER_THREAD_LOCALE);
    }
    ThreadCLocale(const ThreadCLocale&) = delete;
    ThreadCLocale& operator=(const ThreadCLocale&) = delete;

private:
    // -1 when the runtime has no locales per thread. Order matters: the thread's own locale first, then "C" inside it.
    int previousSetting_ = _configthreadlocale(_ENABLE_PER_THREAD_LOCALE);
    std::unique_ptr<CLocaleScope> cLocale_ = std::make_unique<CLocaleScope>("C");
};
