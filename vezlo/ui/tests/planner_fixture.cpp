#include "planner_fixture.h"

#include <cstdio>

#include "almanac_file_builder.h"
#include "change_flags.h"
#include "file_configuration.h"
#include "owl_file_dialog.h"
#include "path_helpers.h"
#include "site_list.h"
#include "splash_window.h"
#include "vezlo_ids.h"
#include "vz_mdi_client.h"

using namespace vezlo;

std::string WindowText(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string PlannerApp::ScratchFolder(const char* tag) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    char name[64];
    // The process id keeps test processes apart. Planners in one process share the folder, so
    // files left by an earlier test are still there.
    std::snprintf(name, sizeof name, "vezlo_%s_%lu\\", tag, GetCurrentProcessId());
    std::string folder = std::string(temp) + name;
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

void WritePlannerFolder(const std::string& folder, const AlmanacFileBuilder& builder, const std::string& almanacName,
                        std::string* siteListPath) {
    std::string almanac = folder + almanacName;
    builder.Write(almanac);
    {
        fileConfiguration settings((folder + "VEZLO.CFG").c_str());
        settings.SetDefaults();
        settings.SetValues(1, 0, 10, 0, 0, 1, 1, almanac.c_str(), 0);
    }
    project list;
    list.sites.Clear();
    list.sites.Append(SiteInfo(-33.5, 200.0, 20.0, "Quay", "test site", 10.0f));
    list.currentSite = 0;
    std::snprintf(list.currentSiteName, sizeof list.currentSiteName, "Quay");
    *siteListPath = folder + "quay.SPL";
    list.WriteSiteList(siteListPath->c_str());
}

PlannerApp::PlannerApp(bool withAlmanac, const Prepare& prepare) : folder(ScratchFolder("ui_test")) {
    // An almanac of July 2000: the start-up age check warns.
    WritePlannerFolder(folder, SpreadConstellation(), "alm00.184", &siteListPath);
    // The almanac is written in either case, so the settings keep naming a file that is gone.
    if (!withAlmanac) DeleteFileA((folder + "alm00.184").c_str());
    if (prepare) prepare(folder);
    SetProgramFilePath((folder + "VEZLO.EXE").c_str());
    SetScreenSizeSource([] { return SIZE{1024, 768}; });
    SetSplashRunner([](HWND) {});  // the real splash takes 1.5 s at every start
    ChangeFlags = 0;
    app.reset(new VzApp(GetModuleHandleA(nullptr), SW_HIDE));
    app->SetHelpFile(PathInProgramDir("VEZLO.HLP"));
    // If start-up fails, frame stays null, which the destructor allows for.
    if (app->StartUp()) frame = app->GetMainWindow()->GetHandle();
    Pump();
}

PlannerApp::~PlannerApp() {
    if (frame && IsWindow(frame)) DestroyWindow(frame);
    Pump();
    app.reset();
    delete TheProject;
    TheProject = nullptr;
    ChangeFlags = 0;
    owl::TOpenSaveDialog::SetRunner(nullptr);
    SetScreenSizeSource(nullptr);
    SetSplashRunner(nullptr);
}

void PlannerApp::Pump() {
    app->PumpWaitingMessages();
    app->IdleAction(0);
}

void PlannerApp::PumpPosted() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void PlannerApp::OpenSiteList() {
    std::string path = siteListPath;
    // The path is captured by value because the runner stays installed after this function
    // returns.
    owl::TOpenSaveDialog::SetRunner([path](HWND, owl::TOpenSaveDialog::TData& data, owl::TOpenSaveDialog::Kind) {
        data.fileName = path;
        return IDOK;
    });
    Command(CM_SITELIST_OPEN);
}

void PlannerApp::Command(int id) {
    SendMessageA(frame, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    Pump();
}
