#pragma once
// Drives a real modal dialog of this thread: a thread timer waits until a
// shown dialog with the caption exists, then hands it to the driver once.
// The driver ends the dialog (BM_CLICK on OK or Cancel); the dialog's own
// modal loop dispatches the timer.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Runs `run` (which runs the modal dialog) with `drive` called on the
// dialog; the result of `run`. A driver that was never called fails the
// test.
INT_PTR DriveModal(const char* caption, const std::function<INT_PTR()>& run, const std::function<void(HWND)>& drive);

// One dialog of a sequence: the caption to wait for and what to do with it.
struct ModalStep {
    std::string caption;
    std::function<void(HWND)> drive;
};
// Runs `run`, which shows several modal dialogs one after the other, and
// hands each to the next step whose caption it has (a step waits until the
// dialog the previous step ended is gone). Steps never reached fail the
// test. The result of `run`.
INT_PTR DriveModals(const std::function<INT_PTR()>& run, const std::vector<ModalStep>& steps);

// Dispatches this thread's messages for `milliseconds` (timers included).
void PumpFor(DWORD milliseconds);

// When SUITE_SCREENSHOTS names a folder, the window as it is on the screen
// is written there as `name`.bmp; otherwise nothing happens.
void SaveScreenshot(HWND window, const char* name);

// A click of the dialog's button `id`, as the user makes it.
void ClickButton(HWND dialog, int id);
// The check state of button `id`.
UINT CheckState(HWND dialog, int id);
bool Enabled(HWND dialog, int id);
std::string ItemText(HWND dialog, int id);
