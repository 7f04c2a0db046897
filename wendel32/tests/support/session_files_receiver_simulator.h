#pragma once
// A file-system receiver that also hands out its files: every download
// sentence ("$PBVNS,FIL,DOWNLOAD,name,...") is acknowledged (unless the
// name is in `refuseDownload`) and the transport server then writes the
// file's bytes into the destination folder.
#include "file_system_receiver_simulator.h"

#include <map>

class SessionFilesReceiverSimulator : public FileSystemReceiverSimulator {
public:
    using FileSystemReceiverSimulator::FileSystemReceiverSimulator;

    std::string ReceiveFile(const std::string& name, int size, bool ymodem, const std::string& directory) override;

    // The bytes of each file by name; a file not here gets `size` bytes of
    // a pattern.
    std::map<std::string, std::string> contents;
    std::vector<std::string> refuseDownload;
    // The files received, in order.
    std::vector<std::string> sent;

protected:
    LinkAnswer Answer(const std::string& body, int answerMode) override;
};
