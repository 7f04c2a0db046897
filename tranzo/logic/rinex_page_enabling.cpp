/*
 * Works out which page controls change after a scan or a check-box click, as lists of id and state
 * pairs for the caller to apply. RinexEnabledControls only ever switches controls on, so anything
 * it leaves out keeps its former state; RinexDisabledControls gives the all-off state. Clicks
 * yield small lists that may be empty.
 */
#include "rinex_page_enabling.h"

#include "tranzo_ids.h"

namespace {
struct OutputPair {
    int edit, button;
};
const OutputPair kB = {IDC_RINEX_B_EDIT, IDC_RINEX_B_BUTTON};
const OutputPair kE = {IDC_RINEX_E_EDIT, IDC_RINEX_E_BUTTON};
const OutputPair kS = {IDC_RINEX_S_EDIT, IDC_RINEX_S_BUTTON};
const int kInputEdits[] = {IDC_RINEX_OBS_EDIT, IDC_RINEX_NAV_EDIT, IDC_RINEX_NAVG_EDIT, IDC_RINEX_MET_EDIT};
const int kFileButtons[] = {IDC_RINEX_OBS_BUTTON, IDC_RINEX_NAV_BUTTON, IDC_RINEX_NAVG_BUTTON,
                            IDC_RINEX_MET_BUTTON, IDC_RINEX_B_BUTTON,   IDC_RINEX_E_BUTTON,
                            IDC_RINEX_S_BUTTON};

void Switch(ControlStates& states, const OutputPair& pair, bool on) {
    states.push_back({pair.edit, on});
    states.push_back({pair.button, on});
}
}  // namespace

// The five check boxes are not in the list, so an empty scan does not lock the options.
ControlStates RinexDisabledControls() {
    ControlStates states;
    for (int id : kFileButtons) states.push_back({id, false});
    for (int id : kInputEdits) states.push_back({id, false});
    for (int id : {IDC_RINEX_B_EDIT, IDC_RINEX_E_EDIT, IDC_RINEX_S_EDIT, IDC_RINEX_CONVERT, IDC_RINEX_FILE_LIST})
        states.push_back({id, false});
    return states;
}

ControlStates RinexEnabledControls(const RinexPageOptions& o, bool convertAllowed) {
    ControlStates states;
    // The B, E and S buttons come on whatever the create boxes say; only their fields depend on
    // those boxes.
    for (int id : kFileButtons) states.push_back({id, true});
    states.push_back({IDC_RINEX_FILE_LIST, true});
    if (convertAllowed) states.push_back({IDC_RINEX_CONVERT, true});
    // One system is enough for B and E. The S field does not depend on it.
    const bool system = o.useGps || o.useGlonass;
    if (o.makeB && system) states.push_back({IDC_RINEX_B_EDIT, true});
    if (o.makeE && system) states.push_back({IDC_RINEX_E_EDIT, true});
    if (o.makeS) states.push_back({IDC_RINEX_S_EDIT, true});
    for (int id : kInputEdits) states.push_back({id, true});
    return states;
}

ControlStates RinexCheckBoxClicked(int checkBoxId, const RinexPageOptions& o, bool listHasLines) {
    ControlStates states;
    const bool system = o.useGps || o.useGlonass;
    switch (checkBoxId) {
    case IDC_RINEX_MAKE_B:
    case IDC_RINEX_MAKE_E: {
        const OutputPair& pair = checkBoxId == IDC_RINEX_MAKE_B ? kB : kE;
        const bool made = checkBoxId == IDC_RINEX_MAKE_B ? o.makeB : o.makeE;
        // Switching off needs no lines in the list, while switching on needs both lines and a
        // system in use.
        if (!made) Switch(states, pair, false);
        else if (listHasLines && system) Switch(states, pair, true);
        break;
    }
    case IDC_RINEX_MAKE_S:
        if (!o.makeS) Switch(states, kS, false);
        else if (listHasLines) Switch(states, kS, true);
        break;
    case IDC_RINEX_USE_GPS:
    case IDC_RINEX_USE_GLONASS: {
        // Unticking GPS while GLONASS stays ticked changes nothing, as B and E still have a
        // source. Ticking GPS with lines listed, makeB set and makeE clear turns on only the B
        // field and button.
        const bool on = checkBoxId == IDC_RINEX_USE_GPS ? o.useGps : o.useGlonass;
        if (!system) {
            Switch(states, kB, false);
            Switch(states, kE, false);
        } else if (on && listHasLines) {
            if (o.makeB) Switch(states, kB, true);
            if (o.makeE) Switch(states, kE, true);
        }
        break;
    }
    default:
        break;
    }
    return states;
}
