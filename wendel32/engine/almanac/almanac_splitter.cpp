/*
 * Cuts received bytes into almanac and ionosphere records by their prefixes. Append queues bytes
 * in pending_; Next scans from the front of that queue, drops what it skips or hands out, and
 * leaves a record cut short for a later Append. Feed repeats Next until nothing complete remains.
 * last_ keeps the raw bytes of the record just handed out, so StepBack has to be called directly
 * after the Next whose record failed its check.
 */
#include "almanac_splitter.h"

#include <cstring>

namespace {

struct FixedRecord {
    const char* prefix;
    AlmanacRecordKind kind;
    std::size_t body;
};

const FixedRecord kFixedRecords[] = {
    {"$PBVNR,SAL,", AlmanacRecordKind::Gps, 72},
    {"$PBVNR,ALM,", AlmanacRecordKind::Gps, 72},
    {"$PBVNR,SAG,", AlmanacRecordKind::Glonass, 46},
    {"$PBVNR,ION,", AlmanacRecordKind::Ionosphere, 78},
};
constexpr std::size_t kPrefixLength = 11;
constexpr const char* kHandheldPrefix = "$PSNKALM,";
constexpr std::size_t kHandheldPrefixLength = 9;
constexpr const char* kTextCapablePrefix = "$PBVNR,ALM,";

// The first byte of a text record's body: a field's first character or the
// comma of an empty field. A binary record opens with the high byte of
// PRN - 1, which is 0.
bool OpensTextBody(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == ','; }

}  // namespace

void AlmanacSplitter::Append(const unsigned char* data, int length) {
    // A negative length has to be stopped here: cast to size_t it would become a huge count.
    if (data && length > 0) pending_.append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
}

// `record` is written only when true is returned.
bool AlmanacSplitter::Next(AlmanacRecord& record) {
    const std::string& text = pending_;
    const std::size_t prefixLength = handheld_ ? kHandheldPrefixLength : kPrefixLength;
    std::size_t at = 0;
    bool found = false;
    while (at < text.size()) {
        if (text.size() - at < prefixLength) break;  // the prefix itself is cut
        std::size_t bodyEnd = std::string::npos;
        AlmanacRecordKind kind = AlmanacRecordKind::Handheld;
        bool known = false;
        bool lineRecord = false;
        if (handheld_) {
            known = text.compare(at, prefixLength, kHandheldPrefix) == 0;
            lineRecord = known;
        } else {
            for (const FixedRecord& fixed : kFixedRecords) {
                if (text.compare(at, prefixLength, fixed.prefix) != 0) continue;
                known = true;
                kind = fixed.kind;
                // The form is decided by the first body byte. If just the prefix has arrived,
                // neither branch sets bodyEnd, so the record waits and the choice is made again on
                // the next call.
                if (std::strcmp(fixed.prefix, kTextCapablePrefix) == 0 && text.size() > at + prefixLength &&
                    OpensTextBody(text[at + prefixLength])) {
                    kind = AlmanacRecordKind::GpsText;
                    lineRecord = true;
                } else if (text.size() - at - prefixLength >= fixed.body) {
                    bodyEnd = at + prefixLength + fixed.body;
                }
                break;
            }
        }
        if (known && lineRecord) {
            std::size_t end = text.find("\r\n", at + prefixLength);
            if (end != std::string::npos) bodyEnd = end + 2;
            else if (text.size() - at - prefixLength > kHandheldBodyMax) known = false;  // resynchronise
        }
        if (!known) {
            // The search starts one past `at`, or the rejected "$" would be found again and the
            // loop would not advance. Without another "$" the whole queue is dropped.
            std::size_t next = text.find('$', at + 1);
            at = next == std::string::npos ? text.size() : next;
            continue;
        }
        if (bodyEnd == std::string::npos) break;  // completed by the next block
        record.kind = kind;
        record.body = text.substr(at + prefixLength, bodyEnd - at - prefixLength);
        last_ = text.substr(at, bodyEnd - at);
        at = bodyEnd;
        found = true;
        break;
    }
    // Takes skipped and handed-out bytes together: 5 stray bytes before a binary GPS record give
    // at = 5 + 11 + 72 = 88.
    pending_.erase(0, at);
    return found;
}

void AlmanacSplitter::StepBack(std::size_t count) {
    if (last_.empty()) return;
    // Keeps at least the first byte out, so the same record cannot be found again and loop: for an
    // 83-byte GPS record, a count of 100 becomes 82.
    if (count >= last_.size()) count = last_.size() - 1;
    pending_.insert(0, last_, last_.size() - count, count);
    last_.clear();
}

std::vector<AlmanacRecord> AlmanacSplitter::Feed(const unsigned char* data, int length) {
    Append(data, length);
    std::vector<AlmanacRecord> records;
    AlmanacRecord record;
    while (Next(record)) records.push_back(record);
    return records;
}
