#pragma once
// Peak resident memory of the test process, for the benchmarks.
#ifndef _WIN32
#include <sys/resource.h>
#endif

// Kilobytes, or -1 where the platform does not say.
inline long PeakKilobytes() {
#ifndef _WIN32
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
#else
    return -1;
#endif
}
