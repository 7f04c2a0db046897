#pragma once
// CSemaphore and CSingleLock, the class library's names for the core's
// semaphore and scoped lock: a page's log lock is a CSemaphore of count one
// held by a CSingleLock around each log append.
#include "locks.h"

class CSemaphore {
public:
    explicit CSemaphore(LONG initialCount = 1, LONG maximumCount = 1, const char* name = nullptr)
        : semaphore_(initialCount, maximumCount, name) {}

    // Waits up to `timeoutMs` (ms); true when acquired.
    BOOL Lock(DWORD timeoutMs = INFINITE) { return semaphore_.Lock(timeoutMs); }
    BOOL Unlock() {
        semaphore_.Unlock();
        return TRUE;
    }

private:
    wincore::Semaphore semaphore_;
};

// Holds a CSemaphore from Lock (or construction with `initialLock`) until
// Unlock or the end of the scope.
class CSingleLock {
public:
    explicit CSingleLock(CSemaphore* semaphore, BOOL initialLock = FALSE) : semaphore_(semaphore) {
        if (initialLock) Lock();
    }
    ~CSingleLock() { Unlock(); }
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;

    BOOL Lock(DWORD timeoutMs = INFINITE) {
        if (!locked_) locked_ = semaphore_->Lock(timeoutMs) != FALSE;
        return locked_;
    }
    BOOL Unlock() {
        if (locked_) semaphore_->Unlock();
        locked_ = false;
        return TRUE;
    }
    BOOL IsLocked() const { return locked_; }

private:
    CSemaphore* semaphore_;
    bool locked_ = false;
};
