#pragma once
// The job's synchronisation objects and their scope lock: the platform
// core's owners under the names the job code uses. Every wait is unlimited:
// a lock is held only for the copy it guards.
#include "locks.h"

// An unnamed semaphore of count one (initial 1, maximum 1): a lock that any
// thread may release, so no owner is recorded.
class CountOneSemaphore : public wincore::Semaphore {
public:
    CountOneSemaphore() : wincore::Semaphore(1, 1) {}

    // False when the system could not create it.
    bool IsValid() const { return Handle() != nullptr; }
};

// A critical section, for a lock taken and released by the same thread.
using CriticalSection = wincore::CriticalSection;

// Holds a CountOneSemaphore or a CriticalSection for one scope.
template <class Lockable>
using ScopeLock = wincore::ScopedLock<Lockable>;
