#pragma once
// The text form of a site that the site editor edits, laid out in the order
// of the editor's transferring controls; old site-list records are
// converted to sites through it as well. Every text is zero-terminated; the
// widths include the terminator.
#include "a_heap_mass.h"
#include "a_list.h"
#include "a_string.h"

namespace vezlo {

class SiteInfo;

constexpr int kOldSiteRecordSize = 605;

// Transfer data of a combo box: its strings and the selected index (-1:
// none).
struct ChoiceTransfer {
    AList<AString> strings;
    int selected = -1;

    void Add(const char* text) { strings.Append(AString(text)); }
    // The selected string, empty when nothing is selected.
    const char* SelectedText() const;
};

// Transfer data of a list box: its strings and the selected indices.
struct ListTransfer {
    AList<AString> strings;
    AHeapMass<int> selection{10, 10};
};

struct SiteDialogBuf {
    // Empty texts and choices.
    SiteDialogBuf() = default;
    explicit SiteDialogBuf(const SiteInfo& site) { FromSiteInfo(site); }
    // From a 605-byte record of the old site-list format: each hemisphere
    // choice holds the record's letter, selected; the name stays empty.
    explicit SiteDialogBuf(const unsigned char oldRecord[kOldSiteRecordSize]);

    // Texts from a site: name and description, latitude and longitude as
    // degrees, minutes, seconds and hundredths with "N"/"S" and "E"/"W"
    // (magnitudes above 90 and 180 reduced modulo 90 and 180), altitude and
    // offset with "%5.2f" cut to 8 and 6 characters.
    void FromSiteInfo(const SiteInfo& site);
    // Fills the site's record from the texts; the outlines stay. Numbers
    // that do not fit an int are held at its range.
    void ToSiteInfo(SiteInfo& site) const;

    char name[21] = {};
    char description[61] = {};
    char latitudeDegrees[3] = {};
    char latitudeMinutes[3] = {};
    char latitudeSeconds[3] = {};
    char latitudeHundredths[3] = {};
    ChoiceTransfer northSouth;
    char longitudeDegrees[4] = {};
    char longitudeMinutes[3] = {};
    char longitudeSeconds[3] = {};
    char longitudeHundredths[3] = {};
    ChoiceTransfer eastWest;
    char altitude[9] = {};
    char timeOffset[7] = {};
    ListTransfer siteList;
};

}  // namespace vezlo
