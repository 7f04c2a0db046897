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
    auto* dialog = new PRocessCDialog(this);
    dialog->SetKind(kStatusRinexToRaw);
    statusDialogs.push_back(dialog);
    dialog->CreateModeless();
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_RINEX_CONVERT), FALSE);

    ReadOptions(jobs.options);
    auto body = [input = TakeRunSnapshot()](RawRunStatus& status, const RawRunJobs& runJobs) {
        RunRinexToRaw(input, status, runJobs);
    };
    runs_.push_back(std::make_unique<RawConversionRun>(body, dialog->GetSafeHwnd(), m_hWnd, &logLock));
    runUnfinished = true;
    runs_.back()->Start();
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

LRESULT CMyPropertyPage2::OnRunEnded(RawConversionRun* run) {
    ShowFreeSpace(nullptr);
    for (auto it = runs_.begin(); it != runs_.end(); ++it) {
        if (it->get() != run) continue;
        runs_.erase(it);  // waits for the thread's last step
        break;
    }
    runUnfinished = !runs_.empty();
    return 0;
}
