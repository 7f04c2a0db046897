#pragma once
// Telling the user what a field takes when the converter's dialogs refuse
// or correct an entry, without a message box: the focus back on the field
// with its text selected and a balloon note at it.
#include <windows.h>

#include <string>

#include "field_checks.h"

// The word on a number field that a dialog corrected when the user left it
// (EN_KILLFOCUS). It is shown once the focus change is over (giving the
// field the focus back while it loses it would fight the window taking
// it): the dialog posts itself kMessage through Post and answers it with
// ShowPending; OK calls ShowPending too, and stays open when it showed one.
class FieldNotes {
public:
    static constexpr UINT kMessage = WM_APP + 3;

    // After `correction` of field `fieldId` of `dialog`: when it was a value
    // out of range, its note waits (the first one, when several do).
    void Post(HWND dialog, int fieldId, const FieldCorrection& correction);
    // `text` waits as the note on field `fieldId` (unless one waits already).
    void Post(HWND dialog, int fieldId, const std::string& text);
    // Shows the note waiting, if any; true when one was shown.
    bool ShowPending(HWND dialog);

private:
    int fieldId_ = 0;
    std::string text_;
};

// The note on a file chosen or typed for a field that the conversion
// library's check refused: the kind of file the field takes (`kindTextId`,
// e.g. IDS_KIND_B_FILE, "a B-File") and the refused `path`.
std::string RefusedFileText(int kindTextId, const std::string& path);
