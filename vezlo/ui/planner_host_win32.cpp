/*
 * Gives the planning engine its Windows services: the object registers itself on construction,
 * withdraws on destruction, and in between forwards requests to the MDI client, the string
 * resources, the message box and Win32.
 */
#include "planner_host_win32.h"

#include <windows.h>

#include "message_box.h"
#include "owl_application.h"
#include "vz_mdi_client.h"

namespace vezlo {

Win32PlannerHost::Win32PlannerHost() { SetPlannerHost(this); }
Win32PlannerHost::~Win32PlannerHost() { SetPlannerHost(nullptr); }

const TimeInterval* Win32PlannerHost::CurrentTimeInterval() {
    return TheMDIClient ? TheMDIClient->GetTimeInterval() : nullptr;
}

const char* Win32PlannerHost::ResourceText(int id) {
    owl::TApplication* app = owl::TApplication::Current();
    // Keeping the text in text_ lets the returned pointer outlive this call; the next call
    // overwrites it.
    if (app) text_ = app->LoadString(static_cast<UINT>(id));
    else text_ = wincore::ResourceChain().String(static_cast<UINT>(id));
    return text_.c_str();
}

int Win32PlannerHost::ShowMessage(const char* text, const char* caption, unsigned boxType) {
    return wincore::MessageBoxSeam(nullptr, text, caption, boxType);
}

unsigned Win32PlannerHost::QuietFileErrorMode() { return SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX); }

void Win32PlannerHost::RestoreFileErrorMode(unsigned previousMode) { SetErrorMode(previousMode); }

int Win32PlannerHost::IsHiddenFile(const char* path) {
    // The failure value has all bits set and would pass the hidden test, so it is ruled out first.
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) ? 1 : 0;
}

}  // namespace vezlo
