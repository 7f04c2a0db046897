#pragma once
// A file-system receiver that also hands out its files: every download
// sentence ("$PBVNS,FIL,DOWNLOAD,name,...") is acknowledged (unless the
// name is in `refuseDownload`) and the receiver then sends the file's bytes,
// which the transport server writes into the destination folder.
#include "file_system_receiver_simulator.h"

#include <map>

class SessionFilesReceiverSimulator : public FileSystemReceiverSimulator {
public:
    using FileSystemReceiverSimulator::FileSystemReceiverSimulator;

    std::string ReceiveFile(const std::string& name, int size, bool ymodem, const std::string& directory) override;
    // The file named by the step, or on a wire by the last acknowledged
    // download sentence; its listed size when the wire gives none.
    bool HandOutFile(const std::string& name, int size, bool ymodem, OutgoingFile& file) override;
    bool ArriveMore(const std::string& path) override;

    // Above 0: a file arrives in pieces of this many bytes, the first at
    // once and each further one when the worker waits for data.
    std::size_t arrivalBytes = 0;

    // The bytes of each file by name; a file not here gets `size` bytes of
    // a pattern.
    std::map<std::string, std::string> contents;
    std::vector<std::string> refuseDownload;
    // The files received, in order.
    std::vector<std::string> sent;

protected:
    LinkAnswer Answer(const std::string& body, int answerMode) override;

    std::string asked_;  // the file the last acknowledged download sentence named

private:
    std::map<std::string, std::string> arriving_;  // by path: the bytes still to come
};
