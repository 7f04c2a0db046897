#pragma once
// A simulated receiver at the far end of a serial line: bytes in, bytes
// out. It frames what the PC sends (sentences "$" body "*hh" CR LF, whose
// wrong checksum is a fault; the memory-read receivers' binary commands in
// hose mode with their parameter bytes; the block-protocol bytes "H", ACK,
// NAK and "E"; the start of an XMODEM or YMODEM receive), hands each command
// to the program-sentence answers or to the receiver type's simulator
// (simulated_receivers.h), and puts the answer on the line. A file that a
// download sentence asked for goes out through the XMODEM/YMODEM sender.
//
// It hears only what arrives on a line set like its own: its speed and
// stop bits, 8 data bits, no parity; it follows its speed commands. Faults
// come on request (receiver_options.h). Every command leaves one transcript
// line: "PBVNQ,RID -> "$PBVNR,RID,...*5A\r\n"", a binary command's bytes in
// hexadecimal, "H -> 517 bytes", "XMODEM UNAME (2000 bytes) -> sent", and
// lines for what it ignored or objected to. Time comes from the caller, so
// that a process and an in-process fake run it alike. Portable; not shared
// between threads.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "program_sentences.h"
#include "receiver_options.h"
#include "scripted_sender.h"
#include "simulated_receivers.h"

class MemoryReadReceiverSimulator;

// How one end sets a serial line.
struct LineFraming {
    long baud = 9600;   // bits/s
    int stopBits = 1;   // 1 or 2
    int dataBits = 8;   // 5..8
    char parity = 'N';  // 'N', 'E', 'O', 'M' or 'S'
};

// "9600 8N1": speed, data bits, parity, stop bits.
std::string LineText(const LineFraming& line);

class WireReceiver {
public:
    explicit WireReceiver(const SimulatedReceiverOptions& options);
    ~WireReceiver();
    WireReceiver(const WireReceiver&) = delete;
    WireReceiver& operator=(const WireReceiver&) = delete;

    // Bytes from the PC as they arrived on the line the PC has set (null: a
    // link without line settings, USB); `nowMs` a clock that never goes
    // back (ms).
    void Receive(const std::string& bytes, const LineFraming* pcLine, long long nowMs);
    // The bytes due for the PC at `nowMs` (answers wait out the latency).
    std::string TakeDue(long long nowMs);
    // When held-back bytes are due next (ms of the same clock); -1: none wait.
    long long NextDueMs() const;
    // The receiver has left the line (a fault on request).
    bool Gone() const { return gone_; }
    // Its own line: the speed follows its speed commands.
    const LineFraming& Line() const { return line_; }
    // The transcript lines not taken before, and all of them.
    std::vector<std::string> TakeTranscript();
    const std::vector<std::string>& Transcript();
    TextReceiverSimulator& Simulator() { return *simulator_; }
    // The files handed to the sender since the last call, as the receiver
    // holds them.
    std::vector<OutgoingFile> TakeHandedOut();

private:
    enum class Framing { Idle, Sentence, Binary, Transfer };

    void Take(unsigned char byte);
    void StartCommand(unsigned char byte);
    void OnSentence(const std::string& wire);
    void OnBinary(const std::string& wire);
    void OnBlockByte(unsigned char byte);
    // Hands a command to the simulator and its answer to the line; false
    // when it went unheard (silence on request). `answered` gets the answer.
    bool FromSimulator(const std::string& name, const std::string& wire, bool sendOnly, LinkAnswer* answered);
    void Emit(const std::string& name, bool arrived, std::string bytes, const std::string& note);
    void Arm(const std::string& body);
    void FeedSender(unsigned char byte);
    void EndTransfer(const std::string& how);
    void Queue(const std::string& bytes, long long due);
    void Note(const std::string& line);
    void NoteSimulatorFaults();
    void FlushAside();

    SimulatedReceiverOptions options_;
    std::unique_ptr<TextReceiverSimulator> simulator_;
    MemoryReadReceiverSimulator* memoryRead_ = nullptr;  // the simulator, for a memory-read receiver
    ReceiverFamily family_;
    ProgramSentences program_;
    FaultPlan faults_;
    LineFraming line_;
    long long now_ = 0;
    bool gone_ = false;

    Framing framing_ = Framing::Idle;
    std::string frame_;           // the command being framed
    std::size_t frameBytes_ = 0;  // a binary command's whole length
    bool split_ = false;          // it was echoed before its parameters

    std::unique_ptr<ScriptedSender> sender_;  // a file waiting for its receive, or being sent
    std::string transfer_;                    // its transcript name
    std::vector<OutgoingFile> handedOut_;

    struct Due {
        long long at;
        std::string bytes;
    };
    std::deque<Due> out_;

    std::vector<std::string> transcript_;
    std::size_t taken_ = 0;
    std::size_t faultsNoted_ = 0;
    // Bytes set aside: heard on another line, or not a command (kept for one
    // transcript line each run of them).
    std::string ignoredLine_;
    long ignoredCount_ = 0;
    std::string stray_;
};
