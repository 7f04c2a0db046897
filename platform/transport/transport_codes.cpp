/*
 * Turns a result code into one line of display text by searching a constant table from the top,
 * and builds a text with the number when no entry matches. It keeps no state between calls, and
 * the order of the entries has no effect as long as each code appears once.
 */
#include "transport_codes.h"

#include <cstdio>

namespace {
struct CodeText {
    int code;
    const char* text;
};

constexpr CodeText kTexts[] = {
    {TransportOk, "No error."},
    {PortNotOpen, "The port is not open."},
    {PortCannotOpen, "Cannot open the port: it does not exist or no device is connected to it."},
    {PortInUse, "Cannot open the port: another program is using it."},
    {LineSettingsRefused, "The port does not accept these line settings."},
    {SendFailed, "Sending to the receiver failed."},
    {ClosingHandshakeFailed, "All data arrived, but the receiver did not end the transfer properly."},
    {TransferAborted, "The transfer was aborted."},
    {LinkLost, "The link to the receiver was lost."},
    {TargetNotWritable, "The received file cannot be written."},
    {SenderCancelled, "The receiver cancelled the transfer."},
    {TransferFailed, "The transfer failed: no answer or too many errors on the line."},
    {FileNameRefused, "The receiver sent a file name that cannot be stored."},
    {TransferNotStarted, "The transfer could not be started."},
    {PortAlreadyOpen, "The port is open already."},
    {NoDevice, "No such USB device."},
};
}  // namespace

std::string TransportCodeText(int code) {
    for (const CodeText& entry : kTexts) {
        if (entry.code == code) return entry.text;
    }
    // Room enough for any int: 16 characters before the number, at most 11 for it, the full stop
    // and the terminating zero make 29.
    char unknown[48];
    std::snprintf(unknown, sizeof unknown, "Transport error %d.", code);
    return unknown;
}
