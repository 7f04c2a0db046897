/*
 * Counts the program-wide busy state up and down, one Leave for each Enter, and turns an
 * operation's error id into a beep and a message box.
 */
#include "directory_source.h"

#include "afx_message_box.h"
#include "busy_counter.h"
#include "engine_error_text.h"
#include "program_texts.h"
#include "seams.h"

void DirectorySource::BeginBusy() { theBusyCounter.Enter(); }

void DirectorySource::EndBusy() { theBusyCounter.Leave(); }

void DirectorySource::ReportError(int id, const char* arg) {
    if (id == -1 || id == kSilentErrorId) return;
    std::string text;
    // 1000 has already returned above, so this branch takes engine codes only.
    if (id < 1001) {
        text = EngineErrorText(id);
    } else {
        text = arg ? ProgramStringWith(static_cast<UINT>(id), arg) : ProgramString(static_cast<UINT>(id));
    }
    wincore::Beep(MB_ICONEXCLAMATION);
    AfxMessageBox(text.c_str(), MB_OK | (id == kInformationErrorId ? MB_ICONINFORMATION : MB_ICONERROR));
}
