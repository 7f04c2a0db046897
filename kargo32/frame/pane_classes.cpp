/*
 * Gives the frame one creation record per pane, each a template instance that ties a view class to
 * one member of the application's settings.
 */
#include "pane_classes.h"

#include "downloader_app.h"
#include "pc_dir_view.h"
#include "pc_folder_dir_view.h"
#include "receiver_dir_view.h"

namespace {
PaneSettings* Settings(PaneSettings ProgramSettings::*pane) {
    static PaneSettings fallback;
    CDownloaderApp* app = DownloaderApp();
    return app ? &(app->settings.*pane) : &fallback;
}

template <class View, PaneSettings ProgramSettings::*pane>
const CRuntimeClass* PaneClass() {
    // The settings are looked up when a view is created, not here, so a record may be requested
    // before the application exists.
    static const CRuntimeClass record = {[]() -> CObject* { return new View(Settings(pane)); }};
    return &record;
}
}  // namespace

MainFramePanes ProgramPanes() {
    MainFramePanes panes;
    panes.right = PaneClass<CPCDirView, &ProgramSettings::pcPane>();
    panes.receiver = PaneClass<CHHDirView, &ProgramSettings::receiverPane>();
    panes.pcFolder = PaneClass<CPCLDirView, &ProgramSettings::pcLeftPane>();
    return panes;
}

bool IsPcPane(const CDirView* view) { return dynamic_cast<const CPCDirView*>(view) != nullptr; }
