#include "ymodem_receiver_simulator.h"

#include <fstream>

LinkAnswer YmodemReceiverSimulator::Answer(const std::string& body, int answerMode) {
    LinkAnswer known;
    if (IdentityAnswer(body, answerMode, known) || RecordingAnswer(body, known) || AlmanacAnswer(body, known))
        return known;
    if (body == "PBVNQ,FIL,FIRST" || body == "PBVNQ,FIL,NEXT") {
        const bool first = body == "PBVNQ,FIL,FIRST";
        if (first) listed_ = files_.begin();
        const std::string head = first ? "PBVNR,FIL,FIRST," : "PBVNR,FIL,NEXT,";
        if (listed_ == files_.end()) return Reply(Sentence(head + "NOMATCH,,,,,,,"));
        // "OK", the file's number, its name, its size.
        const std::string line = head + "OK,1," + listed_->first + "," + std::to_string(listed_->second.size());
        ++listed_;
        return Reply(Sentence(line));
    }
    const std::string head = "PBVNS,FIL,DOWNLOAD,/sdp/", tail = ",YMODEM";
    if (answerMode == 0 && body.compare(0, head.size(), head) == 0 && body.size() > head.size() + tail.size() &&
        body.compare(body.size() - tail.size(), tail.size(), tail) == 0) {
        asked_ = body.substr(head.size(), body.size() - head.size() - tail.size());
        if (files_.count(asked_) == 0) Fault("no file " + asked_);
        return Silence();
    }
    Fault("unexpected command " + body);
    return Silence();
}

std::string YmodemReceiverSimulator::ReceiveFile(const std::string& name, int, bool ymodem,
                                                 const std::string& directory) {
    auto file = files_.find(asked_);
    if (!ymodem || file == files_.end()) {
        Fault("file transfer of " + name + " without a download sentence by YMODEM");
        return {};
    }
    // YMODEM names the file itself: the receiver's name, in the destination.
    const std::string path = directory + asked_;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file->second.data()), static_cast<std::streamsize>(file->second.size()));
    out.close();
    return out ? path : std::string();
}
