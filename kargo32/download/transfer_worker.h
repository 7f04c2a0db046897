#pragma once
// A whole file received by the transport server into the PC pane's folder
// (XMODEM, or a YMODEM batch), converted while it arrives: for a download
// the engine is handed the growing file again and again on a worker thread
// whenever 4,096 more bytes wait, and the pieces it returns are written at
// once. The user-interface thread only pumps messages meanwhile and makes
// no engine call until the worker has ended; the worker never touches a
// window (its progress goes by posted messages).
#include <windows.h>

class ActionHost;

// Runs the transfer step the driver remembered in theTransferState (step
// code 5: the file `cmd` of `size` bytes, received under that name into
// the PC pane's folder; 6: a batch into the folder) and, for a download,
// the converting worker. 0 success; otherwise the server's start result or
// final state, the worker's result (an engine error, 1009/1010, -1 when
// cancelled), or -1. With 1009/1010 theTransferState.unwrittenOutput
// names the file.
int StartTransferAndConvert(ActionHost& host, const char* cmd, int size);

// The handler of the server's TransferProgressMessage: `state` 1 running,
// 0 finished (between files of a batch too), 2 batch finished, negative
// failed; `bytes` received so far.
void OnTransferProgress(int state, int bytes);

// Signalled while no transfer runs (left so between transfers): the USB
// removal handler tells a running transfer from none by it.
HANDLE TransferDoneEvent();
