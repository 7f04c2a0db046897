/*
 * Turns fault texts into a kind, a command prefix and a count, and tells for each command whether
 * a fault strikes it now. A plan's only changing state is the remaining count of its faults, so
 * asking is not free: a yes uses up one strike of a limited fault.
 */
#include "wire_faults.h"

#include <cstdlib>

namespace {
struct KindName {
    const char* name;
    FaultKind kind;
};
const KindName kKinds[] = {{"silence", FaultKind::Silence},
                           {"nak", FaultKind::Nak},
                           {"checksum", FaultKind::BadChecksum},
                           {"debug", FaultKind::DebugLines},
                           {"short", FaultKind::ShortAnswer}};
}  // namespace

bool ParseWireFault(const std::string& text, WireFault& fault) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    const std::string kind = text.substr(0, colon);
    std::string command = text.substr(colon + 1);
    int times = 1;
    const std::size_t count = command.rfind(':');
    // A second colon must be followed by digits alone: "nak:PBVNQ,PRT:2" gives the command
    // "PBVNQ,PRT" and 2 times, while "nak:PBVNQ,PRT:x" is rejected.
    if (count != std::string::npos) {
        const std::string digits = command.substr(count + 1);
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return false;
        times = std::atoi(digits.c_str());
        command.resize(count);
    }
    if (command.empty()) return false;
    for (const KindName& k : kKinds) {
        if (kind == k.name) {
            fault.kind = k.kind;
            fault.command = command;
            fault.times = times;
            return true;
        }
    }
    return false;
}

// The first matching fault with strikes left is the one counted, so entries for the same command
// act one after another: counts of 1 and 2 strike it three times in all.
bool FaultPlan::Strikes(FaultKind kind, const std::string& command) {
    for (WireFault& fault : faults_) {
        if (fault.kind != kind || command.compare(0, fault.command.size(), fault.command) != 0) continue;
        if (fault.times == 0) return true;
        if (fault.times < 0) continue;
        // -1 once spent, so that "every time" (0) stays apart.
        fault.times = fault.times == 1 ? -1 : fault.times - 1;
        return true;
    }
    return false;
}
