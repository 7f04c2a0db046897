#pragma once
// Which controls of the raw-to-RINEX page are enabled: after a scan that
// found nothing, after one that listed lines, and when one of the six check
// boxes is clicked. Each rule gives the (control id, enabled) changes to
// make; controls it does not name keep their state. The directory buttons,
// "=", the two boxes and the check boxes are always enabled.
#include <string>
#include <utility>
#include <vector>

// The six check boxes (true = checked).
struct RawPageOptions {
    bool useGps = true;
    bool useGlonass = true;
    bool makeObs = true;
    bool makeNav = true;
    bool makeGlonassNav = true;
    bool makeMet = true;
};

using ControlStates = std::vector<std::pair<int, bool>>;

// Empty list: the eight file buttons, the list, Additional info, Convert and
// the eight name fields off.
ControlStates DisabledControls();
// A list with lines: buttons, list, Additional info and the input fields on;
// each output field by its check boxes; Convert only when `convertAllowed`
// (no status window of the page open).
ControlStates EnabledControls(const RawPageOptions& options, bool convertAllowed);
// Check box `checkBoxId` was clicked and the boxes now read `options`: its
// output's field and button switch together.
ControlStates CheckBoxClicked(int checkBoxId, const RawPageOptions& options, bool listHasLines);

// The free-space line: `label` = string 776 + the drive root without its last
// backslash ("Free space C:"), `value` = free kilobytes ("51200K"), 0K when
// the query failed.
struct FreeSpaceText {
    std::string label;
    std::string value;
};
FreeSpaceText FormatFreeSpace(const std::string& freeSpaceWord, const std::string& driveRoot, bool queried,
                              unsigned long long freeBytes);
