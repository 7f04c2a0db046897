#pragma once
// The planning engine's host inside the program: the MDI client's time
// interval, texts from the application's resource chain (language library
// first), message boxes through the message-box seam, the quiet error
// mode and the hidden-file attribute.
#include <string>

#include "planner_host.h"

namespace vezlo {

class Win32PlannerHost : public PlannerHost {
public:
    // Installs itself as the engine's host for its lifetime.
    Win32PlannerHost();
    ~Win32PlannerHost() override;
    Win32PlannerHost(const Win32PlannerHost&) = delete;
    Win32PlannerHost& operator=(const Win32PlannerHost&) = delete;

    const TimeInterval* CurrentTimeInterval() override;
    const char* ResourceText(int id) override;
    int ShowMessage(const char* text, const char* caption, unsigned boxType) override;
    unsigned QuietFileErrorMode() override;
    void RestoreFileErrorMode(unsigned previousMode) override;
    int IsHiddenFile(const char* path) override;

private:
    std::string text_;
};

}  // namespace vezlo
