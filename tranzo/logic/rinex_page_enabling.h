#pragma once
// Which controls of the RINEX-to-raw page are enabled: after a scan with
// or without lines, and when one of the five check boxes is clicked. Each
// rule gives the (control id, enabled) changes; others keep their state.
#include "raw_page_enabling.h"

// The five check boxes (true = ticked).
struct RinexPageOptions {
    bool useGps = true;
    bool useGlonass = true;
    bool makeB = true;
    bool makeE = true;
    bool makeS = true;
};

// Empty list: the seven file buttons, Convert, the seven fields and the list off.
ControlStates RinexDisabledControls();
// Lines listed: buttons, list and input fields on; B and E by their create
// box and a system in use, S by its create box; Convert when `convertAllowed`.
ControlStates RinexEnabledControls(const RinexPageOptions& options, bool convertAllowed);
// Check box `checkBoxId` was clicked and the boxes now read `options`.
ControlStates RinexCheckBoxClicked(int checkBoxId, const RinexPageOptions& options, bool listHasLines);
