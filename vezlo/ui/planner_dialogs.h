#pragma once
// The dialogs and the time bar that the MDI client opens, behind one seam:
// the program installs its dialogs, tests install answers. The splash, About,
// Options, Satellite Configuration and the Obstruction Editor run the real
// dialogs unless replaced; until any other dialog is installed its command
// shows nothing and ends as cancelled.
#include <windows.h>

#include <string>

#include "a_list.h"
#include "almanac_stamp.h"
#include "obstruction.h"
#include "option_buffers.h"

namespace owl {
class TWindow;
}
namespace wincore {
class WindowObject;
}

namespace vezlo {

struct TimeInterval;

class PlannerDialogs {
public:
    virtual ~PlannerDialogs() = default;
    // The splash window, modal, closing itself.
    virtual void RunSplash(HWND parent);
    virtual INT_PTR RunAbout(HWND parent);
    // OK transfers the controls into `options`; Cancel leaves it as it was.
    virtual INT_PTR RunOptions(HWND parent, OptionsBuffer& options);
    // The configuration dialog on the client's buffer and almanac stamp.
    virtual INT_PTR RunSatelliteConfiguration(HWND parent, BufferForConfiguration& buffer, AlmanacFileStamp& stamp);
    // The Site Editor on the open site list.
    virtual INT_PTR RunSites(HWND parent) { return IDCANCEL; }
    // The Obstruction Editor on a copy of the current site's outlines; OK
    // leaves the edited outlines in `outlines`.
    virtual INT_PTR RunObstructions(HWND parent, AList<Obstruction>& outlines);
    // The time control bar (a popup window the client places and closes
    // with WM_CLOSE; not owned by the client), or null.
    virtual wincore::WindowObject* CreateTimeBar(owl::TWindow& client, TimeInterval& interval) { return nullptr; }
};

// The installed dialogs (never null; a set that shows nothing until the
// program installs its own).
PlannerDialogs& CurrentPlannerDialogs();
// Installs `dialogs` (not owned; null: the empty set again).
void SetPlannerDialogs(PlannerDialogs* dialogs);

}  // namespace vezlo
