/*
 * Converts a site between the numbers of SiteInfo and the fixed-width texts and choices of an
 * editor. FromSiteInfo splits the magnitude of each angle into four texts and puts its sign into a
 * hemisphere choice; ToSiteInfo parses the texts and takes the sign back from that choice. The
 * record constructor fills the same fields from an old record, so ToSiteInfo serves both sources.
 * Both directions load the hemisphere letters anew, and ToSiteInfo recognises south and west by
 * comparing letters.
 */
#include "site_dialog_buf.h"

#include "angle_helpers.h"
#include "resource_text.h"
#include "site_info.h"
#include "text_helpers.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vezlo {

namespace {

// The hemisphere letters of text 2014 "NSWE" (N, S, W, E), as one-letter
// texts; a short text keeps the built-in letter.
struct HemisphereLetters {
    char north[2], south[2], west[2], east[2];
};

// Copying stops at the loaded text's terminator or after four letters, so "XY" would give X, Y, W,
// E, and text[4] stays zero.
HemisphereLetters Letters() {
    char text[5] = "NSWE";
    const char* loaded = LoadResourceText(kTextHemisphereLetters);
    for (int i = 0; i < 4 && loaded[i] != '\0'; ++i) text[i] = loaded[i];
    return {{text[0], '\0'}, {text[1], '\0'}, {text[2], '\0'}, {text[3], '\0'}};
}

template <int N>
void FormatInt(char (&field)[N], int value) {
    // The size bound makes snprintf cut a number that is too long for the field and still
    // terminate it.
    std::snprintf(field, N, "%d", value);
}

// A fixed-width field of an old record into a text field.
template <int N>
void FromRecordField(char (&field)[N], const unsigned char* record, int offset, int width) {
    // Record fields carry no terminator, so the zeroed buffer supplies one; width must stay below
    // 16 for that. The widest field passed here is the altitude with 8.
    char text[16] = {};
    std::memcpy(text, record + offset, static_cast<size_t>(width));
    BoundedCopy(field, text, N);
}

// Leading blanks are skipped and a text without digits gives 0, so " 7" yields 7 and an empty
// field 0. The clamps matter where long is wider than int; elsewhere strtol itself stops at the
// same limits.
int IntOfText(const char* text) {
    errno = 0;
    long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// Splits a magnitude (reduced modulo `limit` when above it) into the four
// text fields.
template <int D>
void FormatAngle(double magnitude, double limit, char (&degrees)[D], char (&minutes)[3], char (&seconds)[3],
                 char (&hundredths)[3]) {
    // Only values above the limit are reduced: 200 with limit 180 becomes 20, while exactly 180
    // stays 180, which fmod would turn into 0.
    if (magnitude > limit) magnitude = std::fmod(magnitude, limit);
    Dms dms = DegreesToDms(magnitude);
    FormatInt(degrees, dms.degrees);
    FormatInt(minutes, dms.minutes);
    FormatInt(seconds, dms.seconds);
    FormatInt(hundredths, dms.hundredths);
}

}  // namespace

// The count starts at 0, so -1 or an index past the end matches no node and ends in the empty
// text. ToSiteInfo hands the result straight to strcmp, which must not get null.
const char* ChoiceTransfer::SelectedText() const {
    int index = 0;
    for (const Node<AString>* node = strings.HeadNode(); node != nullptr; node = node->next, ++index) {
        if (index == selected) return node->element.c_str();
    }
    return "";
}

SiteDialogBuf::SiteDialogBuf(const unsigned char record[kOldSiteRecordSize]) {
    // The letters sit behind their angles, at bytes 8 and 18. Each becomes the single entry of its
    // choice, so index 0 may stand for south or west here, unlike after FromSiteInfo.
    const char north[2] = {static_cast<char>(record[8]), '\0'};
    const char east[2] = {static_cast<char>(record[18]), '\0'};
    northSouth.Add(north);
    northSouth.selected = 0;
    eastWest.Add(east);
    eastWest.selected = 0;
    char text[61] = {};
    std::memcpy(text, record + 32, 60);
    BoundedCopy(description, text, sizeof description);
    TrimBlanks(description);
    // The digits are packed without separators: "48063012" at offset 0 becomes "48", "06", "30"
    // and "12".
    FromRecordField(latitudeDegrees, record, 0, 2);
    FromRecordField(latitudeMinutes, record, 2, 2);
    FromRecordField(latitudeSeconds, record, 4, 2);
    FromRecordField(latitudeHundredths, record, 6, 2);
    FromRecordField(longitudeDegrees, record, 9, 3);
    FromRecordField(longitudeMinutes, record, 12, 2);
    FromRecordField(longitudeSeconds, record, 14, 2);
    FromRecordField(longitudeHundredths, record, 16, 2);
    FromRecordField(altitude, record, 19, 8);
    FromRecordField(timeOffset, record, 27, 4);
}

void SiteDialogBuf::FromSiteInfo(const SiteInfo& site) {
    HemisphereLetters letters = Letters();
    BoundedCopy(name, site.name, sizeof name);
    BoundedCopy(description, site.description, sizeof description);

    // Clearing first keeps a reused buffer from gathering further letters. The positive direction
    // must be added first, because the selected index below is 0 for it and 1 for a negative
    // angle; zero counts as north.
    northSouth.strings.Clear();
    northSouth.Add(letters.north);
    northSouth.Add(letters.south);
    northSouth.selected = site.latitude < 0 ? 1 : 0;
    FormatAngle(std::fabs(site.latitude), 90.0, latitudeDegrees, latitudeMinutes, latitudeSeconds,
                latitudeHundredths);

    eastWest.strings.Clear();
    eastWest.Add(letters.east);
    eastWest.Add(letters.west);
    eastWest.selected = site.longitude < 0 ? 1 : 0;
    FormatAngle(std::fabs(site.longitude), 180.0, longitudeDegrees, longitudeMinutes, longitudeSeconds,
                longitudeHundredths);

    std::snprintf(altitude, sizeof altitude, "%5.2f", site.altitude);
    std::snprintf(timeOffset, sizeof timeOffset, "%5.2f", static_cast<double>(site.timeOffset));
}

void SiteDialogBuf::ToSiteInfo(SiteInfo& site) const {
    HemisphereLetters letters = Letters();
    double latitude = DmsToDegrees(IntOfText(latitudeDegrees), IntOfText(latitudeMinutes),
                                   IntOfText(latitudeSeconds), IntOfText(latitudeHundredths));
    // The letter is compared instead of the index because a choice built from an old record has
    // only one entry. Any letter other than the loaded south letter leaves the latitude positive.
    if (std::strcmp(northSouth.SelectedText(), letters.south) == 0) latitude = -latitude;
    double longitude = DmsToDegrees(IntOfText(longitudeDegrees), IntOfText(longitudeMinutes),
                                    IntOfText(longitudeSeconds), IntOfText(longitudeHundredths));
    if (std::strcmp(eastWest.SelectedText(), letters.west) == 0) longitude = -longitude;
    double height = std::strtod(altitude, nullptr);
    // strtod also accepts "nan" and "inf". The negated comparison that follows catches both, since
    // a comparison with NaN is false, and turns them into 0.
    double offset = std::strtod(timeOffset, nullptr);
    // A float holds offsets of any real site; out-of-range text stays finite.
    if (!(std::fabs(offset) < 1e30)) offset = 0.0;
    site.Set(latitude, longitude, height, name, description, static_cast<float>(offset));
}

}  // namespace vezlo
