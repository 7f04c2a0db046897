#pragma once
// CMyPropertyPage2, the sheet's "Rinex to Bravont" page: lists the RINEX
// files of the chosen type in the input directory, makes one file set per
// listed file (the file, its companion navigation and meteorological files
// of the same name, and the B-, E- and S-File to write, named from the
// conversion library's raw-name template), shows the set on the caret line
// in seven name fields and keeps the options and the output directory for
// the conversion run that Convert starts (rinex_to_raw_run.cpp).
//
// The name fields are the working copy of the set at jobs.currentIndex:
// they are written back into it when another line is selected, before the
// output directory changes, and at Convert.
#include <memory>
#include <string>
#include <vector>

#include "afx_controls.h"
#include "afx_sync.h"
#include "conversion_pages.h"
#include "file_set_list_box.h"
#include "raw_conversion_thread.h"
#include "rinex_conversion_run.h"
#include "rinex_file_sets.h"
#include "rinex_page_enabling.h"

class PRocessCDialog;

class CMyPropertyPage2 : public ConversionPage, public RinexFileSetOwner {
public:
    CMyPropertyPage2(const char* inputDirectory = "", const char* outputDirectory = "");

    CString inputDir;   // with a trailing backslash; read back at exit
    CString outputDir;
    CString typeText;   // text of the chosen file-type entry
    RinexToRawJobs jobs;

    bool RinexInputNamesAt(int index, std::string names[4]) const override;

    // Lists the input directory's files of `type` (a type-box text) and makes their sets.
    void ScanInputDirectory(const CString& type);
    void ShowSet(const RinBvnFilesData& set);
    void StoreSet(RinBvnFilesData& set) const;
    // The overwrite index and the five check boxes into `options`.
    void ReadOptions(RinexToRawOptions& options) const;
    // Moves `set`'s outputs from `oldDir` to `newDir` (empty ones stay empty).
    void RebaseOutputs(RinBvnFilesData& set, const std::string& newDir, const std::string& oldDir) const;
    // The set of list line `fileName` with the page's own directories.
    void BuildSetFromFile(const CString& fileName, RinBvnFilesData& set) const;
    // A chosen or typed name: 1 accepted, 0 rejected.
    int ChooseObsFile(const std::string& path);
    int ChooseNavFile(const std::string& path);
    int ChooseNavgFile(const std::string& path);
    int ChooseBFile(const std::string& path);
    // Free space of the drive of `path` (null: of the output label).
    void ShowFreeSpace(const char* path) override;
    void EnableControls();
    void DisableControls();
    void ClearInputEdits();
    void ClearOutputEdits();

protected:
    BOOL OnInitDialog() override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnPageCommand(int id, int code) override;
    FileSetListBox* FileList() override { return &list_; }
    // Convert: the fields into the current set, then the run.
    void OnConvert();
    // The run over the selected sets (rinex_to_raw_run.cpp).
    void DoConversion();
    // The sets to convert, the options and the texts, taken on the GUI thread.
    RinexRunInput TakeRunSnapshot() const;

private:
    void OnFileButton(int buttonId);
    void OnInputDirectory();
    void OnOutputDirectory();
    void OnSameDirectory();
    void RebaseAllOutputs(const std::string& newDir, const std::string& oldDir);
    void OnTypeChosen();
    void OnTypeLostFocus();
    void OnListDoubleClick();
    void OnNameFieldFocus(int editId, bool gained);

    RinBvnFilesData ReadFields() const;
    void WriteFields(const RinBvnFilesData& fields);
    RinexPageDirs Dirs() const;
    RinexPageOptions Options() const;
    int CaretLine() const;
    bool ValidSet(int index) const { return index >= 0 && index < static_cast<int>(jobs.sets.size()); }

    CMyListBox2 list_;
    CBitmapButton convert_;
    RinexFileChecks checks_;
    std::string rememberedObs_, rememberedNav_, rememberedNavg_, rememberedB_;
};
