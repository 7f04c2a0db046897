#include "text_receiver_simulator.h"

#include "receiver_encoder.h"

#include <algorithm>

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
    if (std::find(silentFor.begin(), silentFor.end(), body) != silentFor.end()) return Silence();
    return Answer(body, answerMode);
}

void TextReceiverSimulator::SendOnly(const std::string& wire) {
    std::string body;
    if (Body(wire, body)) Answer(body, 0);
}

LinkAnswer TextReceiverSimulator::ReceiveBlock(int size) {
    Fault("unexpected block of " + std::to_string(size) + " bytes");
    return Silence();
}

std::string TextReceiverSimulator::ReceiveFile(const std::string& name, int size, bool ymodem,
                                               const std::string& directory) {
    Fault("unexpected file transfer of " + name);
    return {};
}

bool TextReceiverSimulator::IdentityAnswer(const std::string& body, int answerMode, LinkAnswer& answer) {
    if (body == "PBVNQ,RID") {
        answer = Reply(RidAnswer(truth_));
        return true;
    }
    if (body == "PBVNQ,SID") {
        if (answerMode != -3) Fault("SID asked with answer mode " + std::to_string(answerMode));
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
        recording_ = body.back() == 'Y';
        answer = Reply(Sentence("PBVNR,ACK"));
        return true;
    }
    return false;
}
