#pragma once
// Critical sections, semaphores and the guard that holds either for one
// scope.
#include <windows.h>

namespace wincore {

class CriticalSection {
public:
    CriticalSection() { InitializeCriticalSection(&section_); }
    ~CriticalSection() { DeleteCriticalSection(&section_); }
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    // Always succeeds; the timeout is ignored (a critical section waits).
    bool Lock(DWORD timeoutMs = INFINITE) {
        EnterCriticalSection(&section_);
        return true;
    }
    void Unlock() { LeaveCriticalSection(&section_); }

private:
    CRITICAL_SECTION section_;
};

// A counting semaphore, unnamed unless `name` is given.
class Semaphore {
public:
    Semaphore(LONG initialCount, LONG maximumCount, const char* name = nullptr)
        : handle_(CreateSemaphoreA(nullptr, initialCount, maximumCount, name)) {}
    ~Semaphore() {
        if (handle_) CloseHandle(handle_);
    }
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    // Waits up to `timeoutMs` (ms, INFINITE for ever); true when acquired.
    bool Lock(DWORD timeoutMs = INFINITE) { return handle_ && WaitForSingleObject(handle_, timeoutMs) == WAIT_OBJECT_0; }
    void Unlock() {
        if (handle_) ReleaseSemaphore(handle_, 1, nullptr);
    }
    HANDLE Handle() const { return handle_; }

private:
    HANDLE handle_;
};

// Holds a CriticalSection or Semaphore (anything with Lock/Unlock) from
// construction (or Lock) to the end of the scope (or Unlock).
template <typename Lockable>
class ScopedLock {
public:
    explicit ScopedLock(Lockable& lockable, bool lockNow = true) : lockable_(lockable) {
        if (lockNow) Lock();
    }
    ~ScopedLock() { Unlock(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

    bool Lock(DWORD timeoutMs = INFINITE) {
        if (!locked_) locked_ = lockable_.Lock(timeoutMs);
        return locked_;
    }
    void Unlock() {
        if (locked_) lockable_.Unlock();
        locked_ = false;
    }
    bool IsLocked() const { return locked_; }

private:
    Lockable& lockable_;
    bool locked_ = false;
};

}  // namespace wincore
