#pragma once
// Base of the simulators of the receivers driven by text sentences: checks
// that every command arrives as a well-formed sentence (its "$", checksum and
// CR LF), hands its body to the family's answer, and records every fault
// (a malformed or unexpected command, a step the family does not have) for
// the test to assert on. Each family derives from it and answers from a
// ReceiverTruth with bytes built by the test encoder.
#include "receiver_link.h"
#include "receiver_truth.h"

#include <string>
#include <vector>

// A file that a transfer step sends: its name as the receiver keeps it (a
// YMODEM sender announces it) and its bytes.
struct OutgoingFile {
    std::string name;
    std::string bytes;
};

class TextReceiverSimulator : public ReceiverLink {
public:
    explicit TextReceiverSimulator(ReceiverTruth truth) : truth_(std::move(truth)) {}

    LinkAnswer Exchange(const std::string& wire, int answerMode) override;
    void SendOnly(const std::string& wire) override;
    LinkAnswer ReceiveBlock(int size) override;
    // The file HandOutFile gives, written into `directory` under its name.
    std::string ReceiveFile(const std::string& name, int size, bool ymodem,
                            const std::string& directory) override;
    // The file that a transfer step sends (step code 5: XMODEM, 6: YMODEM).
    // In process `name` and `size` are the step's command text and answer
    // mode; on a wire, where only the receiver's download sentence named the
    // file, `name` is empty and `size` -1. False, after recording a fault,
    // when the receiver has no file to send.
    virtual bool HandOutFile(const std::string& name, int size, bool ymodem, OutgoingFile& file);

    // Bodies of the sentences heard, in order.
    const std::vector<std::string>& Heard() const { return heard_; }
    // Everything the simulator objected to; empty when the engine behaved.
    const std::vector<std::string>& Faults() const { return faults_; }
    ReceiverTruth& Truth() { return truth_; }
    // Whether the receiver records now.
    bool Recording() const { return recording_; }

    // Commands that get silence (the receiver does not answer them).
    std::vector<std::string> silentFor;
    // What the receiver sends as the block that follows the send-only GPS
    // and GLONASS almanac queries ("$PBVNQ,SAL" or the handheld's
    // "$PSNKCMD,ALM", "$PBVNQ,SAG"), and its answer to "$PBVNQ,ION"; empty:
    // it has none.
    std::string gpsAlmanacAnswers, glonassAlmanacAnswers, ionosphereAnswer;
    // Whether the answer mode a command comes with is checked (the serial
    // query's two lines, the memory-read receivers' byte counts). Off on a
    // wire, where the receiver cannot know how the PC waits: there every
    // command comes with answer mode 0.
    bool checkAnswerMode = true;

protected:
    // The family's answer to a command body with the answer mode the engine
    // asked for; an answer that has not arrived for commands it does not know
    // (after recording a fault with Fault()).
    virtual LinkAnswer Answer(const std::string& body, int answerMode) = 0;
    void Fault(const std::string& text) { faults_.push_back(text); }
    static LinkAnswer Reply(const std::string& bytes) { return {true, bytes}; }
    static LinkAnswer Silence() { return {}; }
    // The identification answers of the survey receivers: the "$PBVNQ,RID"
    // sentence of the truth, the serial query "$PBVNQ,SID" (two lines, the
    // model text after "SER# ") and "$PBVNQ,GIS" (the model text's first 12
    // characters four fields after the code). False for any other command.
    bool IdentityAnswer(const std::string& body, int answerMode, LinkAnswer& answer);
    // "$PBVNQ,RAW" and the recording switch of the block-protocol and YMODEM
    // receivers, which stop recording on "REC,N" and resume on "REC,Y".
    // False for any other command.
    bool RecordingAnswer(const std::string& body, LinkAnswer& answer);
    // The almanac and ionosphere queries and the recording-interval setting
    // ("$PBVNS,RCI,value", acknowledged) around them. False for any other
    // command.
    bool AlmanacAnswer(const std::string& body, LinkAnswer& answer);

    ReceiverTruth truth_;
    bool recording_ = truth_.recording;

private:
    bool Body(const std::string& wire, std::string& body);

    std::vector<std::string> heard_;
    std::vector<std::string> faults_;
    const std::string* pendingBlock_ = nullptr;  // the block the last almanac query asked for
};
