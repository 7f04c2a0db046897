/*
 * Splits received blocks into almanac and ionosphere records in one pass over pending_. Feed
 * appends the block, walks it with `at`, collects the completed records and finally erases
 * everything before `at`. A record or prefix cut by the block's end stops the walk and stays
 * queued, so successive blocks of one answer must go to the same splitter in order.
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

}  // namespace

std::vector<AlmanacRecord> AlmanacSplitter::Feed(const unsigned char* data, int length) {
    std::vector<AlmanacRecord> records;
    // Null or empty input adds nothing, but the bytes already queued are still walked.
    if (data && length > 0) pending_.append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    const std::string& text = pending_;
    const std::size_t prefixLength = handheld_ ? kHandheldPrefixLength : kPrefixLength;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text.size() - at < prefixLength) break;  // the prefix itself is cut
        std::size_t bodyEnd = std::string::npos;
        AlmanacRecordKind kind = AlmanacRecordKind::Handheld;
        bool known = false;
        if (handheld_) {
            if (text.compare(at, prefixLength, kHandheldPrefix) == 0) {
                known = true;
                // The search covers the whole body again on each call, so a CR and LF split
                // between two blocks are still found together.
                std::size_t end = text.find("\r\n", at + prefixLength);
                if (end != std::string::npos) {
                    bodyEnd = end + 2;
                } else if (text.size() - at - prefixLength > kHandheldBodyMax) {
                    known = false;  // no line end in sight: resynchronise
                }
            }
        } else {
            for (const FixedRecord& record : kFixedRecords) {
                if (text.compare(at, prefixLength, record.prefix) != 0) continue;
                known = true;
                kind = record.kind;
                // A short body leaves bodyEnd unset: an ionosphere record with 40 of its 78 bytes
                // waits as 51 queued bytes until 38 more arrive.
                if (text.size() - at - prefixLength >= record.body) bodyEnd = at + prefixLength + record.body;
                break;
            }
        }
        if (!known) {
            // Starting at `at` + 1 passes over the "$" just rejected; without that the loop would
            // stand still.
            std::size_t next = text.find('$', at + 1);
            at = next == std::string::npos ? text.size() : next;
            continue;
        }
        if (bodyEnd == std::string::npos) break;  // completed by the next block
        records.push_back({kind, text.substr(at + prefixLength, bodyEnd - at - prefixLength)});
        at = bodyEnd;
    }
    // Erasing once, after the loop, keeps the offsets in `text` valid while records are cut out,
    // since `text` refers to pending_ itself.
    pending_.erase(0, at);
    return records;
}
