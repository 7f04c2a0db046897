#pragma once
// The memory-read receivers (engine types 1-10): the serial or GIS query
// and hose mode as sentences, then the binary conversation of hose mode. Every binary
// command byte is echoed; open session and read memory take their parameter
// bytes in a second write. The simulator keeps the receiver's memory built
// from the truth (session count word, directory records, almanac area,
// session data) and records each fault: a command outside hose mode, a
// parameter write of the wrong size, an answer length the engine did not
// ask for, a read outside the memory.
#include "receiver_encoder.h"
#include "text_receiver_simulator.h"

#include <cstdint>
#include <string>
#include <vector>

// Session data byte at memory byte `address` of session `session` (the
// pattern the simulator fills its memory with).
unsigned char SessionDataByte(int session, uint32_t address);
// The almanac area's 2,240 data bytes as the simulator keeps them unless
// told otherwise.
Bytes AlmanacAreaData();

class MemoryReadReceiverSimulator : public TextReceiverSimulator {
public:
    explicit MemoryReadReceiverSimulator(ReceiverTruth truth);

    LinkAnswer Exchange(const std::string& wire, int answerMode) override;
    void SendOnly(const std::string& wire) override;

    bool HoseMode() const { return hoseMode_; }
    // The binary commands heard, as hexadecimal bytes ("06", "04 00 10 00 00 80 00").
    const std::vector<std::string>& BinaryHeard() const { return binaryHeard_; }
    // Word address and word count of every read request.
    struct Read {
        uint32_t wordAddress;
        uint16_t wordCount;
    };
    const std::vector<Read>& Reads() const { return reads_; }
    // The receiver's memory and its image file (150-byte header, then the
    // memory) as a raw memory dump writes it.
    const Bytes& Memory() const { return memory_; }
    Bytes ImageFile() const;
    // The image file as a raw memory dump names its receiver: `typeText`
    // (model name and option suffix) in place of the code, and at byte 20
    // the first option digit, the firmware, the options and the channel,
    // comma-separated, cut to 20 characters.
    Bytes DumpFile(const std::string& typeText) const;
    // Word address of session `i`'s data.
    int32_t SessionStartWord(int i) const;
    // Session `i`'s data := `words` (cut at the session's length).
    void SetSessionData(int i, const Bytes& words);
    // The almanac area's 2,240 data bytes := `records` (its check word
    // follows them).
    void SetAlmanacArea(const Bytes& records);
    // One photogrammetry mark: four characters and its time in
    // microseconds of the GPS week.
    struct PhotoMark {
        std::string name;
        double microseconds;
    };
    // The photogrammetry area that the layout's f2 and f3 give (set them in
    // the truth first): the count word, then per mark its characters and its
    // time as a big-endian float64.
    void SetPhotogrammetryMarks(const std::vector<PhotoMark>& marks);

    // The identification's XOR digits are sent wrong.
    bool corruptIdentification = false;
    // Delete answers 'N' in place of 'C'.
    bool refuseDelete = false;

protected:
    LinkAnswer Answer(const std::string& body, int answerMode) override;

private:
    enum class Pending { None, SessionIndex, ReadParameters };
    LinkAnswer Binary(const std::string& wire, int answerMode);
    LinkAnswer Parameters(const std::string& wire, int answerMode);
    LinkAnswer Sized(const Bytes& bytes, int answerMode);
    void BuildMemory();
    void WriteAlmanacArea();

    Bytes memory_;
    Bytes almanac_ = AlmanacAreaData();
    bool hoseMode_ = false;
    Pending pending_ = Pending::None;
    std::vector<std::string> binaryHeard_;
    std::vector<Read> reads_;
};

// A memory-read family's truth (host type 0..9): its code, option digits,
// firmware, options and channel laid out at the family's positions, model
// text "XVI 0188-2203", and two sessions: "PT01" 'A' of 1,500 words and
// "PT02" 'B' of 700 words.
ReceiverTruth MemoryReadTruth(int hostType);
