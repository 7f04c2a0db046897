#pragma once
// Worker threads as the class library starts them: AfxBeginThread with a
// function and a parameter gives a CWinThread that owns the thread handle.
// The converter creates its conversion threads suspended, turns off
// auto-delete, resumes them and reads the exit code when they have ended;
// so a CWinThread here is never deleted by the thread itself.
#include <windows.h>

#include "handles.h"

// A worker's function: its result is the thread's exit code.
using AFX_THREADPROC = UINT (*)(LPVOID parameter);

class CWinThread {
public:
    CWinThread(AFX_THREADPROC procedure, LPVOID parameter) : procedure_(procedure), parameter_(parameter) {}
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    // Starts the thread (suspended when CREATE_SUSPENDED is in `flags`).
    BOOL CreateThread(DWORD flags = 0, UINT stackSize = 0);
    DWORD ResumeThread() { return ::ResumeThread(m_hThread); }
    BOOL SetThreadPriority(int priority) { return ::SetThreadPriority(m_hThread, priority); }

    HANDLE m_hThread = nullptr;  // owned; valid until the object ends
    DWORD m_nThreadID = 0;
    // Kept for the programs' code; the thread never deletes its object here,
    // whatever the value (the owner deletes it after reading the exit code).
    BOOL m_bAutoDelete = TRUE;

private:
    static DWORD WINAPI Start(LPVOID self);
    AFX_THREADPROC procedure_;
    LPVOID parameter_;
    wincore::KernelHandle handle_;
};

// Creates a CWinThread running `procedure(parameter)` with `priority`; null
// when the thread cannot be created. The caller owns the object.
CWinThread* AfxBeginThread(AFX_THREADPROC procedure, LPVOID parameter, int priority = THREAD_PRIORITY_NORMAL,
                           UINT stackSize = 0, DWORD flags = 0);
