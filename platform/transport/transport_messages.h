#pragma once
// What the transport servers and the program say to each other outside of
// calls: window messages and the global abort atom.
#include <windows.h>

// To the window given to DownloadFile or TransferFile (the full handle),
// posted: wParam the state, lParam the bytes stored so far in this receive
// (all files of a batch together). States:
//   1  running (after the first block, then at most every 50 ms)
//   0  DownloadFile: the file is complete (its last message)
//      TransferFile: one file is complete; more may follow
//   2  TransferFile: the batch is complete (its last message)
//  <0  failed with that TransportCode (the last message); -605 means every
//      byte arrived but the sender's goodbye did not
// Every started receive ends with exactly one message of state 0 (a single
// file), 2 (a batch) or below 0, whatever happens on the line, so that the
// program may wait for it without a time-out.
constexpr UINT TransferProgressMessage = 0x7E9;
constexpr WPARAM TransferRunning = 1;
constexpr WPARAM TransferFileComplete = 0;
constexpr WPARAM TransferBatchComplete = 2;

// To the USB server's notify window: wParam the id of the device that went
// away (compare with OpenDeviceId), lParam 0.
constexpr UINT UsbDeviceRemovedMessage = 0x7EA;
// To the USB server's notify window: the set of devices changed; both
// parameters 0.
constexpr UINT UsbDeviceChangeMessage = 0x7EB;

// While a global atom of this name exists, a running receive cancels its
// sender and ends with TransferAborted; it looks for it after every block
// and every 100 ms of waiting.
constexpr char AbortTransferAtom[] = "ABORTXFER";
