#include "file_system_receiver_simulator.h"

#include "receiver_encoder.h"

#include <algorithm>

LinkAnswer FileSystemReceiverSimulator::Acknowledge(const std::string& what) {
    if (std::find(refuse.begin(), refuse.end(), what) != refuse.end()) return Reply(Sentence("PBVNR,NAK"));
    return Reply(Sentence("PBVNR,ACK"));
}

LinkAnswer FileSystemReceiverSimulator::Answer(const std::string& body, int answerMode) {
    if (body == "PBVNQ,SID") {
        if (answerMode != -3) Fault("SID asked with answer mode " + std::to_string(answerMode));
        // Two lines: the receiver's sentence, then its serial line.
        return Reply(Sentence("PBVNR,SID," + truth_.code) + "SER# " + truth_.modelText + "\r\n");
    }
    if (body == "PBVNQ,RID") return Reply(RidAnswer(truth_));
    if (body == "PBVNQ,RAW") {
        // These receivers report a receiver that does not record as 'D'.
        return Reply("RCI:" + truth_.recordingInterval + "s ELM:10 REC:" + (recording_ ? "Y" : "D") + "\r\n");
    }
    // The file-system receivers stop recording on "REC,Y" and resume on
    // "REC,N" (their own sense of the flag).
    if (body == "PBVNS,REC,Y" || body == "PBVNS,REC,N") {
        LinkAnswer answer = Acknowledge(body.substr(6));
        if (answer.bytes.find("ACK") != std::string::npos) recording_ = body.back() == 'N';
        return answer;
    }
    if (body == "PBVNS,FIL,STOP" || body == "PBVNS,FIL,START") {
        LinkAnswer answer = Acknowledge(body.substr(6));
        if (answer.bytes.find("ACK") != std::string::npos) fileSystemRunning_ = body == "PBVNS,FIL,START";
        return answer;
    }
    Fault("unexpected command " + body);
    return Silence();
}
