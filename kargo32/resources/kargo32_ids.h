#pragma once
// KARGO32's resource numbers: every control, string, menu, dialog and
// command id, with the documented numbers, sorted by number within a group.

// The main frame's resources (menu, accelerators, icon, title, tool bar).
#define IDR_MAINFRAME 128

// Commands.
#define ID_VIEW_BRIEF 32771
#define ID_VIEW_FULL 32772
#define ID_CONNECT_CABLE 32779
#define ID_DELETE 32783
#define ID_NEW_DIRECTORY 32784
#define ID_CHANGE_PANE 32785
#define ID_SELECT 32790
#define ID_COPY_TO 32797
#define ID_FREE_SPACE 32803
#define ID_MOVE_TO 32804
#define ID_SESSION_INFORMATION 32811
#define ID_CONNECT_IR 32822
#define ID_SWITCH_SOURCE 32832
#define ID_CONNECT_USB 32842

// Strings of the application core, the link and the output files.
#define IDS_CREATE_DISPATCH_FAILED 186
#define IDS_IR_PORT_NOT_OPENED 1040

#ifdef RC_INVOKED
// The framework's command ids, which the code takes from the class
// library's headers.
#define ID_CONTEXT_HELP 57669
#define ID_HELP 57670
#endif
