#pragma once
// The download program's own window messages (the transport servers' are
// in transport_messages.h). 0x501 has two meanings, told apart by the
// window it goes to.
#include <windows.h>

// To the main frame, sent: the status bar's texts. wParam a string id for
// part 0; else lParam a text (const char*) for part 0; else (both 0) the
// connection parts are refreshed from the open link. Result 0.
constexpr UINT StatusTextMessage = 0x500;
// To the main frame, posted by the panes: the selection counts changed.
constexpr UINT SelectionStatusMessage = 0x501;
// To the progress dialog, posted or sent: wParam percent (0..100), lParam
// bytes. Result 0.
constexpr UINT ProgressUpdateMessage = 0x501;
// To a pane: open its drive/source list. Both parameters 0.
constexpr UINT SourceListDropMessage = 0x502;
// From the drive/source combo to its pane: wParam the chosen index, or -1.
constexpr UINT SourceChosenMessage = 0x503;
