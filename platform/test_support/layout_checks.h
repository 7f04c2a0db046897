#pragma once
// Checks, for the tests, that laid-out windows show what they hold: a
// control's text fits its control in the font it is drawn with, and a
// window lies inside another. They report what does not, in words a
// failing test can print.
#include <windows.h>

#include <string>
#include <vector>

namespace wincore {

// The controls of `dialog` whose own text does not fit them in their font:
// push buttons, check and radio boxes, group boxes and text statics (with
// word wrap where the control wraps). Edit fields, lists, combo boxes and
// owner-drawn controls scroll or draw themselves and are not checked. Each
// entry names the control's id and text and the room it lacks.
std::vector<std::string> ClippedControlTexts(HWND dialog);

// The single-line edit fields of `dialog` whose text is wider than the
// room they show it in: a value the user would have to scroll to read.
// Each entry names the edit's id and text and the room it lacks.
std::vector<std::string> ClippedEditTexts(HWND dialog);

// The visible controls of `dialog` that reach over the frame lines of a
// visible group box instead of lying inside or outside them (a control
// drawn over a line breaks it); each entry names the control and the
// group box.
std::vector<std::string> ControlsAcrossGroupBoxes(HWND dialog);

// Every dialog template of `module`, created hidden without its program's
// code (a child template inside a hidden parent), checked as above; each
// entry begins with the template's number.
std::vector<std::string> ClippedTextsOfTemplates(HMODULE module);

// `inner` (screen coordinates) reaches outside `outer`: the parts outside,
// in words; empty when it lies inside.
std::string OutsideOf(const RECT& inner, const RECT& outer);

// The visible controls of `dialog` that reach outside `area` (screen
// coordinates: what a sheet shows of its page, say); each entry names the
// control and the parts outside.
std::vector<std::string> ControlsOutside(HWND dialog, const RECT& area);

}  // namespace wincore
