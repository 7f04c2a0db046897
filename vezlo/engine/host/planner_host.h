#pragma once
// The seam between the planning engine and the program around it. The
// engine has no window code; what it needs from the user interface goes
// through one PlannerHost that the program installs at start:
//   - the current TimeInterval, held by the MDI client (TheMDIClient);
//   - string-table texts, looked up in the language library first;
//   - ownerless message boxes;
//   - the process error mode that keeps the system's critical-error and
//     open-file-error boxes away while the engine touches files;
//   - the hidden attribute of a file, which standard C++ cannot read.
// Until a host is installed the engine runs with a quiet one: no interval,
// empty texts, no boxes (answer 0) and no error-mode change.

namespace vezlo {

struct TimeInterval;

class PlannerHost {
public:
    virtual ~PlannerHost() = default;

    // The MDI client's current interval, or null when there is no client.
    virtual const TimeInterval* CurrentTimeInterval() = 0;
    // String-table text `id`; never null (empty when unknown). The text may
    // live in a buffer that the next call overwrites.
    virtual const char* ResourceText(int id) = 0;
    // An ownerless message box with the given box type bits; the answer's
    // button id.
    virtual int ShowMessage(const char* text, const char* caption, unsigned boxType) = 0;
    // Switches the system's critical-error and open-file-error boxes off and
    // returns the previous mode for RestoreFileErrorMode.
    virtual unsigned QuietFileErrorMode() = 0;
    virtual void RestoreFileErrorMode(unsigned previousMode) = 0;
    // 1 when the file system marks the file hidden (the almanac scan skips
    // such files), else 0. Hosts without such a mark keep this answer.
    virtual int IsHiddenFile(const char* path) {
        (void)path;
        return 0;
    }
};

// Installs the host (not owned; null restores the quiet one).
void SetPlannerHost(PlannerHost* host);
// The installed host, never null.
PlannerHost& CurrentPlannerHost();

// The quiet error mode for the lifetime of the object.
class QuietFileErrorScope {
public:
    QuietFileErrorScope() : previous_(CurrentPlannerHost().QuietFileErrorMode()) {}
    ~QuietFileErrorScope() { CurrentPlannerHost().RestoreFileErrorMode(previous_); }
    QuietFileErrorScope(const QuietFileErrorScope&) = delete;
    QuietFileErrorScope& operator=(const QuietFileErrorScope&) = delete;

private:
    unsigned previous_;
};

}  // namespace vezlo
