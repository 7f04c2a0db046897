#pragma once
// What a simulated receiver is and how it behaves on its line: the options
// of the simulated-receiver program, one field per command-line option
// (SimulatedReceiverUsage lists them), which the in-process fakes take as
// they are. Portable.
#include <string>
#include <vector>

#include "wire_faults.h"

// The storage card of a J-Top: in place, missing, or still mounting (its
// file system reports 25 % more at each progress query).
enum class CardState { Present, Missing, Mounting };

struct SimulatedReceiverOptions {
    // The receiver: the program's receiver type (0..18), its recorded
    // sessions (the first recorded under the synthetic sky, see
    // simulated_receivers.h) and that session's epochs (1 s apart).
    int type = 12;
    int sessions = 2;
    int epochs = 6;
    // Its line: the speed (bits/s) and stop bits (1, 2) it answers at, the
    // port letter ('A'..'D' for a receiver the program accepts) its port
    // answer names.
    long baud = 9600;
    int stopBits = 1;
    char portLetter = 'A';
    CardState card = CardState::Present;
    // A file-system receiver's further sessions: one before the sky's whose
    // header file the engine cannot read (it refuses the entry), and one
    // after it of a header and a measurement file but no ephemeris file.
    bool unreadableSession = false;
    bool sessionWithoutEphemeris = false;
    // What it identifies as, when not as its type does: the identification
    // code of its answer ("KX"), or the ROV250's version number ("31").
    std::string identity;

    // Faults on request.
    std::vector<WireFault> faults;
    int latencyMs = 0;               // before every answer (ms, 0..60000)
    std::vector<int> brokenBlocks;   // block protocol: data blocks (1 = the first after the
                                     // header block) sent once with a broken sum
    int transferSilentAfterBlock = 0;  // file transfers: the sender falls silent after this
                                       // data block (1 = the first; 0 never)
    int transferExitAfterBlock = 0;    // ... the receiver leaves the line there
    bool checksumSender = false;       // an old sender that starts on NAK only: 8-bit sums
    bool xmodem1k = false;             // 1024-byte blocks on every XMODEM transfer (XMODEM-1K)

    // The program only: the Wine prefix, the COM port number (1..255) it
    // appears as there, the control folder (files "ready", "stop", "ended",
    // and "held-" and the name of each file it sends, as it holds it),
    // the transcript file, and the seconds after which it ends by itself
    // (0: never).
    std::string prefix;
    int port = 0;
    std::string controlDir;
    std::string transcriptPath;
    int lifetimeSeconds = 300;
};

// Reads the command line (without the program's name). False, with `error`
// saying why, for an unknown option or a value out of range.
bool ParseSimulatedReceiverOptions(const std::vector<std::string>& args, SimulatedReceiverOptions& options,
                                   std::string& error);

const char* SimulatedReceiverUsage();
