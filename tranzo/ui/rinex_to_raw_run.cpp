// The RINEX-to-raw conversion run that Convert starts: a status window of
// its own, a snapshot of the page taken here on the GUI thread, and one job
// per set on a conversion thread (raw_conversion_thread.h). Convert stays
// off until that status window is closed; the sheet refuses to close while
// a run is unfinished.
#include "afx_app.h"
#include "conversion_status_dialog.h"
#include "rinex_to_raw_page.h"
#include "tranzo_app.h"
#include "tranzo_ids.h"

void CMyPropertyPage2::DoConversion() {
    ReadOptions(jobs.options);
    StartRun(kStatusRinexToRaw, [input = TakeRunSnapshot()](RawRunStatus& status, const RawRunJobs& runJobs) {
        RunRinexToRaw(input, status, runJobs);
    });
}

RinexRunInput CMyPropertyPage2::TakeRunSnapshot() const {
    RinexRunInput input;
    input.options = jobs.options;
    std::vector<int> selected;
    for (int line = 0; line < list_.GetCount(); ++line)
        if (list_.GetSel(line) > 0) selected.push_back(line);
    for (int index : SetIndexesToConvert(selected, CaretLine()))
        if (ValidSet(index)) input.sets.push_back(jobs.sets[static_cast<size_t>(index)]);
    if (const auto* app = dynamic_cast<const CTRANZOApp*>(AfxGetApp())) input.logPath = app->GetLogPath();
    input.texts = LoadRunTexts(kRinexRunTextIds, kRinexRunTextCount);
    return input;
}
