#pragma once
// What the main sheet's pages share: their directory pairs, the status
// windows and runs of their Convert button, the log lock, field texts,
// enabling, free space, the sheet's About button and the help request.
// Each page's file sets, options and runs come in its own files.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "afx_controls.h"
#include "afx_propsheet.h"
#include "afx_sync.h"
#include "field_notes.h"
#include "raw_conversion_thread.h"
#include "raw_page_enabling.h"

class PRocessCDialog;

// Posted by a page to its sheet when one of its conversion runs has ended.
constexpr UINT WM_PAGE_RUN_ENDED = WM_APP + 2;

// What every page of the sheet shares: its two directories and whether a
// conversion of the page is unfinished (the sheet refuses to close then).
class ConversionPage : public CPropertyPage {
public:
    ConversionPage(UINT templateId, UINT helpContext, const char* inputDirectory, const char* outputDirectory);
    // Waits for the page's conversion threads, then deletes its status windows.
    ~ConversionPage() override;

    // Set by the page while a conversion thread of its own still runs.
    bool runUnfinished = false;
    std::vector<PRocessCDialog*> statusDialogs;  // the page's open status windows (owned)
    CSemaphore logLock;                          // one log append at a time

    // A status window of the page closed: delete it, Convert on again.
    LRESULT OnStatusClosed(PRocessCDialog* dialog);
    // Presses Cancel All in every status window of the page, as the user
    // would: each run stops after its current set's job has ended.
    void CancelAllRuns();
    // Free space of the drive of `path` (null: of the output label).
    virtual void ShowFreeSpace(const char* /*path*/) {}

protected:
    // The conversion pages' Convert button.
    static constexpr int kConvertButton = 1;
    // The overwrite box's entry selected at first: prompting.
    static constexpr int kPromptForOverwrite = 1;

    // Commands go to OnPageCommand, the list's item comparisons to
    // FileList; the status window's and the run's messages are handled here.
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // A command of control `id` with notification `code`: TRUE when handled.
    virtual BOOL OnPageCommand(int /*id*/, int /*code*/) { return FALSE; }
    // The page's sorted file list, if it has one.
    virtual CListBox* FileList() { return nullptr; }
    // Opens a status window of `kind` (StatusDialogKind), turns Convert off
    // until it closes and runs `body` on a conversion thread of its own.
    void StartRun(int kind, RawConversionRun::Body body);
    // A run has ended: free space shown again, the run freed.
    LRESULT OnRunEnded(RawConversionRun* run);

    // The text of control `id` / sets it.
    std::string FieldText(int id) const;
    void SetFieldText(int id, const std::string& text);
    // Enables or disables the controls named.
    void ApplyStates(const ControlStates& states);
    // The caret line of list box `listId`.
    int CaretLineOf(int listId) const;
    // Free space of the drive of `path` (null: of label `outputLabel`) into
    // the caption `labelId` and value `valueId`.
    void ShowFreeSpaceIn(const char* path, int outputLabel, int labelId, int valueId);
    // A directory label's text as a scan takes it: at most `bytes` - 1
    // bytes, ending in a backslash.
    static std::string ScanDirectory(const std::string& label, size_t bytes);

    // Binds the page's file list to control `listId` and asks its item
    // height again: the list asked while it was created, before the binding.
    void BindFileList(CListBox& list, int listId);
    // Fills combo box `typeId` with `typeEntries` (the first selected) and
    // `overwriteId` with `overwriteEntries` (prompting selected); returns
    // the type box.
    CComboBox* FillTypeAndOverwrite(int typeId, const std::vector<std::string>& typeEntries, int overwriteId,
                                    const std::vector<const char*>& overwriteEntries);
    // Type box entries: each string pair's texts joined (name, then pattern).
    static std::vector<std::string> JoinedTypeTexts(const std::vector<std::pair<UINT, UINT>>& ids);

    // Shows the directories in upper case in the two labels.
    void ShowDirectories(int inputLabel, const CString& input, int outputLabel, const CString& output);
    // The sheet's About button: the About box, and nothing applied.
    BOOL OnApply() override;
    // Help on `context`, or on the page's own context when it is 0.
    BOOL OnCommandHelp(LPARAM context) override;

    CString initialInput_;
    CString initialOutput_;
    // A file chosen or typed for `editId` that the library's check refused:
    // the warning beep, and, once the focus change is over, the field says
    // which kind of file (`kind`, a string number) it takes.
    void RefuseFile(int editId, int kind, const std::string& path);

private:
    UINT helpContext_;
    FieldNotes fieldNotes_;
    // Runs whose conversion thread may still be going; last, so they end
    // before the log lock and the status windows go.
    std::vector<std::unique_ptr<RawConversionRun>> runs_;
};

// Raw files to RINEX (CMyPropertyPage1, slots 0 and 1): raw_to_rinex_page.h.
// RINEX files to raw files (CMyPropertyPage2, slots 2 and 3): rinex_to_raw_page.h.
// Handheld formats (CMyPropertyPage3 and 4, slots 4/5 and 6/7, never shown):
// handheld_to_rinex_page.h, rinex_to_handheld_page.h.
