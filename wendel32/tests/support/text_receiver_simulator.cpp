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
