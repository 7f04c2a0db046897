#pragma once
// Saying what a field takes without a message box: a balloon pointing at
// the field, for a value that a dialog corrected or refused when the user
// left the field or pressed OK. The balloon does not wait for an answer;
// it goes when the user types into the field or moves the focus to another
// control of the field's window, when that window closes, or after a few
// seconds on screen. While the focus is in another window altogether (a
// message box, another program) it waits hidden. One note is shown at a
// time; a new one replaces it.
//
// Programs call ShowFieldNote; a test installs a FieldNoteRecorder that
// records each note (the balloon is still shown: nothing waits on it).
#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

namespace wincore {

// How long a note stays when nobody touches its field, milliseconds.
constexpr DWORD kFieldNoteShownMs = 6000;

// One note as a test sees it.
struct FieldNoteCall {
    HWND field;
    int controlId;
    std::string text;
};

// Gives `field` the keyboard focus (an edit's text selected, ready to be
// typed over) and shows `text` in a balloon at it a moment later, owned by
// the field's top-level window, for `shownMs` milliseconds on screen at
// most. Call it on the thread of the field, once the focus change that led
// to the correction is over. A field that is not shown gets the focus but
// no balloon.
void ShowFieldNote(HWND field, const std::string& text, DWORD shownMs = kFieldNoteShownMs);

// Records the notes shown while it lives.
class FieldNoteRecorder {
public:
    FieldNoteRecorder();
    ~FieldNoteRecorder();
    FieldNoteRecorder(const FieldNoteRecorder&) = delete;
    FieldNoteRecorder& operator=(const FieldNoteRecorder&) = delete;

    std::vector<FieldNoteCall> Calls() const;
    void Clear();
    void Add(const FieldNoteCall& call);

private:
    mutable std::mutex mutex_;
    std::vector<FieldNoteCall> calls_;
};

}  // namespace wincore
