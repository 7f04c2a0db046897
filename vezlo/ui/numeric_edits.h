#pragma once
// The planner's small shared controls:
//   myTEdit       an edit for a whole number in [min, max], a multiple of
//                 step;
//   myTEditFloat  the same for a decimal number;
//   myTControl    a dialog control that only reports losing the focus;
//   TButtonMy     a push button that keeps the default-button look when
//                 it is owner-drawn.
// The edits check their entry when the keyboard focus leaves them for
// another window of this program: an invalid entry beeps (MB_ICONWARNING,
// through the beep seam) and is corrected in place, then the parent is
// posted "CM_REDROW_AND_PAR" (myTEditFloat: "CM_REDROW_AND_PAR_FLOAT") with
// wParam = the window getting the focus and lParam 0. Focus that goes to
// another program checks and posts nothing. A corrected entry is then
// explained without a message box: a balloon note at the field says what
// it takes and the focus goes back to the field; it comes once the focus
// change is over, and not when the focus went to a Cancel button. OK of
// the dialog (CanClose) checks the same way and keeps the dialog open on a
// corrected entry.
#include <windows.h>

#include <cstdint>
#include <string>

#include "owl_controls.h"
#include "window_object.h"

namespace vezlo {

// The window or dialog of this program's class library that `window` is or
// belongs to (walking up through parents and owners), or null: null for
// windows of other programs and for plain system windows of no object.
wincore::WindowObject* ProgramWindowOf(HWND window);

// "Please enter a whole number from `min` to `max`."
std::string WholeNumbersAllowed(long min, long max);

class myTEdit : public owl::TEdit {
public:
    // Bound to the dialog control `resourceId`; the owner sets max, min
    // and step and attaches its validator.
    myTEdit(owl::TDialog* dialog, int resourceId, int textLimit);

    virtual void EvKillFocus(HWND gettingFocus);
    // The trimmed text is a whole decimal number, min <= value <= max, and
    // a multiple of step (step 0: any).
    virtual bool IsValid();
    // IsValid, and Correct when it is not (command 133).
    virtual void CheckAndCorrect();
    // Clamps the value of the text into [min, max], cuts it to a multiple
    // of step toward zero, writes it back and repaints.
    virtual void Correct();

    // An invalid entry at OK: beep, corrected, explained; false.
    bool CanClose() override;
    // What the field takes, in words: the whole numbers from min to max.
    std::string AllowedText() const;

    int32_t max = 0;
    int32_t min = 0;
    int32_t step = 0;

    static const owl::TResponseTableBase& Table();

protected:
    const owl::TResponseTableBase* ResponseTable() const override { return &Table(); }

private:
    LRESULT OnKillFocus(WPARAM wParam, LPARAM lParam);
    LRESULT EvShowAllowed(WPARAM wParam, LPARAM lParam);

    bool notePending_ = false;  // a correction on leaving not yet explained
};

class myTEditFloat : public owl::TEdit {
public:
    myTEditFloat(owl::TDialog* dialog, int resourceId, int textLimit);

    virtual void EvKillFocus(HWND gettingFocus);
    // The trimmed text is a decimal number, min <= value <= max, and its
    // fraction a whole multiple of step (step 0: any).
    virtual bool IsValid();
    // IsValid, and Correct when it is not (command 134).
    virtual void CheckAndCorrect();
    // Clamps into [min, max], cuts the fraction toward zero to a multiple
    // of step and writes the value in the stream library's default format
    // (six significant digits: 12, 5.5, -3.5).
    virtual void Correct();

    // An invalid entry at OK: beep, corrected, explained; false.
    bool CanClose() override;
    // What the field takes, in words: the numbers from min to max in steps
    // of step.
    std::string AllowedText() const;

    float max = 0.0f;
    float min = 0.0f;
    float step = 0.0f;

    static const owl::TResponseTableBase& Table();

protected:
    const owl::TResponseTableBase* ResponseTable() const override { return &Table(); }

private:
    LRESULT OnKillFocus(WPARAM wParam, LPARAM lParam);
    LRESULT EvShowAllowed(WPARAM wParam, LPARAM lParam);

    bool notePending_ = false;  // a correction on leaving not yet explained
};

class myTControl : public owl::TControl {
public:
    myTControl(owl::TDialog* dialog, int resourceId);

    static const owl::TResponseTableBase& Table();

protected:
    const owl::TResponseTableBase* ResponseTable() const override { return &Table(); }

private:
    LRESULT OnKillFocus(WPARAM wParam, LPARAM lParam);
};

class TButtonMy : public owl::TControl {
public:
    // A button of the program's own: BS_DEFPUSHBUTTON when isDefault, else
    // BS_PUSHBUTTON.
    TButtonMy(owl::TWindow* parent, int id, const char* text, int x, int y, int w, int h, bool isDefault);
    // Bound to a dialog's button; takes no part in data transfer.
    TButtonMy(owl::TDialog* dialog, int resourceId);

    bool isDefaultButton = false;
    bool isCurrentDefault = false;

    static const owl::TResponseTableBase& Table();

protected:
    const char* ClassName() const override { return "button"; }
    const owl::TResponseTableBase* ResponseTable() const override { return &Table(); }

private:
    bool IsOwnerDrawn() const;
    LRESULT EvGetDlgCode(WPARAM wParam, LPARAM lParam);
    LRESULT EvSetStyle(WPARAM wParam, LPARAM lParam);
};

}  // namespace vezlo
