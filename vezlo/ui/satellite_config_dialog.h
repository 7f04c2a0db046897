#pragma once
// ConfigDialog, "SATELLITE CONFIGURATION": chooses the almanac file of the
// almanac directory, switches the GPS and GLONASS systems on or off and
// enables or disables each satellite. Choosing another almanac loads it
// into TheCalculator at once; Cancel loads the stamp's file back.
//
// Box states in the buffer: 1 checked (satellite enabled), 0 unchecked
// (disabled by the user), 2 indeterminate and disabled (no almanac).
#include <windows.h>

#include <memory>
#include <vector>

#include "almanac_stamp.h"
#include "option_buffers.h"
#include "owl_controls.h"
#include "owl_dialog.h"

namespace vezlo {

class Calculator;

// Number of the first satellite of the system whose status is not "no
// almanac" (GPS 1..32, GLONASS 33..56), or 0.
int AnyGpsAlmanac(const Calculator& calculator);
int AnyGlonassAlmanac(const Calculator& calculator);

// One satellite's box. Its click never leaves it indeterminate, and leaves
// it unchecked while the system box of its satellite is unchecked.
class myTCheckBox : public owl::TCheckBox {
public:
    myTCheckBox(owl::TDialog* dialog, int resourceId, owl::TCheckBox* systemBox);
    bool NotifyAtChild(UINT code) override;

private:
    owl::TCheckBox* systemBox_;
};

class ConfigDialog : public owl::TDialog {
public:
    // Scans the buffer's almanac directory and settles which file is
    // loaded before the window exists (messages, ChangeFlags 0x100, and
    // CM_NO_ALMANAC to `parent` when the directory holds no almanac).
    ConfigDialog(HWND parent, BufferForConfiguration& buffer, AlmanacFileStamp& stamp);
    ~ConfigDialog() override;

    static const owl::TResponseTableBase& Table();

protected:
    void SetupWindow() override;
    void CleanupWindow() override;
    void CmOk() override;
    void CmCancel() override;
    const owl::TResponseTableBase* ResponseTable() const override { return &Table(); }

private:
    void ResetSatelliteStates();
    void ApplySatelliteStates();
    void RefreshSatelliteBoxes();
    void RepaintHealthMarks();
    void EnableSystemBoxes();
    void SetGroup(int first, int count, owl::TCheckBox& system, bool on);
    void SystemClicked(int first, int count, owl::TCheckBox& system);
    std::string DirectoryText() const;
    std::string SelectedName() const;
    bool HasAlmanacs() const;
    void LoadChosenAlmanac();

    void CmHelp();
    void CmGpsAllOn();
    void CmGpsAllOff();
    void CmGlonassAllOn();
    void CmGlonassAllOff();
    void CmGpsSystem();
    void CmGlonassSystem();
    void CmChangeDirectory();
    void CbnAlmanacChosen();
    LRESULT EvCtlColorStatic(WPARAM wParam, LPARAM lParam);

    BufferForConfiguration& buffer_;
    AlmanacFileStamp& stamp_;
    owl::TComboBox almanacs_;
    owl::TCheckBox gps_;
    owl::TCheckBox glonass_;
    std::vector<std::unique_ptr<myTCheckBox>> boxes_;
    std::vector<std::unique_ptr<owl::TStatic>> healthMarks_;
    std::unique_ptr<owl::TStatic> directory_;  // made after the marks: it transfers last
};

}  // namespace vezlo
