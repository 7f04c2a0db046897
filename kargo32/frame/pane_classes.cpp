#include "pane_classes.h"

#include "dir_view.h"
#include "downloader_app.h"

namespace {
PaneSettings* Settings(PaneSettings ProgramSettings::*pane) {
    static PaneSettings fallback;
    CDownloaderApp* app = DownloaderApp();
    return app ? &(app->settings.*pane) : &fallback;
}

template <PaneSettings ProgramSettings::*pane>
const CRuntimeClass* PaneClass() {
    static const CRuntimeClass record = {[]() -> CObject* { return new CDirView(Settings(pane)); }};
    return &record;
}
}  // namespace

MainFramePanes ProgramPanes() {
    MainFramePanes panes;
    panes.right = PaneClass<&ProgramSettings::pcPane>();
    panes.receiver = PaneClass<&ProgramSettings::receiverPane>();
    panes.pcFolder = PaneClass<&ProgramSettings::pcLeftPane>();
    return panes;
}

bool IsPcPane(const CDirView* view) { return view != nullptr; }
