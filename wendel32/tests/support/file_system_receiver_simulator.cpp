/*
 * Plays a receiver with a file system from a small state: the file list, the current directory and
 * two running flags. Answer tries the identity sentences first, then whole-sentence matches, then
 * the two commands that carry a path or name; whatever is left is a fault and gets silence.
 * Commands that change state look for "ACK" in the reply first, so a refused command leaves
 * everything as it was.
 */
#include "file_system_receiver_simulator.h"

#include "receiver_encoder.h"

#include <algorithm>

LinkAnswer FileSystemReceiverSimulator::Acknowledge(const std::string& what) {
    // The entry must match whole: "REC,Y" in refuse still lets "REC,N" through, whereas
    // "FIL,CHDIR" refuses a change to any directory.
    if (std::find(refuse.begin(), refuse.end(), what) != refuse.end()) return Reply(Sentence("PBVNR,NAK"));
    return Reply(Sentence("PBVNR,ACK"));
}

LinkAnswer FileSystemReceiverSimulator::Answer(const std::string& body, int answerMode) {
    LinkAnswer identity;
    if (IdentityAnswer(body, answerMode, identity)) return identity;
    if (body == "PBVNQ,RAW") {
        // These receivers report a receiver that does not record as 'D'.
        return Reply("RCI:" + truth_.recordingInterval + "s ELM:10 REC:" + (recording_ ? "Y" : "D") + "\r\n");
    }
    // The file-system receivers stop recording on "REC,Y" and resume on
    // "REC,N" (their own sense of the flag).
    if (body == "PBVNS,REC,Y" || body == "PBVNS,REC,N") {
        // Dropping the six characters of "PBVNS," turns "PBVNS,REC,Y" into "REC,Y", the form used
        // in refuse.
        LinkAnswer answer = Acknowledge(body.substr(6));
        if (answer.bytes.find("ACK") != std::string::npos) recording_ = body.back() == 'N';
        return answer;
    }
    if (body == "PBVNS,FIL,STOP" || body == "PBVNS,FIL,START") {
        LinkAnswer answer = Acknowledge(body.substr(6));
        if (answer.bytes.find("ACK") != std::string::npos) fileSystemRunning_ = body == "PBVNS,FIL,START";
        return answer;
    }
    if (body == "PBVNQ,FIL,FIRST,*.*,10000") return ListLine("PBVNR,FIL,FIRST,", true);
    if (body == "PBVNQ,FIL,NEXT") return ListLine("PBVNR,FIL,NEXT,", false);
    if (body == "PBVNQ,FLS,0") return Reply(Sentence("PBVNR,FLS," + std::to_string(freeKilobytes)));
    if (body == "PBVNQ,FIL,CHDIR") return Reply(Sentence("PBVNR,FIL,CHDIR," + currentDirectory));
    const std::string chdir = "PBVNS,FIL,CHDIR,";
    if (body.compare(0, chdir.size(), chdir) == 0) {
        // Acknowledged without the path, which is stored just as it was sent and not checked
        // against the file list.
        LinkAnswer answer = Acknowledge("FIL,CHDIR");
        if (answer.bytes.find("ACK") != std::string::npos) currentDirectory = body.substr(chdir.size());
        return answer;
    }
    const std::string del = "PBVNS,FIL,DELETE,", tail = ",100000";
    // The length test demands a name of at least one character. Without it
    // "PBVNS,FIL,DELETE,100000" would match both ends through their shared comma, and the name
    // length 23 - 17 - 7 would wrap around.
    if (body.compare(0, del.size(), del) == 0 && body.size() > del.size() + tail.size() &&
        body.compare(body.size() - tail.size(), tail.size(), tail) == 0)
        return Delete(body.substr(del.size(), body.size() - del.size() - tail.size()));
    Fault("unexpected command " + body);
    return Silence();
}

LinkAnswer FileSystemReceiverSimulator::ListLine(const std::string& head, bool first) {
    if (first) listed_ = 0;
    // An empty list ends at the first query, and further NEXT queries keep getting NOMATCH because
    // listed_ stays at the end.
    if (listed_ >= files.size()) return Reply(Sentence(head + "NOMATCH,,,,,,,"));
    const SimulatedFile& file = files[listed_++];
    // Name, time hhmmss.00, day, month, two-digit year, attribute, size.
    return Reply(Sentence(head + "OK,1," + file.name + ",120530.00,17,12,26," +
                          (file.directory ? "110000," : "100000,") + std::to_string(file.size)));
}

LinkAnswer FileSystemReceiverSimulator::Delete(const std::string& name) {
    auto it = std::find_if(files.begin(), files.end(), [&](const SimulatedFile& f) { return f.name == name; });
    // An unknown name is refused whatever refuse holds.
    if (it == files.end()) return Reply(Sentence("PBVNR,NAK"));
    LinkAnswer answer = Acknowledge("FIL,DELETE");
    if (answer.bytes.find("ACK") != std::string::npos) files.erase(it);
    return answer;
}
