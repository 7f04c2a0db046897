/*
 * Turns the page's options into lists of control changes, without touching a window itself. One
 * pair of functions gives the whole page's state for an empty or a filled list, and a third gives
 * just the changes that one check box click causes. Order matters little within a list, but a
 * control left out of it keeps its present state, so leaving out and switching off are different
 * answers. The free-space text is formatted here as well.
 */
#include "raw_page_enabling.h"

#include <cstdio>

#include "tranzo_ids.h"

namespace {
const int kFileButtons[] = {IDC_RAW_B_BUTTON,   IDC_RAW_E_BUTTON,   IDC_RAW_S_BUTTON,    IDC_RAW_ION_BUTTON,
                            IDC_RAW_OBS_BUTTON, IDC_RAW_NAV_BUTTON, IDC_RAW_NAVG_BUTTON, IDC_RAW_MET_BUTTON};
const int kInputEdits[] = {IDC_RAW_B_EDIT, IDC_RAW_E_EDIT, IDC_RAW_S_EDIT, IDC_RAW_ION_EDIT};

// An output's field and its button.
struct OutputPair {
    int edit;
    int button;
};
const OutputPair kObs = {IDC_RAW_OBS_EDIT, IDC_RAW_OBS_BUTTON};
const OutputPair kNav = {IDC_RAW_NAV_EDIT, IDC_RAW_NAV_BUTTON};
const OutputPair kGlonassNav = {IDC_RAW_NAVG_EDIT, IDC_RAW_NAVG_BUTTON};
const OutputPair kMet = {IDC_RAW_MET_EDIT, IDC_RAW_MET_BUTTON};

// Field and button are added together, so the two cannot drift apart after a click.
void Switch(ControlStates& states, const OutputPair& output, bool on) {
    states.emplace_back(output.edit, on);
    states.emplace_back(output.button, on);
}
// Switches on only (a rule's "on when ...").
void OnWhen(ControlStates& states, const OutputPair& output, bool condition) {
    // A false condition adds nothing, so the output keeps its state; it is not switched off here.
    if (condition) Switch(states, output, true);
}

// A satellite system's box: cleared, its own navigation output goes off, and
// with the other system off too, the other one and Obs as well; set, Obs
// and its own navigation output come on where they are wanted.
void SystemClicked(ControlStates& states, bool on, bool otherOn, bool makeObs, const OutputPair& ownNav,
                   bool makeOwnNav, const OutputPair& otherNav, bool listHasLines) {
    if (!on) {
        Switch(states, ownNav, false);
        // With GPS cleared and GLONASS still set, just Nav goes off, because Obs can still be made
        // from the other system.
        if (!otherOn) {
            Switch(states, otherNav, false);
            Switch(states, kObs, false);
        }
    } else if (listHasLines) {
        // Clearing a box takes effect even with an empty list, but switching on waits for lines,
        // as there would be no set to edit.
        OnWhen(states, kObs, makeObs);
        OnWhen(states, ownNav, makeOwnNav);
    }
}
}  // namespace

ControlStates DisabledControls() {
    ControlStates states;
    for (int id : kFileButtons) states.emplace_back(id, false);
    states.emplace_back(IDC_RAW_FILE_LIST, false);
    states.emplace_back(IDC_RAW_ADDITIONAL_INFO, false);
    states.emplace_back(IDC_RAW_CONVERT, false);
    for (int id : kInputEdits) states.emplace_back(id, false);
    // The output buttons are already off through kFileButtons, so just the edit fields remain.
    for (const OutputPair& output : {kObs, kNav, kGlonassNav, kMet}) states.emplace_back(output.edit, false);
    return states;
}

ControlStates EnabledControls(const RawPageOptions& o, bool convertAllowed) {
    ControlStates states;
    for (int id : kFileButtons) states.emplace_back(id, true);
    states.emplace_back(IDC_RAW_ADDITIONAL_INFO, true);
    states.emplace_back(IDC_RAW_FILE_LIST, true);
    for (int id : kInputEdits) states.emplace_back(id, true);
    // Obs needs its own box and at least one system, a navigation output needs its own box and its
    // own system, and Met depends on its box alone. With GLONASS as the single system, Obs and
    // GLONASS Nav can be on while Nav is off.
    states.emplace_back(kObs.edit, o.makeObs && (o.useGps || o.useGlonass));
    states.emplace_back(kNav.edit, o.makeNav && o.useGps);
    states.emplace_back(kGlonassNav.edit, o.makeGlonassNav && o.useGlonass);
    states.emplace_back(kMet.edit, o.makeMet);
    states.emplace_back(IDC_RAW_CONVERT, convertAllowed);
    return states;
}

ControlStates CheckBoxClicked(int checkBoxId, const RawPageOptions& o, bool listHasLines) {
    ControlStates states;
    switch (checkBoxId) {
    case IDC_RAW_MAKE_OBS:
        if (!o.makeObs) Switch(states, kObs, false);
        else if (listHasLines) OnWhen(states, kObs, o.useGps || o.useGlonass);
        break;
    case IDC_RAW_MAKE_NAV:
        if (!o.makeNav) Switch(states, kNav, false);
        else if (listHasLines) OnWhen(states, kNav, o.useGps);
        break;
    case IDC_RAW_MAKE_NAVG:
        if (!o.makeGlonassNav) Switch(states, kGlonassNav, false);
        else if (listHasLines) OnWhen(states, kGlonassNav, o.useGlonass);
        break;
    case IDC_RAW_MAKE_MET:
        // No system test here, unlike the cases above: Met does not depend on a satellite system.
        if (!o.makeMet) Switch(states, kMet, false);
        else if (listHasLines) Switch(states, kMet, true);
        break;
    case IDC_RAW_USE_GPS:
        // The clicked system comes first with its own navigation output, the other system's output
        // last; the GLONASS case swaps both pairs.
        SystemClicked(states, o.useGps, o.useGlonass, o.makeObs, kNav, o.makeNav, kGlonassNav, listHasLines);
        break;
    case IDC_RAW_USE_GLONASS:
        SystemClicked(states, o.useGlonass, o.useGps, o.makeObs, kGlonassNav, o.makeGlonassNav, kNav, listHasLines);
        break;
    default:
        break;
    }
    return states;
}

FreeSpaceText FormatFreeSpace(const std::string& freeSpaceWord, const std::string& driveRoot, bool queried,
                              unsigned long long freeBytes) {
    FreeSpaceText text;
    std::string root = driveRoot;
    if (!root.empty() && root.back() == '\\') root.pop_back();
    text.label = freeSpaceWord + root;
    // Whole kilobytes in 64 bits: a disk above 4 TiB would overflow a 32-bit count.
    const unsigned long long kilobytes = queried ? static_cast<unsigned long long>(freeBytes / 1024.0) : 0;
    char value[32];
    // The largest 64-bit byte count gives 17 digits of kilobytes, so 32 characters hold it with
    // the K and the null. For example, 52428800 bytes become 51200K.
    std::snprintf(value, sizeof value, "%llu%s", kilobytes, "K");
    text.value = value;
    return text;
}
