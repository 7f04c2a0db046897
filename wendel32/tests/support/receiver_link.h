#pragma once
// What the step runner needs of a receiver: the program's side of the link
// as the engine's step codes use it. Receiver simulators implement it.
#include <string>

struct LinkAnswer {
    bool arrived = false;  // false: silence until the time-out
    std::string bytes;
};

class ReceiverLink {
public:
    virtual ~ReceiverLink() = default;
    // A command as it goes on the wire (a checksummed sentence or raw
    // bytes); answerMode as the engine gave it (-(n+1) n lines, above 0 a
    // byte count).
    virtual LinkAnswer Exchange(const std::string& wire, int answerMode) = 0;
    // A send-only command.
    virtual void SendOnly(const std::string& wire) = 0;
    // Step code 4: a binary block of `size` bytes without a command.
    virtual LinkAnswer ReceiveBlock(int size) = 0;
    // Step codes 5 and 6: the transport server receives the named file (by
    // YMODEM the receiver names it) into `directory`. Returns the path
    // written, empty on failure.
    virtual std::string ReceiveFile(const std::string& name, int size, bool ymodem,
                                    const std::string& directory) = 0;
    // While a file received by ReceiveFile is still arriving: appends its
    // next bytes to `path`; false once the transfer has ended (a server that
    // writes whole files has always ended).
    virtual bool ArriveMore(const std::string& path) {
        (void)path;
        return false;
    }
};
