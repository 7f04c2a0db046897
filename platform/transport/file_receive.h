#pragma once
// One whole-file receive of a transport server on a thread of its own: one
// file by XMODEM into a named target, or a YMODEM batch into a folder, from
// the server's line (the serial port's; a test server's own). It
// writes each block through to the file at once, shared for reading, so
// that the program's engine can read the growing file meanwhile, and reports
// to a window by TransferProgressMessage (see transport_messages.h for the
// states). It stops at the abort atom, and when it is destroyed. It gives
// the line back before it posts its final state: a program that sends its
// next command as soon as that state arrives must reach the line.
#include <windows.h>

#include <atomic>
#include <string>

#include "xmodem/byte_link.h"

class FileReceive {
public:
    enum class Kind { SingleFile, Batch };

    // `line`: the server's line, its only user until the receive ends;
    // `target`: the file (SingleFile) or the folder (Batch); `size` cuts a
    // single file (bytes, 0 or less: no cut).
    FileReceive(ByteLink& line, Kind kind, std::string target, long size, HWND window);
    // Stops a receive that still runs (it ends with TransferAborted and
    // reports that) and waits for its thread.
    ~FileReceive();
    FileReceive(const FileReceive&) = delete;
    FileReceive& operator=(const FileReceive&) = delete;

    // Creates the target file (or checks the folder) and starts the thread:
    // 0; TargetNotWritable or TransferNotStarted, with no message then.
    short Start();
    // The receive still holds the line: false once its final state is on
    // its way, even while its thread winds down.
    bool Running() const;

private:
    static DWORD WINAPI ThreadMain(LPVOID self);
    int Receive();

    ByteLink& line_;
    Kind kind_;
    std::string target_;
    long size_;
    HWND window_;
    HANDLE file_ = INVALID_HANDLE_VALUE;  // the single file, until the thread takes it
    HANDLE thread_ = nullptr;
    std::atomic<bool> stop_{false};
    std::atomic<bool> lineFree_{false};  // set before the final state is posted
};
