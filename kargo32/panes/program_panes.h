#pragma once
// The program's two panes, as the main frame made them (the application's
// leftPane and rightPane): the left pane is the data source (a receiver or
// a PC folder), the right pane the PC folder every download goes to. Copy
// and move always go to the other pane; a drag's block names its source
// pane by a token that only this running program gives out.
#include <windows.h>

#include <cstdint>

#include "drag_items.h"

class CDirView;

// Makes `pane` the application's pane on `side` (null forgets it); a right
// pane marks the main frame's panes as made.
void SetProgramPane(PaneSide side, CDirView* pane);
// The pane on `side`, or null (no application or no such pane yet).
CDirView* ProgramPane(PaneSide side);
// The side of `pane`; kNoPaneSide when it is none of the two.
PaneSide SideOfPane(const CDirView* pane);
// The pane on the other side of `pane`, or null.
CDirView* OtherPane(const CDirView* pane);
// A pane being destroyed: the application forgets it.
void ForgetProgramPane(const CDirView* pane);

// The token of `pane` for a block (0 when it is none of the two), and the
// pane a block's token names (null when the token is not this program's).
int32_t TokenOfPane(const CDirView* pane);
CDirView* PaneOfToken(int32_t token);

// The clipboard format "Tessel Items", registered with the system at the
// first call and kept for the program's run.
CLIPFORMAT ItemsClipboardFormat();
