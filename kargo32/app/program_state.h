#pragma once
// The state the whole download program shares, kept in one place: the
// user's cancel and close requests, the connected receiver, what the
// platform offers, and the windows of the operation in progress. One
// instance, theProgramState, lives for the process.
//
// The flags are read by the transfer worker and by the engine's progress
// callback on whatever thread calls the engine, so they are atomic; the
// rest belongs to the user-interface thread.
#include <windows.h>

#include <atomic>

class CProgressDlg;
class CWaitBox;

// The platform's 64-bit free-disk-space query (GetDiskFreeSpaceExA's shape).
using FreeSpaceQuery = BOOL(WINAPI*)(LPCSTR directory, PULARGE_INTEGER freeToCaller, PULARGE_INTEGER totalBytes,
                                     PULARGE_INTEGER totalFree);

struct ProgramState {
    ProgramState();
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    // 1: the user wants the running operation to stop (Escape, closing the
    // main window while busy, a USB device removed). Cleared at the start of
    // every engine action and connection; every wait on the link, the
    // connection probing and the engine's progress callback read it.
    std::atomic<int> cancel{0};
    // 1 from every request to close the main window on. It matters while
    // busy: operations then end without messages (-1 or 0), and the main
    // window is closed again when the program is no longer busy.
    std::atomic<int> quitting{0};
    // 1 after a USB device removal: the running action posts the Disconnect
    // command when it ends.
    std::atomic<int> abortAndDisconnect{0};
    // The connected receiver's ReceiverType (wendel32.h): 0..18, or 19
    // (kReceiverNone) when none is connected or it was not identified.
    std::atomic<int> receiverType{19};

    // Nonzero while the USB server lists a device: the USB connect command
    // is offered. Read at start and at every device change.
    int usbDevicePresent = 0;
    // Nonzero while the left pane is a PC folder used as the data source
    // (no receiver link behind it).
    int leftPaneIsPcFolder = 0;
    // Nonzero on the Windows 95 family: the link pauses after each USB send.
    int oldWindows = 0;

    // Byte counts with the user's separators (GetNumberFormatA): no
    // fraction digits; the separators point into the two texts below.
    NUMBERFMTA numberFormat = {};
    char decimalSeparator[3] = ".";   // at most 2 characters
    char thousandSeparator[5] = ",";  // at most 4 characters
    // GetDiskFreeSpaceExA, or null where the platform lacks it.
    FreeSpaceQuery freeSpaceQuery = nullptr;

    // The units the session-information sheet's weather page shows, for
    // this run only: TemperatureUnit and PressureUnit (meteo_conversions.h),
    // Celsius and millibar at every start, changed only by that page's OK
    // and never saved in the profile.
    int temperatureUnit = 0;
    int pressureUnit = 0;

    // The progress dialog of the running operation, or null. The driver
    // and the copy loops take its disappearance as the user's cancel.
    CProgressDlg* progressDialog = nullptr;
    // The wait box on screen, or null.
    CWaitBox* waitBox = nullptr;
};

extern ProgramState theProgramState;
