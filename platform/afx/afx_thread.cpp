/*
 * Runs a function on a new thread, which reaches it through the CWinThread object passed to Start.
 */
#include "afx_thread.h"

BOOL CWinThread::CreateThread(DWORD flags, UINT stackSize) {
    HANDLE thread = ::CreateThread(nullptr, stackSize, Start, this, flags & CREATE_SUSPENDED, &m_nThreadID);
    if (!thread) return FALSE;
    handle_.Reset(thread);
    m_hThread = thread;
    return TRUE;
}

DWORD WINAPI CWinThread::Start(LPVOID self) {
    auto* thread = static_cast<CWinThread*>(self);
    return thread->procedure_(thread->parameter_);
}

CWinThread* AfxBeginThread(AFX_THREADPROC procedure, LPVOID parameter, int priority, UINT stackSize, DWORD flags) {
    auto* thread = new CWinThread(procedure, parameter);
    // The thread is created suspended in either case, so that its priority is set before the
    // procedure runs.
    if (!thread->CreateThread(flags | CREATE_SUSPENDED, stackSize)) {
        delete thread;
        return nullptr;
    }
    thread->SetThreadPriority(priority);
    if (!(flags & CREATE_SUSPENDED)) thread->ResumeThread();
    return thread;
}
