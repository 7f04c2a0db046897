/*
 * Plays a receiver as a state machine driven byte by byte. Receive sets aside bytes sent on a line
 * with other settings and passes the rest to Take, which frames them into sentences, binary
 * commands, block bytes or file-transfer traffic. A whole command goes to the program sentences or
 * the simulator unless a fault on request stops it, and Emit then queues the answer for TakeDue
 * and writes the transcript line. A download sentence only arms a sender; the PC's next 'C' or NAK
 * starts it.
 */
#include "wire_receiver.h"

#include <cstdio>

#include "memory_read_receiver_simulator.h"
#include "receiver_encoder.h"
#include "step_runner.h"

namespace {

constexpr unsigned char kNul = 0x00;
constexpr unsigned char kAck = 0x06;
constexpr unsigned char kNak = 0x15;
constexpr unsigned char kSpeedByte = 0x05;
constexpr std::size_t kLongestSentence = 256;  // bytes; a longer one is noise
constexpr std::size_t kShownAnswer = 96;       // bytes written out in the transcript
constexpr std::size_t kShownStray = 16;

bool SameLine(const LineFraming& a, const LineFraming& b) {
    return a.baud == b.baud && a.stopBits == b.stopBits && a.dataBits == b.dataBits && a.parity == b.parity;
}

std::string Described(const std::string& bytes) {
    return bytes.size() <= kShownAnswer ? Printable(bytes) : std::to_string(bytes.size()) + " bytes";
}

// Parameter bytes after a memory-read command byte in hose mode, -1 for an
// unknown byte. The open-session and read commands are echoed before their
// parameters come (a split command); delete and speed come whole.
int ParameterBytes(unsigned char command, bool& split) {
    split = command == 0x02 || command == 0x04;
    switch (command) {
    case 0x00: case 0x01: case 0x06: return 0;
    case 0x02: case 0x09: case kSpeedByte: return 1;
    case 0x04: return 6;
    default: return -1;
    }
}

// The two hexadecimal digits after an answer's last '*', changed.
bool SpoilChecksum(std::string& bytes) {
    // Only the second digit changes, and always to a different one: "*5A" becomes "*50", and "*50"
    // becomes "*51". Without a star followed by two more characters the bytes stay as they are.
    const std::size_t star = bytes.rfind('*');
    if (star == std::string::npos || star + 2 >= bytes.size()) return false;
    char& digit = bytes[star + 2];
    digit = digit == '0' ? '1' : '0';
    return true;
}

}  // namespace

std::string LineText(const LineFraming& line) {
    return std::to_string(line.baud) + " " + std::to_string(line.dataBits) + std::string(1, line.parity) +
           std::to_string(line.stopBits);
}

WireReceiver::WireReceiver(const SimulatedReceiverOptions& options)
    : options_(options),
      simulator_(MakeSimulatedReceiver(options)),
      family_(FamilyOf(options.type)),
      program_(options.type, options.portLetter, options.card),
      faults_(options.faults) {
    // On a wire nobody tells the receiver how the PC waits.
    simulator_->checkAnswerMode = false;
    // The cast relies on MakeSimulatedReceiver building this class for the memory-read family. The
    // pointer does not own the simulator and stays null for other families, which StartCommand
    // checks before it asks for hose mode.
    if (family_ == ReceiverFamily::MemoryRead) memoryRead_ = static_cast<MemoryReadReceiverSimulator*>(simulator_.get());
    line_.baud = options.baud;
    line_.stopBits = options.stopBits;
}

WireReceiver::~WireReceiver() = default;

void WireReceiver::Receive(const std::string& bytes, const LineFraming* pcLine, long long nowMs) {
    if (gone_ || bytes.empty()) return;
    // Kept for the answers these bytes bring about: Emit and FeedSender date their output from it.
    now_ = nowMs;
    if (pcLine && !SameLine(*pcLine, line_)) {
        // Noise to a receiver set otherwise: one line for each run of it.
        const std::string at = LineText(*pcLine);
        // A change of the PC's settings ends the run, so 10 bytes at 4800 and then 5 at 19200
        // leave two transcript lines. The first ignored bytes also write out any stray ones heard
        // before them.
        if (at != ignoredLine_) FlushAside();
        ignoredLine_ = at;
        ignoredCount_ += static_cast<long>(bytes.size());
        return;
    }
    for (unsigned char byte : bytes) {
        // A transfer can make the receiver leave in the middle of a batch; the rest of the bytes
        // then goes unheard.
        if (gone_) return;
        Take(byte);
    }
}

