#pragma once
// Owners of the job's Win32 synchronisation objects and their scope locks.
// Every wait is unlimited: a lock is held only for the copy it guards.
#include <windows.h>

// An unnamed semaphore of count one (initial 1, maximum 1): a lock that any
// thread may release, so no owner is recorded.
class CountOneSemaphore {
public:
    CountOneSemaphore() : handle_(CreateSemaphoreA(nullptr, 1, 1, nullptr)) {}
    ~CountOneSemaphore() {
        if (handle_) CloseHandle(handle_);
    }
    CountOneSemaphore(const CountOneSemaphore&) = delete;
    CountOneSemaphore& operator=(const CountOneSemaphore&) = delete;

    // False when the system could not create it.
    bool IsValid() const { return handle_ != nullptr; }
    void Lock() { WaitForSingleObject(handle_, INFINITE); }
    void Unlock() { ReleaseSemaphore(handle_, 1, nullptr); }

private:
    HANDLE handle_;
};

// A critical section, for a lock taken and released by the same thread.
class CriticalSection {
public:
    CriticalSection() { InitializeCriticalSection(&section_); }
    ~CriticalSection() { DeleteCriticalSection(&section_); }
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void Lock() { EnterCriticalSection(&section_); }
    void Unlock() { LeaveCriticalSection(&section_); }

private:
    CRITICAL_SECTION section_;
};

// Holds a CountOneSemaphore or a CriticalSection for one scope.
template <class Lockable>
class ScopeLock {
public:
    explicit ScopeLock(Lockable& lock) : lock_(lock) { lock_.Lock(); }
    ~ScopeLock() { lock_.Unlock(); }
    ScopeLock(const ScopeLock&) = delete;
    ScopeLock& operator=(const ScopeLock&) = delete;

private:
    Lockable& lock_;
};
