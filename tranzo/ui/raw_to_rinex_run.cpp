// The raw-to-RINEX conversion run that Convert starts: a status window of
// its own, a snapshot of the page taken here on the GUI thread, and one job
// per set on a conversion thread (raw_conversion_thread.h). Convert stays
// off until that status window is closed; the sheet refuses to close while
// a run is unfinished.
#include "afx_app.h"
#include "conversion_status_dialog.h"
#include "raw_to_rinex_page.h"
#include "tranzo_app.h"
#include "tranzo_ids.h"

void CMyPropertyPage1::RunConversion() {
    ReadOptions(jobs);
    StartRun(kStatusRawToRinex, [input = TakeRunSnapshot()](RawRunStatus& status, const RawRunJobs& runJobs) {
        RunRawToRinex(input, status, runJobs);
    });
}

RawRunInput CMyPropertyPage1::TakeRunSnapshot() const {
    RawRunInput input;
    input.options.overwriteMode = jobs.overwriteMode;
    input.options.useGps = jobs.useGps;
    input.options.useGlonass = jobs.useGlonass;
    input.options.makeObs = jobs.makeObs;
    input.options.makeNav = jobs.makeNav;
    input.options.makeGlonassNav = jobs.makeGlonassNav;
    input.options.makeMet = jobs.makeMet;

    std::vector<int> selected;
    for (int line = 0; line < list_.GetCount(); ++line)
        if (list_.GetSel(line) > 0) selected.push_back(line);
    for (int index : SetIndexesToConvert(selected, CaretLine())) {
        if (!ValidSet(index) || static_cast<size_t>(index) >= jobs.headerData.size()) continue;
        const BvnRinFilesData& files = jobs.fileSets[static_cast<size_t>(index)];
        RawRunSet set;
        set.bFile = files.bFile;
        set.eFile = files.eFile;
        set.sFile = files.sFile;
        set.ionFile = files.ionFile;
        set.obsFile = files.obsFile;
        set.navFile = files.navFile;
        set.glonassNavFile = files.glonassNavFile;
        set.metFile = files.metFile;
        set.headerData = jobs.headerData[static_cast<size_t>(index)];
        input.sets.push_back(std::move(set));
    }

    if (const auto* app = dynamic_cast<const CTRANZOApp*>(AfxGetApp())) input.logPath = app->GetLogPath();
    input.texts = LoadRawRunTexts();
    return input;
}
