#pragma once
// The converter's only top-level window: a modal property sheet with the
// RINEX-to-raw page first and the raw-to-RINEX page second. Its OK button is
// hidden (Enter does nothing), Cancel reads Exit, Apply reads About, and it
// can be minimized. Asked to close (Exit, Escape, close box) while a page's
// conversion is unfinished, it cancels every run as Cancel All does and
// closes once the last conversion thread has ended: until then the threads
// still use the pages' data.
#include "afx_propsheet.h"
#include "conversion_pages.h"
#include "handheld_to_rinex_page.h"
#include "rinex_to_handheld_page.h"
#include "raw_to_rinex_page.h"
#include "rinex_to_raw_page.h"
#include "converter_settings.h"

class CMyPropertySheet : public CPropertySheet {
public:
    // Pages constructed with their slot pairs; pages 2 and 1 added.
    explicit CMyPropertySheet(const ConverterSettings& settings);
    ~CMyPropertySheet() override;

    CMyPropertyPage1& RawToRinexPage() { return page1_; }
    CMyPropertyPage2& RinexToRawPage() { return page2_; }

    // True while either conversion page has an unfinished run.
    bool AnyRunUnfinished() const;
    // True once a close was asked for during a run: the sheet closes when
    // the runs have ended.
    bool ClosingAfterRuns() const { return closeAfterRuns_; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // The OK command: nothing happens.
    virtual void OnOK() {}

private:
    void PaintMinimized();
    // A close asked for: now, or, during a run, once the runs have ended.
    // True when the sheet may close now.
    bool MayCloseNow();

    CMyPropertyPage1 page1_;
    CMyPropertyPage2 page2_;
    CMyPropertyPage3 page3_;
    CMyPropertyPage4 page4_;
    HICON icon_ = nullptr;
    bool closeAfterRuns_ = false;
};
