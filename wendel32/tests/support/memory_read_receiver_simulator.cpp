/*
 * Simulates receivers whose sessions are read straight out of memory: BuildMemory lays the truth
 * out as a memory image, and the exchange serves pieces of it. Text sentences reach Answer, where
 * "PBVNS,HOS" turns hose mode on; from then on Binary takes command bytes. Some commands set
 * pending_, which makes the next message their parameters. ImageFile and DumpFile give out the
 * same memory as a file. The layout values f0 to f4 place the areas, in bytes, while session
 * starts and read requests count 16-bit words.
 */
#include "memory_read_receiver_simulator.h"

#include "step_runner.h"
#include "wendel32.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
constexpr int kImageHeaderBytes = 150;
constexpr uint32_t kAlmanacBelowSessions = 2260;  // bytes from the almanac area to f0
// With its two-byte sum the data takes 2242 bytes, which leaves 18 bytes free below f0.
constexpr int kAlmanacDataBytes = 2240;

void PutLittle32(Bytes& to, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) to[at + i] = static_cast<unsigned char>(v >> (8 * i));
}
}  // namespace

ReceiverTruth MemoryReadTruth(int hostType) {
    ReceiverTruth truth;
    truth.modelText = "XVI 0188-2203";
    switch (hostType) {
    case kReceiverYkXvi: truth.code = "YK", truth.optionDigits = "10", truth.firmware = "5C"; break;
    case kReceiverKwXvi: truth.code = "KW", truth.optionDigits = "20", truth.firmware = "5E"; break;
    case kReceiverKXvi: truth.code = "KA", truth.optionDigits = "30", truth.firmware = "6B"; break;
    case kReceiverHXvi: truth.code = "HB", truth.optionDigits = "01", truth.firmware = "6G"; break;
    case kReceiverBXvi: truth.code = "BX", truth.optionDigits = "00", truth.firmware = "5A"; break;
    case kReceiver6tk: truth.code = "6T", truth.optionDigits = "40", truth.firmware = "5B"; break;
    case kReceiverTolvar: truth.code = "TL", truth.optionDigits = "30", truth.firmware = "5B"; break;
    case kReceiverJXvi: truth.code = "JA", truth.optionDigits = "20", truth.firmware = "5J00"; break;
    case kReceiverMorvaQt: truth.code = "MQ", truth.optionDigits = "20", truth.firmware = "2J10"; break;
    default: truth.code = "RN", truth.optionDigits = "10", truth.firmware = "4A00"; break;
    }
    // Relies on the numeric order of the receiver constants: JXvi and those after it get the
    // four-digit channel field, and MorvaQt and after the longer options.
    bool wide = hostType >= kReceiverJXvi;
    truth.options = hostType >= kReceiverMorvaQt ? "ABCDEFGHI" : "A12";
    truth.channel = wide ? "0012" : "08";
    // The 6TK's first option digit 4 defers to the channel field's first
    // digit: 1, single-frequency observations.
    if (hostType == kReceiver6tk) truth.channel = "12";
    RecordedSession second;
    second.site = "PT02";
    second.letter = 'B';
    second.lengthWords = 700;
    second.antennaHeightBefore = 2000;
    truth.sessions.push_back(second);
    return truth;
}

unsigned char SessionDataByte(int session, uint32_t address) {
    // The session term sets neighbouring sessions apart, and address / 251 breaks the repeat every
    // 256 bytes. At address 65536 session 0 gives 5 and session 1 gives 36.
    return static_cast<unsigned char>(address * 7 + address / 251 + session * 31);
}

Bytes AlmanacAreaData() {
    Bytes data(kAlmanacDataBytes);
    for (int i = 0; i < kAlmanacDataBytes; ++i) data[i] = static_cast<unsigned char>(i * 13 + 5);
    return data;
}

MemoryReadReceiverSimulator::MemoryReadReceiverSimulator(ReceiverTruth truth) : TextReceiverSimulator(truth) {
    BuildMemory();
}

int32_t MemoryReadReceiverSimulator::SessionStartWord(int i) const {
    // f0 is a byte offset and is halved here. With f0 at 0x10000 the first session starts at word
    // 32768, and the next one after a session of 700 words at 33468.
    int32_t word = static_cast<int32_t>(truth_.memoryLayout[0] / 2);
    for (int k = 0; k < i; ++k) word += truth_.sessions[k].lengthWords;
    return word;
}

