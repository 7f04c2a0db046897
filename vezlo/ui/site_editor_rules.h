#pragma once
// The Site Editor's rules that need no window: the list text of a site
// name, the checks of a name typed for the edited or an added site, what
// an edit of the fields changed against the stored site, and the 90 and
// 180 degree limits of the position fields.
#include <string>
#include <vector>

#include "site_info.h"

namespace vezlo {

// SiteEditFlags after Paste and after the list became empty: outlines,
// position and time offset all count as changed.
constexpr int kSiteChangedAll = kSiteChangedObstructions | kSiteChangedPosition | kSiteChangedTimeOffset;

// A site name as the list shows it: at most its first 20 characters, blanks
// and tabs trimmed at both ends.
std::string SiteListName(const char* name);

enum class SiteNameCheck {
    kValid,
    kBlank,  // nothing but blanks and tabs: text 2009
    kTaken,  // another site has it, ignoring case: text 2008
};

// A name (as SiteListName gives it) for the edited site, list index
// `edited` of `names` (-1: the list is empty). The edited site's own name,
// in any case, is valid.
SiteNameCheck CheckEditedSiteName(const std::vector<std::string>& names, int edited, const std::string& name);
// A name for a site appended to `names`: no site may have it, ignoring case.
SiteNameCheck CheckAddedSiteName(const std::vector<std::string>& names, const std::string& name);

// SiteEditFlags that the fields' record brings against the stored site:
// 0x20 when latitude, longitude or altitude differ, 0x40 when the time
// offset differs. The stored site is taken as the fields show it (hundredths
// of an arc second, centimetres, hundredths of an hour), so that the
// rounding of an untouched field is no change.
int FieldEditFlags(const SiteInfo& candidate, const SiteInfo& stored);
// True when the name or the description differs (case-sensitive).
bool NameOrDescriptionDiffers(const SiteInfo& candidate, const SiteInfo& stored);

// The texts of one angle's four fields.
struct AngleFieldTexts {
    std::string degrees, minutes, seconds, hundredths;
};
// When the degrees read `limit` (90 for latitude, 180 for longitude), every
// other field that reads non-zero becomes "0"; true when one did.
bool ZeroFieldsAtLimit(AngleFieldTexts& angle, int limit);

}  // namespace vezlo
