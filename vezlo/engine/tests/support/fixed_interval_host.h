#pragma once
// A planner host for tests: holds the current time interval and is
// installed for the lifetime of the object.
#include "planner_host.h"
#include "time_interval.h"

class FixedIntervalHost : public vezlo::PlannerHost {
public:
    FixedIntervalHost() { vezlo::SetPlannerHost(this); }
    ~FixedIntervalHost() override { vezlo::SetPlannerHost(nullptr); }
    FixedIntervalHost(const FixedIntervalHost&) = delete;
    FixedIntervalHost& operator=(const FixedIntervalHost&) = delete;

    // hours 0..24 and minutes of the local window on day.month.year.
    void SetInterval(int beginHour, int beginMinute, int endHour, int endMinute, int day, int month, int year) {
        interval.Set(beginHour, beginMinute, endHour, endMinute, day, month, year);
        hasInterval = true;
    }

    const vezlo::TimeInterval* CurrentTimeInterval() override { return hasInterval ? &interval : nullptr; }
    const char* ResourceText(int) override { return ""; }
    int ShowMessage(const char*, const char*, unsigned) override { return 0; }
    unsigned QuietFileErrorMode() override { return 0; }
    void RestoreFileErrorMode(unsigned) override {}

    vezlo::TimeInterval interval;
    bool hasInterval = false;
};
