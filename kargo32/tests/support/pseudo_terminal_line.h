#pragma once
// The simulated receiver's end of a serial line under Wine: a
// pseudo-terminal that the receiver owns, linked into a Wine prefix as
// COM<n>: $PREFIX/serial-ports/com<n> (the path that the prefix's port
// configuration names for the test ports, scripts/env.sh) points at the
// terminal, and dosdevices/com<n> at that path, as Wine itself sets it
// whenever it starts its devices. The terminal's far end is held open as
// the controlling terminal of the receiver's own session: the wineserver,
// which opens it for the Windows side and leads a session without a
// terminal, would otherwise take it as its own and be sent SIGHUP when it
// closes. The line settings the Windows side makes (speed, stop bits) are
// read from the terminal; Linux keeps 8 data bits without parity there.
// POSIX only: the native build's simulated-receiver program.
#include <string>

#include "wire_receiver.h"

class PseudoTerminalLine {
public:
    PseudoTerminalLine() = default;
    ~PseudoTerminalLine() { Close(); }
    PseudoTerminalLine(const PseudoTerminalLine&) = delete;
    PseudoTerminalLine& operator=(const PseudoTerminalLine&) = delete;

    // Makes this process the leader of a session of its own (forking once
    // when it leads a process group already: the parent then ends at once).
    // Call before Open.
    static bool BecomeSessionLeader();

    // Creates the terminal, raw, at `baud`, and links it as COM`port` of
    // `prefix`. False with `error`.
    bool Open(const std::string& prefix, int port, long baud, std::string& error);
    // Removes the link (while it is still ours) and closes the terminal.
    void Close();

    // Waits at most `timeoutMs` until bytes arrive or, when `pending` holds
    // bytes, the line takes some; then reads what arrived into `received`
    // and sends what the line takes of `pending` (removed from it). False
    // when the terminal failed.
    bool Exchange(std::string& received, std::string& pending, int timeoutMs);
    // The line as the Windows side set it.
    LineFraming Framing() const;

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
    std::string link_;
};
