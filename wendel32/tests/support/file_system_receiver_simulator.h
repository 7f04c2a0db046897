#pragma once
// The file-system receivers (NanoJ and J-TOP, engine types 13 and 14; the
// list sentences serve engine types 17 and 18 too): the serial query, the
// recording state and its switch, the stop and start of the file system, the
// file list, free space, the current directory and its change, and deletes.
#include "text_receiver_simulator.h"

// One file or directory in the receiver's current directory.
struct SimulatedFile {
    std::string name;
    long size = 0;  // bytes
    bool directory = false;
};

class FileSystemReceiverSimulator : public TextReceiverSimulator {
public:
    using TextReceiverSimulator::TextReceiverSimulator;

    // Whether the receiver's file system runs.
    bool FileSystemRunning() const { return fileSystemRunning_; }
    // The acknowledgements the receiver withholds ("FIL,STOP", "REC,Y"):
    // it answers "$PBVNR,NAK" instead.
    std::vector<std::string> refuse;
    // The current directory's files in list order.
    std::vector<SimulatedFile> files;
    // The current directory as the receiver names it ("\\" or "\\DATA\\").
    std::string currentDirectory = "\\";
    long freeKilobytes = 3;

protected:
    LinkAnswer Answer(const std::string& body, int answerMode) override;
    // The next file of the list behind `head` (the answer's sentence up to
    // "OK,"), or its end; `first` starts the list again.
    LinkAnswer ListLine(const std::string& head, bool first);

private:
    LinkAnswer Acknowledge(const std::string& what);
    LinkAnswer Delete(const std::string& name);

    std::size_t listed_ = 0;
    bool fileSystemRunning_ = true;
};
