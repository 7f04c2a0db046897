/*
 * Turns what is typed in the site fields into list names, verdicts and change flags, working on
 * values alone. Names are cut and trimmed before they are checked, and edits are measured against
 * the stored site after it has passed through the same field texts.
 */
#include "site_editor_rules.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "site_dialog_buf.h"
#include "text_helpers.h"

namespace vezlo {
namespace {
bool SameIgnoringCase(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

int ValueOf(const std::string& text) { return std::atoi(text.c_str()); }
}  // namespace

std::string SiteListName(const char* name) {
    char text[kSiteNameSize];
    // Cutting comes before trimming, so leading blanks use up part of the length limit.
    BoundedCopy(text, name, sizeof text);
    TrimBlanks(text);
    return text;
}

SiteNameCheck CheckEditedSiteName(const std::vector<std::string>& names, int edited, const std::string& name) {
    if (!IsNotBlank(name.c_str())) return SiteNameCheck::kBlank;
    const int count = static_cast<int>(names.size());
    // An unchanged name passes at once, even if another site in the list already shares it.
    if (edited < 0 || edited >= count || names[edited] == name) return SiteNameCheck::kValid;
    for (int i = 0; i < count; ++i) {
        if (i != edited && SameIgnoringCase(names[i], name)) return SiteNameCheck::kTaken;
    }
    return SiteNameCheck::kValid;
}

SiteNameCheck CheckAddedSiteName(const std::vector<std::string>& names, const std::string& name) {
    if (!IsNotBlank(name.c_str())) return SiteNameCheck::kBlank;
    for (const std::string& listed : names) {
        if (SameIgnoringCase(listed, name)) return SiteNameCheck::kTaken;
    }
    return SiteNameCheck::kValid;
}

int FieldEditFlags(const SiteInfo& candidate, const SiteInfo& stored) {
    // The record the untouched fields would give: the stored site through
    // the same texts and the same reading as the candidate.
    SiteInfo shown;
    SiteDialogBuf(stored).ToSiteInfo(shown);
    // The mask drops whatever else Compare reports, such as differing outlines.
    return shown.Compare(candidate) & (kSiteChangedPosition | kSiteChangedTimeOffset);
}

bool NameOrDescriptionDiffers(const SiteInfo& candidate, const SiteInfo& stored) {
    return std::strcmp(candidate.name, stored.name) != 0 || std::strcmp(candidate.description, stored.description) != 0;
}

bool ZeroFieldsAtLimit(AngleFieldTexts& angle, int limit) {
    if (ValueOf(angle.degrees) != limit) return false;
    bool changed = false;
    for (std::string* field : {&angle.minutes, &angle.seconds, &angle.hundredths}) {
        // With limit 90, the texts 90, 15, 0, 30 become 90, 0, 0, 0 and the result is true. An
        // empty field reads as zero and keeps its text.
        if (ValueOf(*field) != 0) {
            *field = "0";
            changed = true;
        }
    }
    return changed;
}

}  // namespace vezlo
