/*
 * Fetches strings from the resource chain and sends them to the main frame's status bar, doing
 * nothing while no main window exists.
 */
#include "program_texts.h"

#include <cstdio>

#include "afx_app.h"
#include "afx_command.h"
#include "afx_wnd.h"
#include "program_messages.h"

std::string ProgramString(UINT id) { return AfxGetResources().String(id); }

std::string ProgramStringWith(UINT id, const std::string& argument) {
    std::string text = ProgramString(id);
    size_t at = text.find("%s");
    // Only the first "%s" is replaced; a text without one comes back unchanged.
    if (at != std::string::npos) text.replace(at, 2, argument);
    return text;
}

bool MainWindowExists() {
    CWnd* main = AfxGetMainWnd();
    return main && IsWindow(main->GetSafeHwnd());
}

void ShowStatusText(const char* text) {
    // SendMessage returns after the frame has handled the text, so a caller's temporary buffer
    // lasts long enough.
    if (MainWindowExists()) AfxGetMainWnd()->SendMessage(StatusTextMessage, 0, reinterpret_cast<LPARAM>(text));
}

void ShowStatusId(UINT id) {
    if (MainWindowExists()) AfxGetMainWnd()->SendMessage(StatusTextMessage, id, 0);
}

void ShowStatusString(UINT id) {
    if (id != AFX_IDS_IDLEMESSAGE) {
        ShowStatusText(ProgramString(id).c_str());
        return;
    }
    ShowStatusId(id);
}

void ShowStatusNumber(UINT id, int number) {
    char text[512];
    // A longer result is cut to 511 characters.
    std::snprintf(text, sizeof text, ProgramString(id).c_str(), number);
    ShowStatusText(text);
}
