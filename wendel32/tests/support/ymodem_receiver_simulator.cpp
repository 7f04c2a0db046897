/*
 * Answers listing and download commands from an in-memory file map. The listing keeps its position
 * between commands, and a download command only stores the name, which HandOutFile later looks up,
 * so it must come first.
 */
#include "ymodem_receiver_simulator.h"

LinkAnswer YmodemReceiverSimulator::Answer(const std::string& body, int answerMode) {
    LinkAnswer known;
    if (IdentityAnswer(body, answerMode, known) || RecordingAnswer(body, known) || AlmanacAnswer(body, known))
        return known;
    if (body == "PBVNQ,FIL,FIRST" || body == "PBVNQ,FIL,NEXT") {
        const bool first = body == "PBVNQ,FIL,FIRST";
        // Only FIRST rewinds; a NEXT before it finds the position at the end and gets NOMATCH, as
        // does an empty map.
        if (first) listed_ = files_.begin();
        const std::string head = first ? "PBVNR,FIL,FIRST," : "PBVNR,FIL,NEXT,";
        if (listed_ == files_.end()) return Reply(Sentence(head + "NOMATCH,,,,,,,"));
        // "OK", the file's number, its name, its size.
        const std::string line = head + "OK,1," + listed_->first + "," + std::to_string(listed_->second.size());
        ++listed_;
        return Reply(Sentence(line));
    }
    const std::string head = "PBVNS,FIL,DOWNLOAD,/sdp/", tail = ",YMODEM";
    // The strict size test demands a non-empty name and keeps the subtraction below from wrapping:
    // 34 characters minus 24 and 7 leave a 3-character name.
    if (answerMode == 0 && body.compare(0, head.size(), head) == 0 && body.size() > head.size() + tail.size() &&
        body.compare(body.size() - tail.size(), tail.size(), tail) == 0) {
        asked_ = body.substr(head.size(), body.size() - head.size() - tail.size());
        if (files_.count(asked_) == 0) Fault("no file " + asked_);
        return Silence();
    }
    Fault("unexpected command " + body);
    return Silence();
}

bool YmodemReceiverSimulator::HandOutFile(const std::string& name, int, bool ymodem, OutgoingFile& out) {
    // Looks up the stored name; the name argument serves only the fault text.
    auto file = files_.find(asked_);
    if (!ymodem || file == files_.end()) {
        Fault("file transfer of " + name + " without a download sentence by YMODEM");
        return false;
    }
    // YMODEM names the file itself: the receiver's name.
    out.name = asked_;
    out.bytes.assign(file->second.begin(), file->second.end());
    return true;
}
