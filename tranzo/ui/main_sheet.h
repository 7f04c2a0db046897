#pragma once
// The converter's only top-level window: a modal property sheet with the
// RINEX-to-raw page first and the raw-to-RINEX page second. Its OK button is
// hidden (Enter does nothing), Cancel reads Exit, Apply reads About, and it
// can be minimized. While a page's conversion is unfinished it refuses to
// close (Exit, Escape, close box) with a beep.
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

protected:
    BOOL OnInitDialog() override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // The OK command: nothing happens.
    virtual void OnOK() {}

private:
    void PaintMinimized();

    CMyPropertyPage1 page1_;
    CMyPropertyPage2 page2_;
    CMyPropertyPage3 page3_;
    CMyPropertyPage4 page4_;
    HICON icon_ = nullptr;
};
