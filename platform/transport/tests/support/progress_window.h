#pragma once
// A hidden window of the test's thread that records every
// TransferProgressMessage it gets, as the receiver pane would see them.
#include <windows.h>

#include <vector>

struct ProgressReport {
    long state;  // the wParam as a signed number
    long bytes;
};

class ProgressWindow {
public:
    ProgressWindow();
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    HWND Handle() const { return hwnd_; }
    // Handles this thread's messages until a final state has come (0 for a
    // single file, 2 for a batch, below 0), or `waitMs` has passed. True
    // when it came.
    bool WaitForEnd(bool batch, DWORD waitMs);
    // Handles this thread's messages until `bytes` have been reported (or a
    // final state came), or `waitMs` has passed.
    bool WaitForBytes(long bytes, bool batch, DWORD waitMs);
    // Handles this thread's messages for `ms` (late messages show then).
    void Pump(DWORD ms);

    std::vector<ProgressReport> reports;

private:
    bool Ended(bool batch) const;
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
};