void MemoryReadReceiverSimulator::SetSessionData(int i, const Bytes& words) {
    const std::size_t start = static_cast<std::size_t>(SessionStartWord(i)) * 2;
    const std::size_t room = static_cast<std::size_t>(truth_.sessions[static_cast<std::size_t>(i)].lengthWords) * 2;
    // Bytes beyond the session's own length or the memory's end are dropped, and a short input
    // leaves the earlier data behind it. A later BuildMemory puts the pattern back over all of it.
    for (std::size_t b = 0; b < words.size() && b < room && start + b < memory_.size(); ++b) memory_[start + b] = words[b];
}

void MemoryReadReceiverSimulator::SetAlmanacArea(const Bytes& records) {
    // Kept as a member so that BuildMemory can write it again after a delete. The resize cuts
    // longer input and fills shorter input with zeros, so the sum always lands at the same place.
    almanac_ = records;
    almanac_.resize(kAlmanacDataBytes);
    WriteAlmanacArea();
}

void MemoryReadReceiverSimulator::SetPhotogrammetryMarks(const std::vector<PhotoMark>& marks) {
    BigEndianWriter area;
    area.U16(static_cast<uint16_t>(marks.size()));
    for (const PhotoMark& mark : marks) {
        area.Text(mark.name, 4);
        area.F64(mark.microseconds);
    }
    const uint32_t start = truth_.memoryLayout[2];
    // The marks must fit both the area of f3 bytes at f2 and the memory itself; otherwise nothing
    // is written and the test gets a fault.
    if (area.Data().size() > truth_.memoryLayout[3] || start + area.Data().size() > memory_.size()) {
        Fault("photogrammetry marks outside their area");
        return;
    }
    std::memcpy(&memory_[start], area.Data().data(), area.Data().size());
}

void MemoryReadReceiverSimulator::BuildMemory() {
    const uint32_t* f = truth_.memoryLayout;
    memory_.assign(f[4], 0);
    std::size_t n = truth_.sessions.size();
    // Word 9: the session count less one; the directory records from byte 20.
    memory_[18] = static_cast<unsigned char>((n - 1) >> 8);
    // Three sessions are stored as 00 02. Zero sessions cannot be expressed this way, so at least
    // one is expected here.
    memory_[19] = static_cast<unsigned char>(n - 1);
    for (std::size_t i = 0; i < n; ++i) {
        Bytes record = DirectoryRecord(truth_.sessions[i], SessionStartWord(static_cast<int>(i)));
        // Records stand 80 bytes apart, so the second starts at byte 100; the open-session command
        // reads them back from the same places.
        std::memcpy(&memory_[20 + 80 * i], record.data(), record.size());
        uint32_t start = static_cast<uint32_t>(SessionStartWord(static_cast<int>(i))) * 2;
        uint32_t bytes = static_cast<uint32_t>(truth_.sessions[i].lengthWords) * 2;
        // The second bound cuts off a session that would run past the end of the memory.
        for (uint32_t b = start; b < start + bytes && b < memory_.size(); ++b)
            memory_[b] = SessionDataByte(static_cast<int>(i), b);
    }
    WriteAlmanacArea();
}

void MemoryReadReceiverSimulator::WriteAlmanacArea() {
    // Works on a copy because the sum is appended to it. Appending to almanac_ itself would add
    // two more bytes at each rebuild and change the next sum.
    Bytes almanac = almanac_;
    uint16_t sum = WordSum(almanac);
    almanac.push_back(static_cast<unsigned char>(sum >> 8));
    almanac.push_back(static_cast<unsigned char>(sum & 0xFF));
    std::memcpy(&memory_[truth_.memoryLayout[0] - kAlmanacBelowSessions], almanac.data(), almanac.size());
}

