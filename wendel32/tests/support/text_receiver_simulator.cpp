/*
 * Plays a receiver that is asked in text sentences. Each sentence is split and logged by Body and
 * then handed to Answer; the answer helpers here return true when they recognise the body and have
 * set the reply. Some requests change state that later answers show: the recording flag, the
 * recording interval and the block waiting to be fetched. A block request must therefore come
 * before ReceiveBlock.
 */
#include "text_receiver_simulator.h"

#include "receiver_encoder.h"

#include <algorithm>
#include <fstream>

// A malformed sentence is reported as a fault and does not enter the list of heard bodies.
bool TextReceiverSimulator::Body(const std::string& wire, std::string& body) {
    std::string fault;
    if (!SplitSentence(wire, body, fault)) {
        Fault(fault + ": " + wire);
        return false;
    }
    heard_.push_back(body);
    return true;
}

LinkAnswer TextReceiverSimulator::Exchange(const std::string& wire, int answerMode) {
    std::string body;
    if (!Body(wire, body)) return Silence();
    // Checked after Body, so a command left unanswered still counts as heard.
    if (std::find(silentFor.begin(), silentFor.end(), body) != silentFor.end()) return Silence();
    return Answer(body, answerMode);
}

void TextReceiverSimulator::SendOnly(const std::string& wire) {
    std::string body;
    // The reply is dropped, but Answer still runs for its effects, such as setting the pending
    // block.
    if (Body(wire, body)) Answer(body, 0);
}

LinkAnswer TextReceiverSimulator::ReceiveBlock(int size) {
    const std::string* block = pendingBlock_;
    // Cleared at once so that each request yields one block; a second call without a new request
    // is a fault.
    pendingBlock_ = nullptr;
    if (!block || block->empty()) {
        Fault("unexpected block of " + std::to_string(size) + " bytes");
        return Silence();
    }
    // The answers as they came within the block's time: at most `size` bytes.
    return Reply(block->substr(0, static_cast<std::size_t>(size)));
}

std::string TextReceiverSimulator::ReceiveFile(const std::string& name, int size, bool ymodem,
                                               const std::string& directory) {
    OutgoingFile file;
    if (!HandOutFile(name, size, ymodem, file)) return {};
    // Joined without a separator, so `directory` must end with one.
    const std::string path = directory + file.name;
    std::ofstream out(path, std::ios::binary);
    out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
    // Closed before the test so that a failure while flushing also yields an empty path.
    out.close();
    return out ? path : std::string();
}

// Refuses the transfer, which makes ReceiveFile return an empty path without creating a file.
bool TextReceiverSimulator::HandOutFile(const std::string& name, int, bool, OutgoingFile&) {
    Fault("unexpected file transfer of " + name);
    return false;
}

// On false `answer` is untouched, so the caller can try another group of requests.
bool TextReceiverSimulator::IdentityAnswer(const std::string& body, int answerMode, LinkAnswer& answer) {
    if (body == "PBVNQ,RID") {
        answer = Reply(RidAnswer(truth_));
        return true;
    }
    if (body == "PBVNQ,SID") {
        // A wrong mode is reported, yet the answer is still given.
        if (checkAnswerMode && answerMode != -3) Fault("SID asked with answer mode " + std::to_string(answerMode));
        // Two lines: the receiver's sentence, then its serial line.
        answer = Reply(Sentence("PBVNR,SID," + truth_.code) + "SER# " + truth_.modelText + "\r\n");
        return true;
    }
    if (body == "PBVNQ,GIS") {
        answer = Reply(Sentence("PBVNR,GIS," + truth_.code + ",1,2,3," + truth_.modelText.substr(0, 12) + ",0"));
        return true;
    }
    return false;
}

bool TextReceiverSimulator::RecordingAnswer(const std::string& body, LinkAnswer& answer) {
    if (body == "PBVNQ,RAW") {
        answer = Reply("RCI:" + truth_.recordingInterval + "s ELM:10 REC:" + (recording_ ? "Y" : "N") + "\r\n");
        return true;
    }
    if (body == "PBVNS,REC,N" || body == "PBVNS,REC,Y") {
        // The last letter is the new state, which the next RAW answer shows as REC:Y or REC:N.
        recording_ = body.back() == 'Y';
        answer = Reply(Sentence("PBVNR,ACK"));
        return true;
    }
    return false;
}

bool TextReceiverSimulator::AlmanacAnswer(const std::string& body, LinkAnswer& answer) {
    if (body == "PBVNQ,SAL" || body == "PSNKCMD,ALM" || body == "PBVNQ,SAG") {
        // Keeps the address, not a copy, so the block sent is the text as it stands when fetched.
        pendingBlock_ = body == "PBVNQ,SAG" ? &glonassAlmanacAnswers : &gpsAlmanacAnswers;
        answer = Silence();  // sent without waiting: the block follows
        return true;
    }
    if (body == "PBVNQ,ION") {
        // Without data the request is a fault and stays unanswered.
        if (ionosphereAnswer.empty()) Fault("no ionosphere data for " + body);
        answer = ionosphereAnswer.empty() ? Silence() : Reply(ionosphereAnswer);
        return true;
    }
    const std::string rci = "PBVNS,RCI,";
    if (body.compare(0, rci.size(), rci) == 0) {
        // Whatever follows the prefix is kept unchecked: after "PBVNS,RCI,015" the RAW answer
        // begins with "RCI:015s".
        truth_.recordingInterval = body.substr(rci.size());
        answer = Reply(Sentence("PBVNR,ACK"));
        return true;
    }
    return false;
}
