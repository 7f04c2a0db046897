/*
 * Simulates the file side of the receiver. Answer handles the download sentence and remembers its
 * name, HandOutFile turns that name into bytes, and ReceiveFile writes them to disk. When
 * arrivalBytes splits a file, the rest waits in arriving_ under its path until ArriveMore appends
 * it.
 */
#include "session_files_receiver_simulator.h"

#include "receiver_encoder.h"
#include "test_files.h"

#include <algorithm>
#include <cstdio>

bool SessionFilesReceiverSimulator::HandOutFile(const std::string& name, int size, bool ymodem,
                                               OutgoingFile& file) {
    if (ymodem) {
        Fault("YMODEM transfer of " + name);
        return false;
    }
    file.name = name.empty() ? asked_ : name;
    auto it = contents.find(file.name);
    if (it != contents.end()) {
        file.bytes = it->second;
    } else {
        auto listed = std::find_if(files.begin(), files.end(),
                                   [&](const SimulatedFile& f) { return f.name == file.name; });
        // A size given by the caller wins; the listed size only replaces a negative one.
        if (size < 0 && listed != files.end()) size = static_cast<int>(listed->size);
        if (file.name.empty() || size < 0) {
            Fault("file transfer of " + (file.name.empty() ? std::string("nothing asked for") : file.name));
            return false;
        }
        file.bytes.assign(static_cast<std::size_t>(size), 'r');
    }
    sent.push_back(file.name);
    return true;
}

std::string SessionFilesReceiverSimulator::ReceiveFile(const std::string& name, int size, bool ymodem,
                                                       const std::string& directory) {
    OutgoingFile file;
    if (!HandOutFile(name, size, ymodem, file)) return {};
    std::string path = directory + file.name;
    std::string& bytes = file.bytes;
    // With arrivalBytes 4,096 a file of 10,000 bytes is written as 4,096 here, then 4,096 and
    // 1,808 by ArriveMore.
    if (arrivalBytes > 0 && bytes.size() > arrivalBytes) {
        arriving_[path] = bytes.substr(arrivalBytes);
        bytes.resize(arrivalBytes);
    }
    WriteText(path, bytes);
    return path;
}

bool SessionFilesReceiverSimulator::ArriveMore(const std::string& path) {
    auto it = arriving_.find(path);
    if (it == arriving_.end()) return false;
    const std::string next = it->second.substr(0, arrivalBytes);
    it->second.erase(0, arrivalBytes);
    // The call that delivers the last piece still returns true; the next one finds no entry and
    // returns false.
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
    // A refused name leaves asked_ as it was.
    if (std::find(refuseDownload.begin(), refuseDownload.end(), name) != refuseDownload.end())
        return Reply(Sentence("PBVNR,NAK"));
    asked_ = name;
    return Reply(Sentence("PBVNR,ACK"));
}
