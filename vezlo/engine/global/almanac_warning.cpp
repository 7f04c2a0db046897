/*
 * Switches whole satellite systems off in the calculator and asks the user whether to continue
 * when the almanac is too far from the planned date. AlmanacAgeWarning takes the interval and the
 * message box from the planner host and the verdict from the calculator, whose sign picks the
 * text.
 */
#include "almanac_warning.h"

#include "calculator.h"
#include "planner_host.h"
#include "resource_text.h"
#include "text_helpers.h"

#include <cstring>

namespace vezlo {

namespace {

constexpr unsigned kButtonChoiceBits = 0x7;  // OK alone is 0

}  // namespace

void DisableAllGps(Calculator& calculator) {
    for (int n = 1; n <= kGpsSatelliteCount; ++n) calculator.SetSatelliteState(n, 1);
}

void DisableAllGlonass(Calculator& calculator) {
    // Satellite numbers count from 1, so the first number is the index plus one.
    for (int n = kFirstGlonassIndex + 1; n <= kSatelliteCount; ++n) calculator.SetSatelliteState(n, 1);
}

int AlmanacAgeWarning(const Calculator& calculator, unsigned boxType) {
    PlannerHost& host = CurrentPlannerHost();
    const TimeInterval* interval = host.CurrentTimeInterval();
    if (interval == nullptr) return kAnswerYes;
    int age = calculator.CheckAlmanacAge(*interval, kAlmanacAgeLimitDays);
    if (age == 0) return kAnswerYes;

    // Room for two resource texts: the message is held to the first half, so the question still
    // has space after it.
    char text[2 * kResourceTextSize];
    BoundedCopy(text, LoadResourceText(age > 0 ? kTextAlmanacTooOld : kTextAlmanacTooFarAhead), kResourceTextSize);
    // A box type of 0x40 has no low bits set and shows the message alone; 0x44 adds the question.
    if ((boxType & kButtonChoiceBits) != 0) {
        size_t used = std::strlen(text);
        BoundedCopy(text + used, LoadResourceText(kTextContinue), static_cast<int>(sizeof text - used));
    }
    char caption[kResourceTextSize];
    BoundedCopy(caption, LoadResourceText(kTextInformation), kResourceTextSize);
    return host.ShowMessage(text, caption, boxType);
}

}  // namespace vezlo
