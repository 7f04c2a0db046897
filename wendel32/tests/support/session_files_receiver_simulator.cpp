#include "session_files_receiver_simulator.h"

#include "receiver_encoder.h"
#include "test_files.h"

#include <algorithm>

std::string SessionFilesReceiverSimulator::ReceiveFile(const std::string& name, int size, bool ymodem,
                                                       const std::string& directory) {
    if (ymodem) {
        Fault("YMODEM transfer of " + name);
        return {};
    }
    auto it = contents.find(name);
    std::string bytes = it != contents.end() ? it->second : std::string(static_cast<std::size_t>(size), 'r');
    std::string path = directory + name;
    WriteText(path, bytes);
    sent.push_back(name);
    return path;
}

LinkAnswer SessionFilesReceiverSimulator::Answer(const std::string& body, int answerMode) {
    const std::string head = "PBVNS,FIL,DOWNLOAD,";
    if (body.compare(0, head.size(), head) != 0) return FileSystemReceiverSimulator::Answer(body, answerMode);
    std::string name = body.substr(head.size());
    name = name.substr(0, name.find(','));
    if (std::find(refuseDownload.begin(), refuseDownload.end(), name) != refuseDownload.end())
        return Reply(Sentence("PBVNR,NAK"));
    return Reply(Sentence("PBVNR,ACK"));
}