Bytes MemoryReadReceiverSimulator::ImageFile() const {
    const uint32_t* f = truth_.memoryLayout;
    Bytes image(kImageHeaderBytes, 0);
    // A word address, unlike f0: with f0 at 0x10000 it is (65536 - 2260) / 2 = 31638.
    uint32_t almanacWord = (f[0] - kAlmanacBelowSessions) / 2;
    std::string type = truth_.code;
    std::memcpy(&image[0], type.data(), type.size());
    PutLittle32(image, 42, f[4]);
    // The header mixes units: the fields at 50, 62 and 66 hold word addresses, those at 42, 54,
    // 58, 70 and 74 bytes. All are little-endian, whereas the session count and the almanac sum in
    // the memory are big-endian.
    PutLittle32(image, 50, almanacWord - 1);
    PutLittle32(image, 54, f[2]);
    PutLittle32(image, 58, f[2] + f[3]);
    PutLittle32(image, 62, almanacWord);
    // 1120 words are the 2240 almanac data bytes, so this points at the sum behind them.
    PutLittle32(image, 66, almanacWord + 1120);
    PutLittle32(image, 70, f[0]);
    PutLittle32(image, 74, f[0] + f[1]);
    image[149] = 1;
    image.insert(image.end(), memory_.begin(), memory_.end());
    return image;
}

Bytes MemoryReadReceiverSimulator::DumpFile(const std::string& typeText) const {
    Bytes image = ImageFile();
    const std::string identity = truth_.optionDigits.substr(0, 1) + "," + truth_.firmware + "," + truth_.options +
                                 "," + truth_.channel;
    // Clears only the bytes before the first address field at 42, so the addresses from ImageFile
    // survive. The two texts then get 20 bytes each, and longer ones are cut.
    std::fill(image.begin(), image.begin() + 42, 0);
    std::memcpy(&image[0], typeText.data(), std::min<std::size_t>(typeText.size(), 20));
    // Option digits 10, firmware 5C, options A12 and channel 08 give "1,5C,A12,08"; only the first
    // option digit goes in.
    std::memcpy(&image[20], identity.data(), std::min<std::size_t>(identity.size(), 20));
    return image;
}

LinkAnswer MemoryReadReceiverSimulator::Sized(const Bytes& bytes, int answerMode) {
    // For a binary answer the mode is the exact byte count the caller expects. A mismatch is
    // recorded as a fault, but the answer still goes out.
    if (checkAnswerMode && answerMode != static_cast<int>(bytes.size()))
        Fault("answer of " + std::to_string(bytes.size()) + " bytes asked as " + std::to_string(answerMode));
    return Reply(std::string(bytes.begin(), bytes.end()));
}

LinkAnswer MemoryReadReceiverSimulator::Exchange(const std::string& wire, int answerMode) {
    // Must come before the '$' test: parameters are raw bytes, and session index 36 is itself the
    // character '$'.
    if (pending_ != Pending::None) return Parameters(wire, answerMode);
    if (!wire.empty() && wire[0] == '$') return TextReceiverSimulator::Exchange(wire, answerMode);
    return Binary(wire, answerMode);
}

void MemoryReadReceiverSimulator::SendOnly(const std::string& wire) {
    if (wire.empty() || wire[0] == '$') {
        TextReceiverSimulator::SendOnly(wire);
        return;
    }
    binaryHeard_.push_back(HexBytes(wire));
    // A single zero byte ends hose mode and gets no answer. It is a fault when hose mode is
    // already off, as is any other byte string.
    if (wire == std::string(1, '\0') && hoseMode_) hoseMode_ = false;
    else Fault("unexpected send-only bytes " + HexBytes(wire));
}

