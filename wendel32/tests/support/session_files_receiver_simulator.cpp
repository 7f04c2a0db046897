#include "session_files_receiver_simulator.h"

#include "receiver_encoder.h"
#include "test_files.h"

#include <algorithm>
#include <cstdio>

std::string SessionFilesReceiverSimulator::ReceiveFile(const std::string& name, int size, bool ymodem,
                                                       const std::string& directory) {
    if (ymodem) {
        Fault("YMODEM transfer of " + name);
        return {};
    }
    auto it = contents.find(name);
    std::string bytes = it != contents.end() ? it->second : std::string(static_cast<std::size_t>(size), 'r');
    std::string path = directory + name;
    if (arrivalBytes > 0 && bytes.size() > arrivalBytes) {
        arriving_[path] = bytes.substr(arrivalBytes);
        bytes.resize(arrivalBytes);
    }
    WriteText(path, bytes);
    sent.push_back(name);
    return path;
}

bool SessionFilesReceiverSimulator::ArriveMore(const std::string& path) {
    auto it = arriving_.find(path);
    if (it == arriving_.end()) return false;
    const std::string next = it->second.substr(0, arrivalBytes);
    it->second.erase(0, arrivalBytes);
    if (it->second.empty()) arriving_.erase(it);
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) return false;
    std::fwrite(next.data(), 1, next.size(), f);
    std::fclose(f);
    return true;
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
