#pragma once
// What the two handheld-format pages share beyond ConversionPage: their
// directories and file type, the list whose line i is set i, the current
// set that the name fields show, the Input dir, Output dir and "=" buttons,
// the file-type box, the overwrite box and the Convert bitmap button.
// The main sheet builds both pages but never adds them.
#include <string>
#include <vector>

#include "afx_controls.h"
#include "conversion_pages.h"
#include "file_set_list_box.h"

// Sent by a handheld-format page to itself: derive the companion names of
// the observation name field. wParam 0, lParam 0; returns 1.
constexpr UINT WM_PAGE_DERIVENAMES = WM_USER + 30;

// The controls a page of this kind has, by id.
struct HandheldPageControls {
    int list, type, overwrite;
    int inputDirButton, outputDirButton, sameDirButton;
    int inputLabel, outputLabel, freeSpaceLabel, freeSpace;
    bool sizeConvertToBitmap;        // the Convert button takes its bitmap's size
    UINT inputDirFilter, outputDirFilter;  // strings: the directory pickers' filters
};

class HandheldPage : public ConversionPage {
public:
    CString inputDirectory;   // shown in the input label
    CString outputDirectory;  // shown in the output label
    CString typeText;         // text of the chosen file-type entry
    int currentSet = -1;      // set shown in the name fields; -1 none

    // Lists the input directory's files of `type` and rebuilds the sets.
    virtual void ScanInputDirectory(const CString& type) = 0;
    // The list's caret line changed: the fields go into the current set and
    // show the caret line's set.
    void SelectSet();
    void ShowFreeSpace(const char* path) override;

protected:
    HandheldPage(UINT templateId, UINT helpContext, const char* inputDirectory, const char* outputDirectory,
                 const HandheldPageControls& controls, FileSetListBox& list);

    // Binds the Convert button and the list, fills the two boxes, shows the
    // directories; then the page scans and shows the free space.
    void InitializeControls(const std::vector<std::string>& typeEntries,
                            const std::vector<const char*>& overwriteEntries);

    // The page's sets and what moves between them and the name fields.
    virtual int SetCount() const = 0;
    virtual void ShowSet(int index) = 0;
    virtual void StoreSet(int index) = 0;
    // Moves every set's outputs in `oldDir` to `newDir`.
    virtual void RebaseOutputs(const std::string& oldDir, const std::string& newDir) = 0;
    virtual void EnableControls() = 0;
    virtual void DisableControls() = 0;
    // Derives the companion names (WM_PAGE_DERIVENAMES).
    virtual void DeriveNames() = 0;

    // After a scan filled the list: the first valid line (or 0) becomes the
    // current set with the caret and the selection, or -1 and the controls
    // off when the list is empty.
    void ShowFirstSet(int firstValid);
    bool ValidSet(int index) const { return index >= 0 && index < SetCount(); }
    int CaretLine() const { return CaretLineOf(controls_.list); }
    // The selected lines in list order, or the caret line alone.
    std::vector<int> SetsToConvert() const;
    // The directory labels as a scan takes them (at most 519 bytes).
    std::string InputScanDirectory() const;
    std::string OutputScanDirectory() const;
    std::string InputLabel() const { return FieldText(controls_.inputLabel); }
    std::string OutputLabel() const { return FieldText(controls_.outputLabel); }
    // A file dialog for name field `editId`: starts in the field's directory
    // or `fallbackDir`; true with `*path` when a file was chosen.
    bool ChooseFileFor(int editId, UINT titleId, UINT filterId, DWORD flags, const std::string& fallbackDir,
                       std::string* path);

    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // The page's own commands first (OnOwnCommand), then the shared ones.
    BOOL OnPageCommand(int id, int code) override;
    virtual BOOL OnOwnCommand(int id, int code) = 0;
    FileSetListBox* FileList() override { return &list_; }

    // Convert: the caret line's fields into its set, then the run.
    void OnConvert();
    // Starts the run of the selected sets on its conversion thread.
    virtual void DoConversion() = 0;
    // Copies of the sets to convert, in list order.
    template <class Set>
    std::vector<Set> SetsOfRun(const std::vector<Set>& sets) const {
        std::vector<Set> chosen;
        for (int index : SetsToConvert())
            if (ValidSet(index)) chosen.push_back(sets[static_cast<size_t>(index)]);
        return chosen;
    }

    FileSetListBox& list_;
    CBitmapButton convert_;

private:
    void OnInputDirectory();
    void OnOutputDirectory();
    void OnSameDirectory();
    // The output directory becomes `newDir`: outputs moved, fields refreshed,
    // free space shown.
    void ChangeOutputDirectory(const std::string& newDir);
    void OnTypeChosen();
    void OnTypeLostFocus();

    HandheldPageControls controls_;
};
