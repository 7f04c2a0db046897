#pragma once
// The planner application started in the test process: a scratch program
// folder with a settings file and an almanac, a site list ready to open
// through the file-dialog seam, message boxes, balloon notes and help
// recorded, and a 1024 x 768 screen. The frame stays hidden (closing a shown
// window costs the display two seconds here).
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "field_note.h"
#include "message_box.h"
#include "planner_host_win32.h"
#include "seams.h"
#include "vz_app.h"

class PlannerApp {
public:
    // Changes the scratch folder (settings, almanacs) before the
    // application starts.
    using Prepare = std::function<void(const std::string& folder)>;
    // withAlmanac false: the folder holds no almanac file.
    explicit PlannerApp(bool withAlmanac = true, const Prepare& prepare = nullptr);
    explicit PlannerApp(const Prepare& prepare) : PlannerApp(true, prepare) {}
    ~PlannerApp();

    // Runs everything waiting, then the idle enablers.
    void Pump();
    // Runs only the posted and sent messages, leaving paints pending.
    void PumpPosted();
    // Opens the scratch site list through Site List, Open.
    void OpenSiteList();
    // Sends a menu command to the frame, as a click would.
    void Command(int id);

    // A folder of this process in the temporary folder, with its trailing
    // backslash.
    static std::string ScratchFolder(const char* tag);

    std::string folder;
    std::string siteListPath;
    vezlo::Win32PlannerHost host;
    wincore::MessageBoxRecorder boxes{IDOK};
    wincore::FieldNoteRecorder notes;
    wincore::HelpRecorder help;
    std::unique_ptr<vezlo::VzApp> app;
    HWND frame = nullptr;
};

// The window's text (at most 255 characters).
std::string WindowText(HWND window);

struct AlmanacFileBuilder;
// Writes a settings file naming the almanac, the almanac and a one-site
// list ("quay.SPL").
void WritePlannerFolder(const std::string& folder, const AlmanacFileBuilder& almanac, const std::string& almanacName,
                        std::string* siteListPath);
