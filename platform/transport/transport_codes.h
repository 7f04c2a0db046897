#pragma once
// The transport servers' own result codes (all negative; 0 is success) and
// their texts, which GetErrorText hands to the program for display. The
// same numbers arrive as the final state of a whole-file receive
// (TransferProgressMessage), so the receivers below use them too.
//
// The program relies on two of them: -610 (it shows its own text for a
// failed transfer) and -605 (a run that does not convert counts it as
// success: every byte is there, only the sender's goodbye went wrong).
// Portable: no <windows.h>.

enum TransportCode : short {
    TransportOk = 0,
    PortNotOpen = -600,             // no link: nothing is open for this call
    PortCannotOpen = -601,          // no such port, or no device behind it
    PortInUse = -602,               // another program holds the port
    LineSettingsRefused = -603,     // speed, parity, data or stop bits the port does not take
    SendFailed = -604,              // bytes could not be sent in time
    ClosingHandshakeFailed = -605,  // every byte arrived, the end of the transfer did not
    TransferAborted = -606,         // "ABORTXFER" was seen, or the port was closed meanwhile
    LinkLost = -607,                // the line went away during a transfer
    TargetNotWritable = -608,       // the received file cannot be created or written
    SenderCancelled = -609,         // the sender cancelled the transfer
    TransferFailed = -610,          // no answer, too many errors or blocks out of order
    FileNameRefused = -611,         // a batch sender offered a name we do not store
    TransferNotStarted = -612,      // a transfer runs already, or its thread could not start
    PortAlreadyOpen = -613,         // this server has a port open already
    NoDevice = -614,                // no USB device with that index
};

#include <string>

// Text for `code` (one line, for a message box); a general text with the
// number for codes that are not ours.
std::string TransportCodeText(int code);