LinkAnswer MemoryReadReceiverSimulator::Binary(const std::string& wire, int answerMode) {
    binaryHeard_.push_back(HexBytes(wire));
    if (!hoseMode_) {
        Fault("binary command outside hose mode: " + HexBytes(wire));
        return Silence();
    }
    // An empty message reads as 0 here, matches no command because of the size checks, and ends as
    // a fault.
    const unsigned char command = static_cast<unsigned char>(wire[0]);
    const std::size_t sessions = truth_.sessions.size();
    if (command == 0x06 && wire.size() == 1) {
        std::string line = BinaryIdentification(truth_.code, truth_.optionDigits, truth_.firmware, truth_.options,
                                                truth_.channel, truth_.memoryLayout);
        if (corruptIdentification) line[line.size() - 3] ^= 1;
        // The identification is a text line, so the caller has to ask with a negative mode and not
        // with a byte count.
        if (checkAnswerMode && answerMode >= 0) Fault("identification asked as " + std::to_string(answerMode) + " bytes");
        return Reply(line);
    }
    if (command == 0x01 && wire.size() == 1) {
        // Count less one, as in the directory: two sessions answer 1.
        return Sized({0x01, static_cast<unsigned char>(sessions - 1)}, answerMode);
    }
    if ((command == 0x02 || command == 0x04) && wire.size() == 1) {
        // The command is only echoed now; the session index or read range arrives as the next
        // message, which goes to Parameters.
        pending_ = command == 0x02 ? Pending::SessionIndex : Pending::ReadParameters;
        return Sized({command}, answerMode);
    }
    if (command == 0x09 && wire.size() == 2) {
        std::size_t index = static_cast<unsigned char>(wire[1]);
        // Session indexes start at 0. A refused or unknown one answers 'N' and leaves sessions and
        // memory unchanged.
        if (refuseDelete || index >= sessions) return Sized({0x09, 'N'}, answerMode);
        truth_.sessions.erase(truth_.sessions.begin() + static_cast<long>(index));
        // Rebuilding moves the later sessions down: after deleting index 0, the former second
        // session starts at f0. When the last session goes, the memory keeps its old contents.
        if (!truth_.sessions.empty()) BuildMemory();
        return Sized({0x09, 'C'}, answerMode);
    }
    Fault("unexpected binary command " + HexBytes(wire));
    return Silence();
}

LinkAnswer MemoryReadReceiverSimulator::Parameters(const std::string& wire, int answerMode) {
    binaryHeard_.push_back(HexBytes(wire));
    Pending pending = pending_;
    // Cleared before the checks, so malformed parameters do not make the following command be read
    // as parameters too.
    pending_ = Pending::None;
    if (pending == Pending::SessionIndex) {
        // A message of the wrong length becomes an index just past the end, so the next check
        // rejects both cases.
        std::size_t index = wire.size() == 1 ? static_cast<unsigned char>(wire[0]) : truth_.sessions.size();
        if (index >= truth_.sessions.size()) {
            Fault("open session with " + HexBytes(wire));
            return Silence();
        }
        return Sized(Bytes(&memory_[20 + 80 * index], &memory_[20 + 80 * index] + 80), answerMode);
    }
    if (wire.size() != 6) {
        Fault("read parameters of " + std::to_string(wire.size()) + " bytes");
        return Silence();
    }
    const unsigned char* p = reinterpret_cast<const unsigned char*>(wire.data());
    // Little-endian; the top byte is widened before its shift because 0x80 and above would not fit
    // a signed int. The bytes 00 80 00 00 64 00 ask for 100 words from word 0x8000, that is,
    // memory bytes 65536 to 65735.
    uint32_t address = static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<uint32_t>(p[3]) << 24;
    uint16_t count = static_cast<uint16_t>(p[4] | p[5] << 8);
    // Recorded before the range check, so rejected reads appear in the list as well.
    reads_.push_back({address, count});
    // Computed in 64 bits: address 0x80000000 with count 1 would wrap to 2 in 32 bits and pass the
    // check below.
    uint64_t end = (uint64_t{address} + count) * 2;
    if (count == 0 || end > memory_.size()) {
        Fault("read outside the memory: " + HexBytes(wire));
        return Silence();
    }
    return Sized(Bytes(memory_.begin() + address * 2, memory_.begin() + static_cast<long>(end)), answerMode);
}

LinkAnswer MemoryReadReceiverSimulator::Answer(const std::string& body, int answerMode) {
    LinkAnswer identity;
    // "PBVNQ,RID" is kept from the shared identity answers and therefore ends as an unexpected
    // command below.
    if (body != "PBVNQ,RID" && IdentityAnswer(body, answerMode, identity)) return identity;
    if (body == "PBVNS,HOS") {
        // From here on binary commands are accepted, until SendOnly gets the zero byte; text
        // sentences still work in between.
        hoseMode_ = true;
        return Reply(Sentence("PBVNR,HOS,ACK"));
    }
    Fault("unexpected command " + body);
    return Silence();
}
