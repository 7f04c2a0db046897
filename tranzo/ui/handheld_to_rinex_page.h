#pragma once
// CMyPropertyPage3, the "Terrak to Rinex" page: lists the handheld files
// ("*.car", "*.pse") of the input directory; each listed file is one set
// whose RINEX observation, navigation and meteorological outputs are named
// in the output directory from the outside library's name template, with
// RINEX header data of its own. Convert runs the two-stage conversion of
// the selected sets (handheld_runs.cpp).
#include <string>

#include "handheld_conversion_run.h"
#include "handheld_page.h"
#include "handheld_records.h"

class CMyPropertyPage3 : public HandheldPage, public HandheldFileSetOwner {
public:
    CMyPropertyPage3(const char* inputDirectory = "", const char* outputDirectory = "");

    HandheldToRinexJobs jobs;

    bool HandheldNamesAt(int index, std::string inputs[4], std::string outputs[4]) const override;
    void ScanInputDirectory(const CString& type) override;
    // Overwrite index and the three option boxes into `options`.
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
    HandheldToRinexRunInput TakeRunSnapshot();

private:
    void OnOptionBox(int boxId);
    void OnOutputButton(int buttonId);
    void OnAdditionalInfo();

    CMyListBox3 fileList_;
};
