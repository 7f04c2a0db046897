#pragma once
// Whole-system switches and the almanac-age warning of the planner's global
// module. They act on the program's one Calculator, which the caller passes.

namespace vezlo {

class Calculator;

constexpr int kAlmanacAgeLimitDays = 60;
constexpr int kAnswerYes = 6;  // the message box's Yes button id

// Disables (state 1) GPS satellites 1..32, or GLONASS satellites 33..56.
void DisableAllGps(Calculator& calculator);
void DisableAllGlonass(Calculator& calculator);

// Checks the loaded almanac against the date of the host's current time
// interval with a limit of 60 days. Within the limit (or without an
// interval): 6 (Yes) and nothing is shown. Otherwise an ownerless box with
// caption 2003 and text 2002 (too old) or 2020 (too far ahead), followed
// by 2017 "CONTINUE?" when the box type has a button choice other than OK
// alone (any of its low three bits), with the caller's box type; its answer.
int AlmanacAgeWarning(const Calculator& calculator, unsigned boxType);

}  // namespace vezlo
