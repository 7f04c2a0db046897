#pragma once
// CMyPropertyPage1, the sheet's "Bravont to Rinex" page: scans the input
// directory for raw files of the chosen type, makes one file set per listed
// file (B-, E-, S- and Ion-file of one session and the four RINEX outputs
// named after it), shows the set on the caret line in eight name fields,
// and keeps the options, the output directory and each set's header data
// for the conversion run that Convert starts.
//
// The name fields are the working copy of the set at jobs.currentSet: they
// are written back into it when another line is selected, before the output
// directory changes, and at Convert.
#include <memory>
#include <string>
#include <vector>

#include "afx_controls.h"
#include "afx_sync.h"
#include "conversion_pages.h"
#include "file_set_list_box.h"
#include "raw_conversion_thread.h"
#include "raw_file_sets.h"
#include "raw_page_enabling.h"
#include "raw_set_edits.h"

class PRocessCDialog;

class CMyPropertyPage1 : public ConversionPage, public RawFileSetOwner {
public:
    CMyPropertyPage1(const char* inputDirectory = "", const char* outputDirectory = "");

    CString savedInputDir;   // the directories as chosen; read back at exit
    CString savedOutputDir;
    CString typeText;        // text of the chosen file-type entry
    BvnRinJobs jobs;

    const BvnRinFilesData* RawFileSetAt(int index) const override;

    // Lists the input directory's files of `type` (a type-box text) and
    // makes their sets with fresh header data.
    void ScanInputDirectory(const CString& type);
    // The set of list line `line`, with the saved directories.
    BvnRinFilesData BuildSet(const CString& line) const;
    // The name fields into `set` / `set` into the name fields.
    void StoreSet(BvnRinFilesData& set) const;
    void ShowSet(const BvnRinFilesData& set);
    // List selection change: the fields follow the caret line.
    void SelectSet();
    // A chosen or typed name; 1 accepted, 0 rejected.
    int ChooseBfile(const std::string& path);
    int ChooseEfile(const std::string& path);
    int ChooseSfile(const std::string& path);
    int ChooseObsName(const std::string& path);
    // The overwrite index and the six check boxes into `target`.
    void ReadOptions(BvnRinJobs& target) const;
    void EnableControls();
    void DisableControls();
    void ClearInputEdits();
    void ClearOutputEdits();
    // Free space of the drive of `path` (null: of the output label).
    void ShowFreeSpace(const char* path) override;
    // "Additional info": the header-data sheet on the current set's record.
    void OnAdditionalInfo();

protected:
    BOOL OnInitDialog() override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnPageCommand(int id, int code) override;
    FileSetListBox* FileList() override { return &list_; }
    // Convert: the fields into the current set, then the run.
    void OnConvert();
    // The conversion run over the selected sets (raw_to_rinex_run.cpp):
    // status window, snapshot, conversion thread.
    void RunConversion();
    // The sets to convert, the options and the texts, taken here on the GUI
    // thread so that later changes never reach the run.
    RawRunInput TakeRunSnapshot() const;

private:
    void OnFileButton(int buttonId);
    void OnInputDirectory();
    void OnOutputDirectory();
    void OnSameDirectory();
    // Stores the caret set, moves every set's outputs from `oldDir` to
    // `newDir` and shows the caret set again.
    void RebaseAllOutputs(const std::string& newDir, const std::string& oldDir);
    void OnTypeChosen();
    void OnTypeLostFocus();
    void OnListDoubleClick();
    void OnNameFieldFocus(int editId, bool gained);

    BvnRinFilesData ReadFields() const;
    void WriteFields(const BvnRinFilesData& fields);
    DirectoryLabels Labels() const;
    RawPageOptions Options() const;
    int CaretLine() const;
    bool ValidSet(int index) const { return index >= 0 && index < static_cast<int>(jobs.fileSets.size()); }

    CMyListBox1 list_;
    CBitmapButton convert_;
    RawFileChecks checks_;
    std::string rememberedB_, rememberedE_, rememberedS_, rememberedObs_;
};
