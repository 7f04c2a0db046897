#pragma once
// Faults that a simulated receiver shows on request, each for chosen
// commands and a number of times: silence, a "$PBVNR,NAK" answer, an answer
// whose checksum is wrong, "DBG" lines before the answer, a byte answer one
// byte short. A command is chosen by the start of its name as the
// transcript writes it: a sentence's body ("PBVNQ,RID"), a memory-read
// command's bytes in hexadecimal ("04 00 10"), a block-protocol byte ("H",
// "ACK", "NAK", "E"). Portable.
#include <string>
#include <vector>

enum class FaultKind { Silence, Nak, BadChecksum, DebugLines, ShortAnswer };

struct WireFault {
    FaultKind kind = FaultKind::Silence;
    std::string command;  // the start of the command's name
    int times = 1;        // how often it strikes; 0: every time
};

// "silence:PBVNQ,RID", "nak:PBVNQ,PRT:2", "checksum:PBVNQ,RID",
// "debug:PBVNQ,RID:0", "short:04" -> a fault; false for any other text.
bool ParseWireFault(const std::string& text, WireFault& fault);

// The faults of one run, counting down as they strike.
class FaultPlan {
public:
    FaultPlan() = default;
    explicit FaultPlan(std::vector<WireFault> faults) : faults_(std::move(faults)) {}

    // Whether a fault of `kind` strikes `command` now (counted when it does).
    bool Strikes(FaultKind kind, const std::string& command);

private:
    std::vector<WireFault> faults_;
};
