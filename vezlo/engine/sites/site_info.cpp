/*
 * Keeps the fields of a site, compares two sites, tests a direction against the outlines and moves
 * a site to and from a stream. Setting and copying fields goes through Set, which bounds both
 * texts and leaves the outlines alone. Write encodes the fixed record and follows it with a count
 * and the outlines; Read takes them in the same order. Read appends to the outlines already held,
 * so it needs a fresh site if only those of the file are wanted.
 */
#include "site_info.h"

#include "binary_stream.h"
#include "resource_text.h"
#include "text_helpers.h"

#include <cstdint>
#include <cstring>
#include <istream>
#include <ostream>

namespace vezlo {

namespace {

// Each offset is the previous one plus that field's size, for example 21 + 61 = 82 and 82 + 8 =
// 90. Encoding and decoding share them, so the file does not depend on how the compiler pads the
// class.
constexpr int kNameOffset = 0;
constexpr int kDescriptionOffset = 21;
constexpr int kLatitudeOffset = 82;
constexpr int kLongitudeOffset = 90;
constexpr int kAltitudeOffset = 98;
constexpr int kTimeOffsetOffset = 106;
static_assert(kTimeOffsetOffset + 4 == kSiteRecordSize, "the record ends after the time offset");
// The largest value of the int16 count that precedes the outlines.
constexpr int kMaxOutlinesWritten = 32767;

// A fixed text field of a file into a field of the same size, terminated
// whatever the file holds.
void TextFromField(char* text, const unsigned char* field, int size) {
    // The last byte is overwritten even when it held a character, so a 21-byte name field without
    // a zero yields 20 characters.
    std::memcpy(text, field, static_cast<size_t>(size));
    text[size - 1] = '\0';
}

}  // namespace

SiteInfo::SiteInfo() { SetDefaults(); }

SiteInfo::SiteInfo(double lat, double lon, double alt, const char* siteName, const char* text, float offset) {
    Set(lat, lon, alt, siteName, text, offset);
}

// The outlines are copied by the initializer, since CopyRecord transfers only the record fields.
SiteInfo::SiteInfo(const SiteInfo& record, const AList<Obstruction>& outlines) : obstructions(outlines) {
    CopyRecord(record);
}

// Outlines already in the list survive this, because Set does not touch them.
void SiteInfo::SetDefaults() { Set(0.0, 0.0, 0.0, LoadResourceText(kTextNewSiteName), "", 0.0f); }

void SiteInfo::Set(double lat, double lon, double alt, const char* siteName, const char* text, float offset) {
    latitude = lat;
    longitude = lon;
    altitude = alt;
    timeOffset = offset;
    BoundedCopy(name, siteName, kSiteNameSize);
    BoundedCopy(description, text, kSiteDescriptionSize);
}

void SiteInfo::CopyRecord(const SiteInfo& other) {
    // Without this check Set would copy name and description onto themselves.
    if (this == &other) return;
    Set(other.latitude, other.longitude, other.altitude, other.name, other.description, other.timeOffset);
}

// A changed name or description sets no flag. Differing counts settle the outline question before
// the lists are walked, and the early returns keep flags already found: another longitude and one
// outline fewer give 0x20 | 0x08 = 0x28.
int SiteInfo::Compare(const SiteInfo& other) const {
    int flags = 0;
    if (latitude != other.latitude || longitude != other.longitude || altitude != other.altitude) {
        flags |= kSiteChangedPosition;
    }
    if (timeOffset != other.timeOffset) flags |= kSiteChangedTimeOffset;
    if (obstructions.Count() != other.obstructions.Count()) return flags | kSiteChangedObstructions;
    const Node<Obstruction>* a = obstructions.HeadNode();
    const Node<Obstruction>* b = other.obstructions.HeadNode();
    for (; a != nullptr && b != nullptr; a = a->next, b = b->next) {
        if (a->element != b->element) return flags | kSiteChangedObstructions;
    }
    return flags;
}

// The walk ends at the first outline containing the direction. Blocked is 0 and free is -1, so the
// result must not be used as a truth value.
int SiteInfo::IsBlocked(const point<double>& direction) const {
    for (const Node<Obstruction>* node = obstructions.HeadNode(); node != nullptr; node = node->next) {
        if (node->element.Contains(direction) != 0) return 0;
    }
    return -1;
}

void SiteInfo::EncodeRecord(unsigned char bytes[kSiteRecordSize]) const {
    // Write passes an uninitialised array, so clearing it keeps bytes that the text copies leave
    // alone from carrying stray memory into the file.
    std::memset(bytes, 0, kSiteRecordSize);
    BoundedCopy(reinterpret_cast<char*>(bytes + kNameOffset), name, kSiteNameSize);
    BoundedCopy(reinterpret_cast<char*>(bytes + kDescriptionOffset), description, kSiteDescriptionSize);
    PutFloat64(bytes + kLatitudeOffset, latitude);
    PutFloat64(bytes + kLongitudeOffset, longitude);
    PutFloat64(bytes + kAltitudeOffset, altitude);
    PutFloat32(bytes + kTimeOffsetOffset, timeOffset);
}

void SiteInfo::DecodeRecord(const unsigned char bytes[kSiteRecordSize]) {
    TextFromField(name, bytes + kNameOffset, kSiteNameSize);
    TextFromField(description, bytes + kDescriptionOffset, kSiteDescriptionSize);
    latitude = Float64At(bytes + kLatitudeOffset);
    longitude = Float64At(bytes + kLongitudeOffset);
    altitude = Float64At(bytes + kAltitudeOffset);
    timeOffset = Float32At(bytes + kTimeOffsetOffset);
}

bool SiteInfo::Read(std::istream& in) {
    unsigned char record[kSiteRecordSize];
    if (!ReadBytes(in, record, kSiteRecordSize)) return false;
    DecodeRecord(record);
    // A count of zero or below skips the loop and gives a site without outlines, which still
    // counts as read.
    int16_t count = 0;
    if (!ReadInt16(in, count)) return false;
    for (int i = 0; i < count; ++i) {
        Obstruction outline;
        if (!outline.Read(in)) return false;
        // On a false return from here the record fields have already been replaced, so the caller
        // should discard the site.
        if (obstructions.Append(outline) == 0) return false;
    }
    return true;
}

bool SiteInfo::Write(std::ostream& out) const {
    unsigned char record[kSiteRecordSize];
    EncodeRecord(record);
    WriteBytes(out, record, kSiteRecordSize);
    if (!out.good()) return false;
    // The limit is applied before the count is written, so count and outlines agree. Unlimited,
    // 32768 would be stored as -32768 and Read would take no outlines.
    int count = obstructions.Count() < kMaxOutlinesWritten ? obstructions.Count() : kMaxOutlinesWritten;
    WriteInt16(out, static_cast<int16_t>(count));
    bool ok = out.good();
    const Node<Obstruction>* node = obstructions.HeadNode();
    for (int i = 0; i < count && node != nullptr; ++i, node = node->next) {
        // A failed outline is remembered without ending the loop, and the result stays false
        // whatever follows.
        if (!node->element.Write(out)) ok = false;
    }
    return ok;
}

}  // namespace vezlo