void WireReceiver::Take(unsigned char byte) {
    switch (framing_) {
    case Framing::Transfer:
        FeedSender(byte);
        return;
    case Framing::Sentence:
        if (byte == '$') {
            // A '$' inside a sentence means that the earlier one lost its end. The fragment is
            // noted and framing starts again from this byte, so the new sentence still gets its
            // answer.
            Note("fault: a sentence cut short: " + Printable(frame_));
            frame_ = "$";
            return;
        }
        frame_ += static_cast<char>(byte);
        if (byte == '\n') {
            framing_ = Framing::Idle;
            OnSentence(frame_);
        } else if (frame_.size() > kLongestSentence) {
            // The 257th byte without a line feed gives the frame up. Otherwise one lost line end
            // would swallow the commands that follow.
            framing_ = Framing::Idle;
            Note("fault: a sentence without end: " + Printable(frame_.substr(0, 40)) + "...");
        }
        return;
    case Framing::Binary:
        frame_ += static_cast<char>(byte);
        if (frame_.size() == frameBytes_) {
            framing_ = Framing::Idle;
            OnBinary(frame_);
        }
        return;
    case Framing::Idle:
        StartCommand(byte);
        return;
    }
}

// The order of the tests matters because one byte can have several meanings. A waiting sender
// claims NAK before the block protocol can take it as a command, and hose mode takes 00 as its end
// byte before it can pass for a wake-up.
void WireReceiver::StartCommand(unsigned char byte) {
    if (byte == '$') {
        // The PC has moved on without starting the armed file. Dropping the sender keeps a later
        // 'C' or NAK from starting the old transfer.
        if (sender_) EndTransfer("not started");
        FlushAside();
        framing_ = Framing::Sentence;
        frame_ = "$";
        return;
    }
    if (sender_ && (byte == 'C' || byte == kNak)) {
        FlushAside();
        framing_ = Framing::Transfer;
        FeedSender(byte);
        return;
    }
    if (memoryRead_ && memoryRead_->HoseMode()) {
        bool split = false;
        const int parameters = ParameterBytes(byte, split);
        if (parameters >= 0) {
            FlushAside();
            const std::string command(1, static_cast<char>(byte));
            // A split command is echoed at once.
            if (split) FromSimulator(HexBytes(command), command, false, nullptr);
            frame_ = command;
            split_ = split;
            // The command byte counts too, so 0x04 with six parameter bytes makes a frame of
            // seven. A command without parameters is handled at once, since Binary framing checks
            // for the end only after another byte has come in.
            frameBytes_ = 1 + static_cast<std::size_t>(parameters);
            if (parameters == 0) OnBinary(frame_);
            else framing_ = Framing::Binary;
            return;
        }
    }
    if (family_ == ReceiverFamily::BlockProtocol && (byte == 'H' || byte == kAck || byte == kNak || byte == 'E')) {
        FlushAside();
        OnBlockByte(byte);
        return;
    }
    if (byte == kNul) {
        // The program's wake-up byte before its sentences.
        FlushAside();
        Note("00 -> nothing (wake)");
        return;
    }
    stray_ += static_cast<char>(byte);
}

void WireReceiver::OnSentence(const std::string& wire) {
    std::string body, fault;
    if (!SplitSentence(wire, body, fault)) {
        Note("fault: " + fault + ": " + Printable(wire));
        return;
    }
    // Silence is asked about before NAK and returns at once, so a sentence under one fault of each
    // kind gets nothing the first time and a NAK the second.
    if (faults_.Strikes(FaultKind::Silence, body)) {
        Note(body + " -> nothing (silent on request)");
        return;
    }
    if (faults_.Strikes(FaultKind::Nak, body)) {
        Emit(body, true, Sentence("PBVNR,NAK"), " (NAK on request)");
        return;
    }
    ProgramAnswer program;
    if (program_.Answer(body, line_.baud, *simulator_, program)) {
        Emit(body, program.arrived, program.bytes,
             program.note + (program.newBaud > 0 ? " (now at " + std::to_string(program.newBaud) + ")" : ""));
        // The speed changes once the answer is queued. From the next Receive call on, bytes from a
        // PC still set to the old speed are ignored until it follows.
        if (program.newBaud > 0) line_.baud = program.newBaud;
        return;
    }
    LinkAnswer answer;
    // A download that was not refused: the file follows.
    if (FromSimulator(body, wire, false, &answer) && body.find("FIL,DOWNLOAD,") != std::string::npos &&
        answer.bytes.find("NAK") == std::string::npos)
        Arm(body);
}

