/*
 * Turns command-line words into a SimulatedReceiverOptions and keeps the usage text beside the
 * parser. The words are walked once from left to right: flags that stand alone are taken first,
 * and every other option consumes the word after it, through a table of numeric ranges or a chain
 * of text options. Each accepted option is written at once, so after a failure the structure holds
 * the options before the bad one and is not fit for use. Whether a port or prefix was given at all
 * is left to the caller.
 */
#include "receiver_options.h"

#include <cstdlib>

namespace {

// Takes plain decimal digits only, so a sign, a space or a hexadecimal prefix fails. The
// nine-character limit is tested before atol, which has no defined result on overflow; 999999999
// still fits a 32-bit long. Leading zeros count towards the nine, so "0000000300" fails. `value`
// is written even when the range test fails, so use it only after true.
bool Number(const std::string& text, long low, long high, long& value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9) return false;
    value = std::atol(text.c_str());
    return value >= low && value <= high;
}

}  // namespace

const char* SimulatedReceiverUsage() {
    return "kargo32_simulated_receiver --port N [options]\n"
           "  a simulated receiver on COM<N> of a Wine prefix (a pseudo-terminal it owns)\n"
           "  --prefix DIR            the Wine prefix (default $WINEPREFIX)\n"
           "  --port N                the COM port number, 1..255\n"
           "  --type T                the receiver type, 0..18 (default 12, J Mapper)\n"
           "  --sessions N            recorded sessions, 1..9 (default 2)\n"
           "  --epochs N              epochs of the first session, 1..20000 (default 6)\n"
           "  --baud B                the speed it answers at (default 9600)\n"
           "  --stop-bits 1|2         the stop bits it answers with (default 1)\n"
           "  --port-letter L         the port its port answer names (default A)\n"
           "  --card present|missing|mounting   a J-Top's storage card\n"
           "  --unreadable-session    a file-system receiver's first session has an unreadable header\n"
           "  --session-without-ephemeris  ... and its last has no ephemeris file\n"
           "  --identity TEXT         the identification code (the ROV250: version) it answers with\n"
           "  --fault KIND:COMMAND[:TIMES]      KIND silence, nak, checksum, debug or short;\n"
           "                          COMMAND the start of a command's name; TIMES 0 = always\n"
           "  --latency MS            before every answer\n"
           "  --break-block N         a block-protocol data block sent once with a broken sum\n"
           "  --transfer-silent-after N  a file sender falls silent after data block N\n"
           "  --transfer-exit-after N    the receiver leaves the line after data block N\n"
           "  --checksum-sender       a file sender that starts on NAK only (8-bit sums)\n"
           "  --xmodem-1k             a file sender that sends 1024-byte blocks by XMODEM too\n"
           "  --control DIR           writes DIR/ready, ends when DIR/stop appears, then DIR/ended;\n"
           "                          DIR/held-NAME: a copy of each file it sends\n"
           "  --transcript FILE       one line per command and answer\n"
           "  --lifetime S            ends by itself after S seconds, 0 never (default 300)\n";
}

bool ParseSimulatedReceiverOptions(const std::vector<std::string>& args, SimulatedReceiverOptions& options,
                                   std::string& error) {
    using O = SimulatedReceiverOptions;
    // Both bounds are inclusive. `set` is a plain function pointer, which works only while the
    // lambdas in the table capture nothing; they get the options as an argument instead.
    struct NumberOption {
        const char* name;
        long low, high;
        void (*set)(O&, long);
    };
    // The casts to int lose nothing, because a setter runs only after Number has held the value to
    // its row's range. "--break-block" appends, so repeating it names several blocks; a repeat of
    // another row's option overwrites the earlier value.
    static const NumberOption kNumbers[] = {
        {"--port", 1, 255, [](O& o, long v) { o.port = static_cast<int>(v); }},
        {"--type", 0, 18, [](O& o, long v) { o.type = static_cast<int>(v); }},
        {"--sessions", 1, 9, [](O& o, long v) { o.sessions = static_cast<int>(v); }},
        {"--epochs", 1, 20000, [](O& o, long v) { o.epochs = static_cast<int>(v); }},
        {"--baud", 300, 115200, [](O& o, long v) { o.baud = v; }},
        {"--stop-bits", 1, 2, [](O& o, long v) { o.stopBits = static_cast<int>(v); }},
        {"--latency", 0, 60000, [](O& o, long v) { o.latencyMs = static_cast<int>(v); }},
        {"--lifetime", 0, 86400, [](O& o, long v) { o.lifetimeSeconds = static_cast<int>(v); }},
        {"--break-block", 1, 100000, [](O& o, long v) { o.brokenBlocks.push_back(static_cast<int>(v)); }},
        {"--transfer-silent-after", 1, 100000, [](O& o, long v) { o.transferSilentAfterBlock = static_cast<int>(v); }},
        {"--transfer-exit-after", 1, 100000, [](O& o, long v) { o.transferExitAfterBlock = static_cast<int>(v); }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // The four flags come before the test for a following word. Otherwise a flag at the end
        // would be refused, and one elsewhere would swallow the next option as its value.
        if (option == "--xmodem-1k") {
            options.xmodem1k = true;
            continue;
        }
        if (option == "--checksum-sender") {
            options.checksumSender = true;
            continue;
        }
        if (option == "--unreadable-session") {
            options.unreadableSession = true;
            continue;
        }
        if (option == "--session-without-ephemeris") {
            options.sessionWithoutEphemeris = true;
            continue;
        }
        // This runs before the name is looked up, so an unknown option in last place is reported
        // as lacking its value, not as unknown.
        if (i + 1 >= args.size()) {
            error = option + " without its value";
            return false;
        }
        // Moving `i` here keeps the value from being read as an option. The word is taken whatever
        // it looks like: "--prefix --port 5" sets the prefix to "--port" and then stops at "5", an
        // option without its value.
        const std::string& value = args[++i];
        bool known = true, ok = true;
        const NumberOption* number = nullptr;
        for (const NumberOption& n : kNumbers)
            if (option == n.name) number = &n;
        if (number) {
            long n = 0;
            ok = Number(value, number->low, number->high, n);
            if (ok) number->set(options, n);
        } else if (option == "--prefix") {
            options.prefix = value;
        } else if (option == "--control") {
            options.controlDir = value;
        } else if (option == "--transcript") {
            options.transcriptPath = value;
        } else if (option == "--port-letter") {
            ok = value.size() == 1 && value[0] >= 'A' && value[0] <= 'Z';
            if (ok) options.portLetter = value[0];
        } else if (option == "--card") {
            ok = value == "present" || value == "missing" || value == "mounting";
            // The card is set before `ok` is looked at, a word that is none of the three falling
            // to Present; the parse then ends in failure below.
            options.card = value == "missing"    ? CardState::Missing
                           : value == "mounting" ? CardState::Mounting
                                                 : CardState::Present;
        } else if (option == "--identity") {
            ok = !value.empty() && value.size() <= 8;
            if (ok) options.identity = value;
        } else if (option == "--fault") {
            WireFault fault;
            // Accepted faults add up in command-line order, so the option can be given several
            // times.
            ok = ParseWireFault(value, fault);
            if (ok) options.faults.push_back(fault);
        } else {
            known = false;
        }
        if (!known || !ok) {
            // `ok` is still true for an unknown name, so `known` alone picks the message.
            error = known ? "bad value for " + option + ": " + value : "unknown option " + option;
            return false;
        }
    }
    return true;
}
