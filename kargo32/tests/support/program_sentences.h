#pragma once
// The download program's own sentences, which the engine's receiver
// simulators do not know, answered from the receiver's truth: the port
// query ("$PBVNQ,PRT": port letter and speed code), the speed commands
// ("$PBVNS,SPD,letter,code"; the handheld's "$PSNKCMD,BAUD,bits/s"), the
// J-Top's storage-card and mounting queries ("$PBVNQ,FLS,0",
// "$PBVNQ,FSS"), the handheld's "$PSNKCMD,NMEAOFF", the receiver-setup
// queries and settings ("$PBVNQ,IHH", "$PBVNQ,INF,letter", "$PBVNQ,RAW",
// "$PBVNS,RCI,value", "$PBVNS,KNW,ON|OFF") and the memory-read receivers'
// identification sentence. Portable.
#include <string>

#include "receiver_options.h"
#include "simulated_receivers.h"
#include "text_receiver_simulator.h"

// The speed codes of the speed sentences and the memory-read receivers'
// speed byte: 0 = 300 ... 9 = 115,200 bits/s. 0 for a code or speed
// outside the table (-1 for the code).
long BaudOfCode(int code);
int CodeOfBaud(long baud);

struct ProgramAnswer {
    bool arrived = false;  // false: the receiver stays silent
    std::string bytes;
    long newBaud = 0;      // above 0: the receiver goes over to this speed (bits/s) now
    std::string note;      // what the transcript adds
};

class ProgramSentences {
public:
    ProgramSentences(int type, char portLetter, CardState card)
        : type_(type), family_(FamilyOf(type)), portLetter_(portLetter), card_(card) {}

    // True when `body` (a sentence without "$", checksum and line end) is
    // one of these for this receiver, with what it answers; `baud` is the
    // receiver's speed now.
    bool Answer(const std::string& body, long baud, TextReceiverSimulator& receiver, ProgramAnswer& answer);

private:
    bool CardAnswer(const std::string& body, ProgramAnswer& answer);
    bool SetupAnswer(const std::string& body, ReceiverTruth& truth, ProgramAnswer& answer);

    int type_;
    ReceiverFamily family_;
    char portLetter_;
    CardState card_;
    int mountedPercent_ = 0;
    std::string kinematic_ = "OFF";
};