void WireReceiver::OnBinary(const std::string& wire) {
    const unsigned char command = static_cast<unsigned char>(wire[0]);
    // The simulator does not hear this command, since the line speed is kept here. An unknown code
    // leaves the speed alone and shows only in the transcript.
    if (command == kSpeedByte) {
        const long to = BaudOfCode(static_cast<unsigned char>(wire[1]));
        Emit(HexBytes(wire), false, {}, to > 0 ? " (now at " + std::to_string(to) + ")" : " (no such speed)");
        if (to > 0) line_.baud = to;
        return;
    }
    // The simulator hears a split command's parameters apart; the end byte
    // leaves hose mode without an answer.
    FromSimulator(HexBytes(wire), split_ ? wire.substr(1) : wire, command == kNul, nullptr);
}

void WireReceiver::OnBlockByte(unsigned char byte) {
    // Faults are matched against these names and not the raw byte, so "silence:ACK" strikes byte
    // 06.
    const std::string name = byte == kAck ? "ACK" : byte == kNak ? "NAK" : std::string(1, static_cast<char>(byte));
    FromSimulator(name, std::string(1, static_cast<char>(byte)), byte == 'E', nullptr);
}

bool WireReceiver::FromSimulator(const std::string& name, const std::string& wire, bool sendOnly,
                                 LinkAnswer* answered) {
    // Binary commands and block bytes meet the silence fault here for the first time. A sentence
    // was already asked about in OnSentence, and asking again after a no changes no count.
    if (faults_.Strikes(FaultKind::Silence, name)) {
        Note(name + " -> nothing (silent on request)");
        return false;
    }
    if (sendOnly) {
        simulator_->SendOnly(wire);
        Emit(name, false, {}, "");
        return true;
    }
    // The answer mode is unknown on a wire (0, see checkAnswerMode).
    LinkAnswer answer = simulator_->Exchange(wire, 0);
    // The almanac queries are sent without waiting: the records follow.
    if (name == "PBVNQ,SAL" || name == "PBVNQ,SAG" || name == "PSNKCMD,ALM") {
        NoteSimulatorFaults();
        // The block replaces the answer of the exchange, so the PC gets only the records, up to
        // 1048576 bytes of them.
        answer = simulator_->ReceiveBlock(1 << 20);
    }
    Emit(name, answer.arrived, answer.bytes, "");
    if (answered) *answered = answer;
    return true;
}

// Several faults can alter the same answer. The DBG lines are kept apart from it, so the checksum
// and length faults touch the answer itself. A command that gets no answer returns before these
// faults are asked about and uses up none of their strikes.
void WireReceiver::Emit(const std::string& name, bool arrived, std::string bytes, const std::string& note) {
    NoteSimulatorFaults();
    if (!arrived) {
        Note(name + " -> nothing" + note);
        return;
    }
    std::string extra = note;
    std::string lead;
    if (faults_.Strikes(FaultKind::DebugLines, name)) {
        lead = Sentence("PBVNR,DBG,TRACKING 9") + Sentence("PBVNR,DBG,SPARE 0");
        extra += " (after 2 DBG lines)";
    }
    if (faults_.Strikes(FaultKind::BadChecksum, name))
        extra += SpoilChecksum(bytes) ? " (checksum spoiled)" : " (no checksum to spoil)";
    if (faults_.Strikes(FaultKind::ShortAnswer, name) && !bytes.empty()) {
        bytes.pop_back();
        extra += " (one byte short)";
    }
    Queue(lead + bytes, now_ + options_.latencyMs);
    Note(name + " -> " + Described(bytes) + extra);
}

void WireReceiver::Arm(const std::string& body) {
    // The end of the sentence picks the protocol: ",YMODEM" selects YMODEM, anything else XMODEM.
    // The length is compared first because the unsigned subtraction would wrap for a shorter body.
    const std::string ymodemTail = ",YMODEM";
    const bool ymodem = body.size() > ymodemTail.size() &&
                        body.compare(body.size() - ymodemTail.size(), ymodemTail.size(), ymodemTail) == 0;
    OutgoingFile file;
    // Without a file no sender is armed, and a 'C' from the PC then ends up among the stray bytes.
    if (!simulator_->HandOutFile("", -1, ymodem, file)) {
        NoteSimulatorFaults();
        return;
    }
    SenderFaults faults;
    faults.ignoresCrc = options_.checksumSender;
    // 1K blocks where the sentence asks for them (and on USB), or on
    // request; the old sender keeps to 128 bytes.
    faults.oneK = !options_.checksumSender &&
                  (ymodem || options_.xmodem1k || body.find(",XMDM1K") != std::string::npos ||
                   body.find(",USB") != std::string::npos);
    faults.silentAfterBlock = options_.transferSilentAfterBlock;
    faults.goneAfterBlock = options_.transferExitAfterBlock;
    handedOut_.push_back(file);
    SentFile sent;
    sent.name = file.name;
    sent.bytes.assign(file.bytes.begin(), file.bytes.end());
    // Framing stays Idle here, so until its 'C' or NAK the PC can still send another command.
    sender_ = std::make_unique<ScriptedSender>(ymodem ? ScriptedSender::Protocol::Ymodem : ScriptedSender::Protocol::Xmodem,
                                               std::vector<SentFile>{sent}, faults);
    transfer_ = std::string(ymodem ? "YMODEM " : "XMODEM ") + file.name + " (" + std::to_string(file.bytes.size()) +
                " bytes)";
}

