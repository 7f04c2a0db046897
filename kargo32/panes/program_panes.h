#pragma once
// The program's two panes as the main frame made them: the left pane (the
// data source: a receiver or a PC folder) and the right pane (the PC
// folder every download goes to). Copy and move always go to the other
// pane; a drag's block names its source pane by a token that only this
// running program gives out.
#include <windows.h>

#include <cstdint>

#include "drag_items.h"

class CDirView;

// Makes `pane` the program's pane on `side` (null forgets it). The main
// frame sets both when it creates a pane; a pane forgets itself when it is
// destroyed.
void SetProgramPane(PaneSide side, CDirView* pane);
// The pane on `side`, or null.
CDirView* ProgramPane(PaneSide side);
// The side of `pane`; kNoPaneSide when it is none of the two.
PaneSide SideOfPane(const CDirView* pane);
// The pane on the other side of `pane`, or null.
CDirView* OtherPane(const CDirView* pane);

// The token of `pane` for a block (0 when it is none of the two), and the
// pane a block's token names (null when the token is not this program's).
int32_t TokenOfPane(const CDirView* pane);
CDirView* PaneOfToken(int32_t token);

// The clipboard format "Tessel Items", registered with the system at the
// first call and kept for the program's run.
CLIPFORMAT ItemsClipboardFormat();
