#pragma once
// The header-data sheet: a modal property sheet over copies of the three
// parts of one file set's RINEX header data (Obs, Nav and Met pages). The
// caller adds the pages in the order Obs, Nav, Met (DoModal adds them when
// the caller added none), runs the sheet and reads the parts back with the
// pages' GetData:
//   IDOK      "Sa&ve" pressed: every page that was shown saved its controls;
//   IDCANCEL  "&Cancel" or the close box; WasApplied() tells whether Apply
//             saved the pages before;
//   7         command 7 was sent to the sheet: the pages were applied.
// A page that was never shown keeps the copy it was constructed with.
#include <string>

#include "afx_controls.h"
#include "afx_propsheet.h"
#include "field_notes.h"
#include "header_data_record.h"

// What the three pages share: help on the page's own context (F1, the Help
// button) and context help on a right click from the page's table of
// (control id, help context) pairs ended by 0, 0.
class HeaderDataPage : public CPropertyPage {
protected:
    HeaderDataPage(UINT templateId, DWORD helpContext, const DWORD* contextHelpTable)
        : CPropertyPage(templateId), helpContext_(helpContext), contextHelpTable_(contextHelpTable) {}
    BOOL OnCommandHelp(LPARAM context) override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    bool filling_ = false;  // OnInitDialog's own texts mark nothing modified

private:
    DWORD helpContext_;
    const DWORD* contextHelpTable_;
};

class CMyPropertyPageObs : public HeaderDataPage {
public:
    explicit CMyPropertyPageObs(const ObsAdditionalData& data = ObsAdditionalData());
    const ObsAdditionalData& GetData() const { return data_; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    // Checks the number edits as leaving them does: a value taken to its
    // bound, now or when its field was left just before, is explained and
    // the sheet stays on the page.
    BOOL OnKillActive() override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // The leave-field check of a number edit: out of range takes the nearer
    // bound with a beep, and says what the field takes.
    void CheckNumberField(int id);

    FieldNotes notes_;
    ObsAdditionalData data_;
};

class CMyPropertyPageNav : public HeaderDataPage {
public:
    explicit CMyPropertyPageNav(const NavAdditionalData& data = NavAdditionalData());
    const NavAdditionalData& GetData() const { return data_; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    NavAdditionalData data_;
};

class CMyPropertyPageMet : public HeaderDataPage {
public:
    explicit CMyPropertyPageMet(const MetAdditionalData& data = MetAdditionalData());
    const MetAdditionalData& GetData() const { return data_; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // Opens the sample dialog on the selected line and replaces the line
    // when it ends with OK.
    void EditSelectedSample();
    void SetLine(int index, const std::string& line);
    // Pixels of the widest sample line.
    int WidestLine();

    MetAdditionalData data_;
    CListBox samples_;  // one line per sample
};

class CMyPropertySheet1 : public CPropertySheet {
public:
    // Copies the record's three parts into the pages. `caption` becomes the
    // title when not empty; else the sheet shows string 110 "EDIT DATE".
    CMyPropertySheet1(const dataObsNavMet& record, const char* caption, CWnd* parent = nullptr);

    INT_PTR DoModal() override;
    // 1 once the user pressed Apply, else 0.
    int WasApplied() const { return applied_; }

    CMyPropertyPageObs pageObs;
    CMyPropertyPageNav pageNav;
    CMyPropertyPageMet pageMet;

protected:
    BOOL OnInitDialog() override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    std::string caption_;
    int applied_ = 0;
};

// Runs the sheet over `record` with `caption` and its Obs, Nav and Met
// pages added in this order; the record's three parts are replaced by the
// pages' on return. The sheet's result; `*applied` its Apply flag.
INT_PTR EditHeaderData(dataObsNavMet& record, const char* caption, bool* applied);