// Gives the sender one byte and then reads out all it has to say, without waiting, until a read
// returns 0. It may therefore queue several chunks for one byte from the PC.
void WireReceiver::FeedSender(unsigned char byte) {
    sender_->Write(&byte, 1);
    unsigned char buffer[2048];
    for (;;) {
        const int count = sender_->Read(buffer, static_cast<int>(sizeof buffer), 0);
        // A negative count means that the sender has left. EndTransfer destroys it, so the loop
        // must not read again; bytes queued earlier can still be fetched with TakeDue.
        if (count < 0) {
            EndTransfer("the receiver left the line");
            gone_ = true;
            return;
        }
        if (count == 0) break;
        // Transfer data carries no added latency, but Queue still holds it behind a command's
        // answer that is not due yet.
        Queue(std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(count)), now_);
    }
    if (sender_->Finished()) EndTransfer("sent");
    else if (sender_->Cancelled()) EndTransfer("cancelled by the PC");
}

void WireReceiver::EndTransfer(const std::string& how) {
    Note(transfer_ + " -> " + how);
    sender_.reset();
    framing_ = Framing::Idle;
}

// Keeps the queue in order of due time, which lets TakeDue stop at the first entry that is not
// due. With an answer waiting for 1050, bytes offered for 1010 are moved to 1050 and appended to
// that entry, so the PC reads them in the order they were produced.
void WireReceiver::Queue(const std::string& bytes, long long due) {
    if (bytes.empty()) return;
    // Never ahead of what waits already.
    if (!out_.empty() && out_.back().at > due) due = out_.back().at;
    if (!out_.empty() && out_.back().at == due) out_.back().bytes += bytes;
    else out_.push_back({due, bytes});
}

std::string WireReceiver::TakeDue(long long nowMs) {
    std::string bytes;
    while (!out_.empty() && out_.front().at <= nowMs) {
        bytes += out_.front().bytes;
        out_.pop_front();
    }
    return bytes;
}

std::vector<OutgoingFile> WireReceiver::TakeHandedOut() {
    std::vector<OutgoingFile> files;
    files.swap(handedOut_);
    return files;
}

long long WireReceiver::NextDueMs() const { return out_.empty() ? -1 : out_.front().at; }

void WireReceiver::Note(const std::string& line) {
    // Bytes set aside earlier are written first, which keeps the transcript in the order things
    // were heard.
    FlushAside();
    transcript_.push_back(line);
}

void WireReceiver::NoteSimulatorFaults() {
    // The simulator's list is cumulative, and faultsNoted_ marks how much of it has been copied,
    // so each fault appears once. This relies on the list never shrinking.
    const std::vector<std::string>& faults = simulator_->Faults();
    while (faultsNoted_ < faults.size()) transcript_.push_back("fault: " + faults[faultsNoted_++]);
}

// Writes straight to the transcript because Note calls this method. A run of 20 stray bytes shows
// its first 16 in hexadecimal and then " ...".
void WireReceiver::FlushAside() {
    if (ignoredCount_ > 0)
        transcript_.push_back("ignored " + std::to_string(ignoredCount_) + " bytes at " + ignoredLine_ +
                              " (answers at " + LineText(line_) + ")");
    if (!stray_.empty())
        transcript_.push_back("stray bytes " + HexBytes(stray_.substr(0, kShownStray)) +
                              (stray_.size() > kShownStray ? " ..." : ""));
    ignoredCount_ = 0;
    ignoredLine_.clear();
    stray_.clear();
}

std::vector<std::string> WireReceiver::TakeTranscript() {
    FlushAside();
    // taken_ is the index of the first line not yet handed out. The lines themselves stay in
    // transcript_, so Transcript still returns them all.
    std::vector<std::string> lines(transcript_.begin() + static_cast<long>(taken_), transcript_.end());
    taken_ = transcript_.size();
    return lines;
}

const std::vector<std::string>& WireReceiver::Transcript() {
    // Asking for the transcript also ends a run of set-aside bytes; more of the same kind
    // afterwards start a new line.
    FlushAside();
    return transcript_;
}
