#pragma once
// The file-system receivers (NanoJ and J-TOP, engine types 13 and 14): the
// serial query, the recording state and its switch, and the stop and start
// of the file system. Their file list, entries and downloads answer here as
// those actions are built.
#include "text_receiver_simulator.h"

class FileSystemReceiverSimulator : public TextReceiverSimulator {
public:
    using TextReceiverSimulator::TextReceiverSimulator;

    // Whether the receiver records now and whether its file system runs.
    bool Recording() const { return recording_; }
    bool FileSystemRunning() const { return fileSystemRunning_; }
    // The acknowledgements the receiver withholds ("FIL,STOP", "REC,Y"):
    // it answers "$PBVNR,NAK" instead.
    std::vector<std::string> refuse;

protected:
    LinkAnswer Answer(const std::string& body, int answerMode) override;

private:
    LinkAnswer Acknowledge(const std::string& what);

    bool recording_ = truth_.recording;
    bool fileSystemRunning_ = true;
};
