#pragma once
// The YMODEM receiver (J-22, engine type 19): identification (SID, RID), the
// recording state and its switch, the list of its session files
// ("$PBVNQ,FIL,FIRST" / "$PBVNQ,FIL,NEXT", in name order), and the download
// of a session file: "$PBVNS,FIL,DOWNLOAD,/sdp/NAME,YMODEM" (send only)
// names the file, which the receiver then sends under that name: the
// 70-byte session header and the record stream, both little-endian as the
// receiver stores them.
#include "receiver_encoder.h"
#include "text_receiver_simulator.h"

#include <map>

class YmodemReceiverSimulator : public TextReceiverSimulator {
public:
    // Session files by name: header and stream bytes as stored.
    YmodemReceiverSimulator(ReceiverTruth truth, std::map<std::string, Bytes> files)
        : TextReceiverSimulator(std::move(truth)), files_(std::move(files)) {}

    bool HandOutFile(const std::string& name, int size, bool ymodem, OutgoingFile& file) override;

protected:
    LinkAnswer Answer(const std::string& body, int answerMode) override;

private:
    std::map<std::string, Bytes> files_;
    std::string asked_;  // the file named by the last download sentence
    std::map<std::string, Bytes>::const_iterator listed_ = files_.end();  // next file of the list
};
