#pragma once
// CPropertySheet and CPropertyPage on comctl32's property sheet.
//
// A page's dialog is created by comctl32 when its tab is first shown
// (OnInitDialog runs then); a page never shown has no window. The sheet
// window itself is routed to the CPropertySheet object as soon as comctl32
// has set it up, and OnInitDialog of the sheet runs right after comctl32's
// own initialisation.
//
// Pages take the sheet's font (that of the system's property-sheet dialog),
// as the class library gives them: the system sizes the sheet from its
// pages' dialog units in the sheet's font, so a page laid out in another
// font would not fit it.
//
// Buttons of the sheet: IDOK, IDCANCEL, the Apply button (ID_APPLY_NOW;
// PSH_NOAPPLYNOW in m_psh leaves it out) and the Help button (IDHELP). The
// page being left, and the active page on OK or Apply, reads and checks its
// members (OnKillActive: UpdateData(TRUE)); a refused value keeps the sheet
// on that page with the focus on the refused control. OK and Apply then
// send each created page OnApply; a page that answers FALSE stops the step
// and keeps the sheet open. The Help button sends the sheet the help
// command (ID_HELP), which by default, as F1 does, sends the active page
// WM_COMMANDHELP with context 0.
#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <vector>

#include "afx_dialog.h"
#include "afx_dialog_template.h"

// The Apply button of a property sheet.
constexpr int ID_APPLY_NOW = 0x3021;

class CPropertyPage : public CDialog {
public:
    // Page on dialog template `templateId`; its tab text is the template's
    // caption, or string `captionId` when given.
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);

    // Marks the page changed (enables the sheet's Apply button) or not.
    void SetModified(BOOL changed = TRUE);

    // Filled for CreatePropertySheetPage; flags may be changed before the
    // page is added (PSP_HASHELP is set).
    PROPSHEETPAGEA m_psp = {};

protected:
    // Apply button: TRUE lets the sheet go on, FALSE keeps the sheet open on
    // this page. The default accepts.
    virtual BOOL OnApply() { return TRUE; }
    // The page becomes active / stops being active; FALSE refuses.
    virtual BOOL OnSetActive() { return TRUE; }
    // The default reads and checks the page's members.
    virtual BOOL OnKillActive() { return UpdateData(TRUE); }
    // Cancel or close: FALSE refuses.
    virtual BOOL OnQueryCancel() { return TRUE; }

    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    friend class CPropertySheet;
    HPROPSHEETPAGE CreatePage();
    CString caption_;
    CDialogTemplate template_;  // the page's template in the sheet's font
};

class CPropertySheet : public CWnd {
public:
    // Sheet with caption string `captionId` (or the text), starting on page
    // `selectPage`.
    explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    explicit CPropertySheet(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);

    // Pages in tab order; the sheet does not own them.
    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    CPropertyPage* GetPage(int index) const { return pages_[static_cast<size_t>(index)]; }
    // The active page, or null before the sheet has a window.
    CPropertyPage* GetActivePage() const;
    BOOL SetActivePage(int index);

    // Runs the sheet modally; returns IDOK when the sheet was closed by OK
    // or Apply, IDCANCEL otherwise, the result given to EndDialog, -1 when
    // it could not be created.
    virtual INT_PTR DoModal();
    // Ends the modal run with `result`, which DoModal returns: the sheet
    // closes as by its Cancel button (the pages get Cancel's notifications).
    void EndDialog(int result);

    // Header flags and fields; flags (PSH_HASHELP, ...) may be changed
    // before DoModal.
    PROPSHEETHEADERA m_psh = {};

protected:
    // After comctl32's own initialisation of the sheet window.
    virtual BOOL OnInitDialog() { return TRUE; }
    // WM_HELP and the Help command on the sheet go to the active page.
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    static int CALLBACK SheetCallback(HWND hwnd, UINT message, LPARAM lParam);
    CString caption_;
    std::vector<CPropertyPage*> pages_;
    bool ended_ = false;  // EndDialog was called during this run
    int endResult_ = 0;
};
