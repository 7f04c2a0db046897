/*
 * Recognises the download program's sentences and works out what a simulated receiver replies.
 * Answer handles the port, identification and speed sentences itself, then passes the rest to
 * CardAnswer and SetupAnswer; the first match ends the search. Mounting progress and the kinematic
 * setting live in the ProgramSentences object, while the recording interval is kept in the
 * receiver's truth, so a setting made by one sentence shows in later replies. A change of speed is
 * reported in the answer and left to the caller to carry out.
 */
#include "program_sentences.h"

#include <cstdlib>

#include "receiver_encoder.h"
#include "receiver_truth.h"
#include "wendel32.h"

namespace {

// The position in this table is the speed code, and both conversions below rely on it. Their limit
// of 9 must follow if the table changes.
const long kBauds[] = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
constexpr int kMountStepPercent = 25;
constexpr unsigned char kAck = 0x06;

// A text shorter than the head compares as unequal, so no length check is needed first.
bool StartsWith(const std::string& text, const std::string& head) { return text.compare(0, head.size(), head) == 0; }

// Marks the answer as arrived. A ProgramAnswer that does not come from here stays silent unless
// arrived is set.
ProgramAnswer Reply(const std::string& bytes) {
    ProgramAnswer answer;
    answer.arrived = true;
    answer.bytes = bytes;
    return answer;
}

}  // namespace

long BaudOfCode(int code) { return code >= 0 && code <= 9 ? kBauds[code] : 0; }

int CodeOfBaud(long baud) {
    for (int code = 0; code <= 9; ++code)
        if (kBauds[code] == baud) return code;
    return -1;
}

// True means that the sentence was recognised, not that there is a reply: speed changes return
// true with arrived still false. False means that the sentence is not one of these for this
// receiver.
bool ProgramSentences::Answer(const std::string& body, long baud, TextReceiverSimulator& receiver,
                              ProgramAnswer& answer) {
    // Clears what a reused answer may still hold, such as a newBaud from the sentence before.
    answer = ProgramAnswer();
    // The ROV250 speaks only its own "$PSNK" sentences: the others' port
    // and speed sentences go unanswered, as the program's probing expects.
    if (type_ == kReceiverRov250 && (body == "PBVNQ,PRT" || StartsWith(body, "PBVNS,SPD,"))) {
        answer.note = " (not this receiver's sentence)";
        return true;
    }
    if (body == "PBVNQ,PRT") {
        // For port B at 9600 bits/s this gives "PBVNR,PRT,B,5".
        answer = Reply(Sentence("PBVNR,PRT," + std::string(1, portLetter_) + "," + std::to_string(CodeOfBaud(baud))));
        return true;
    }
    if (body == "PBVNQ,RID" && family_ == ReceiverFamily::MemoryRead) {
        answer = Reply(RidAnswer(receiver.Truth()));
        return true;
    }
    const std::string speed = "PBVNS,SPD,";
    if (StartsWith(body, speed)) {
        // Letter, comma, code: the speed of that port; another port's is
        // not this line's.
        const std::string rest = body.substr(speed.size());
        // Takes exactly a letter, a comma and one character. "A,9" gives 115200; a character that
        // is no digit falls outside the table and gives 0, which is refused below.
        const long to = rest.size() == 3 && rest[1] == ',' ? BaudOfCode(rest[2] - '0') : 0;
        if (to > 0 && rest[0] == portLetter_) answer.newBaud = to;
        else answer.note = " (not this port's speed)";
        return true;
    }
    if (family_ == ReceiverFamily::Handheld) {
        // Accepted in silence: nothing is sent back and nothing changes.
        if (body == "PSNKCMD,NMEAOFF") return true;
        const std::string handheldSpeed = "PSNKCMD,BAUD,";
        if (StartsWith(body, handheldSpeed)) {
            const long to = std::atol(body.c_str() + handheldSpeed.size());
            // Text that is no number becomes 0 in atol, which is not in the table and so ends in
            // the note.
            if (CodeOfBaud(to) >= 0) answer.newBaud = to;
            else answer.note = " (no such speed)";
            return true;
        }
    }
    // SetupAnswer is tried only when CardAnswer has declined the sentence.
    return CardAnswer(body, answer) || SetupAnswer(body, receiver.Truth(), answer);
}

bool ProgramSentences::CardAnswer(const std::string& body, ProgramAnswer& answer) {
    if (family_ != ReceiverFamily::FileSystem) return false;
    if (body == "PBVNQ,FSS") {
        // Mounting goes on with every progress query.
        if (card_ == CardState::Mounting) {
            // Time plays no part in mounting: a card that starts at 0 answers four queries with
            // 25, 50, 75 and 100, and the fourth makes it present.
            mountedPercent_ += kMountStepPercent;
            if (mountedPercent_ >= 100) card_ = CardState::Present;
        }
        // A missing card stays at 0 however often it is asked, as only the mounting state moves
        // forward.
        const int percent = card_ == CardState::Present ? 100 : card_ == CardState::Missing ? 0 : mountedPercent_;
        answer = Reply(Sentence("PBVNR,FSS," + std::to_string(percent)));
        return true;
    }
    // Once the card is present this no longer matches, and Answer returns false for the query.
    if (body == "PBVNQ,FLS,0" && type_ == kReceiverJTop && card_ != CardState::Present) {
        // No card: no free kilobytes, and 0 in the field after them.
        answer = Reply(Sentence(card_ == CardState::Missing ? "PBVNR,FLS,0,0" : "PBVNR,FLS,BUSY"));
        return true;
    }
    return false;
}

// The truth is taken by reference because the interval setting writes to it, and the queries here
// read the new value back.
bool ProgramSentences::SetupAnswer(const std::string& body, ReceiverTruth& truth, ProgramAnswer& answer) {
    const bool memoryRead = family_ == ReceiverFamily::MemoryRead;
    if (body == "PBVNQ,IHH" && family_ == ReceiverFamily::Handheld) {
        // Ten fields, the recording interval (after the twelfth comma), three
        // more, the kinematic warning, then the almanac and ionosphere flags.
        answer = Reply(Sentence("PBVNR,IHH,a,b,c,d,e,f,g,h,i,j," + truth.recordingInterval + ",N,0,0," + kinematic_ +
                                ",Y,Y"));
        return true;
    }
    if (StartsWith(body, "PBVNQ,INF,") && memoryRead) {
        answer = Reply(Sentence("PBVNR,INF," + truth.recordingInterval + ",10"));
        return true;
    }
    if (body == "PBVNQ,RAW" && memoryRead) {
        answer = Reply("RCI:" + truth.recordingInterval + "s ELM:10 REC:Y\r\n");
        return true;
    }
    const std::string interval = "PBVNS,RCI,", kinematic = "PBVNS,KNW,";
    // The interval is stored as the text received, without a check, and is accepted for any
    // receiver family that gets this far.
    if (StartsWith(body, interval)) {
        truth.recordingInterval = body.substr(interval.size());
        // The memory-read receivers acknowledge with one byte.
        answer = Reply(memoryRead ? std::string(1, static_cast<char>(kAck)) : Sentence("PBVNR,ACK"));
        return true;
    }
    if (StartsWith(body, kinematic)) {
        // Kept as text and shown again in the handheld's IHH reply.
        kinematic_ = body.substr(kinematic.size());
        answer = Reply(Sentence("PBVNR,ACK"));
        return true;
    }
    return false;
}
