#pragma once
// CMyPropertyPage4, the "Rinex to Terrak" page: lists the RINEX observation
// or navigation files of the input directory; each listed file is one set
// of an observation file, its companion navigation file and the handheld
// "*.car" file to write in the output directory. Convert runs the
// two-stage conversion of the selected sets (handheld_runs.cpp).
#include <string>

#include "handheld_conversion_run.h"
#include "handheld_file_sets.h"
#include "handheld_page.h"
#include "handheld_records.h"

class CMyPropertyPage4 : public HandheldPage, public HandheldFileSetOwner {
public:
    CMyPropertyPage4(const char* inputDirectory = "", const char* outputDirectory = "");

    RinexToHandheldJobs jobs;

    bool HandheldNamesAt(int index, std::string inputs[4], std::string outputs[4]) const override;
    void ScanInputDirectory(const CString& type) override;
    // The overwrite index into `options` (the rest fixed: GPS, observation).
    void ReadOptions(HandheldOptions& options) const;

protected:
    BOOL OnInitDialog() override;
    BOOL OnOwnCommand(int id, int code) override;
    int SetCount() const override { return static_cast<int>(jobs.sets.size()); }
    void ShowSet(int index) override;
    void StoreSet(int index) override;
    void RebaseOutputs(const std::string& oldDir, const std::string& newDir) override;
    void EnableControls() override;
    void DisableControls() override;
    void DeriveNames() override;

    // The snapshot of the selected sets, then the run.
    void DoConversion() override;
    RinexToHandheldRunInput TakeRunSnapshot();

private:
    void OnInputButton(int buttonId);
    void OnInputFieldFocus(int editId, bool gained);
    // Whether the conversion library accepts `text` (relative: under the
    // input label) as the file of field `editId`.
    bool InputAccepted(int editId, const std::string& text) const;

    CMyListBox4 fileList_;
    HandheldRinexChecks checks_;
    std::string savedObs_, savedNav_;  // trimmed field texts when they last got the focus
};
