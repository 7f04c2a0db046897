/*
 * Lets the user choose an almanac and switch satellites on or off, changing TheCalculator while
 * the dialog is still open. The constructor brings the calculator and the stamp into line with the
 * directory and refills the buffer's states if an almanac had to be loaded or none was found. A
 * later choice is loaded at once but leaves the stamp on the last accepted file, which CmOk
 * replaces and CmCancel reloads. On both ways out the buffer's satellite states are applied to the
 * calculator.
 */
#include "satellite_config_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "almanac_directory.h"
#include "almanac_warning.h"
#include "calculator.h"
#include "change_flags.h"
#include "dialog_help.h"
#include "message_box.h"
#include "owl_file_dialog.h"
#include "path_helpers.h"
#include "resource_text.h"
#include "text_helpers.h"
#include "vezlo_ids.h"
#include "vz_mdi_client.h"

namespace vezlo {
namespace {

constexpr int kDirectoryLimit = 256;  // bytes of the directory static's text, terminator included
constexpr int kComboTextLimit = 256;

// The transfer walks the buffer by position, so fields must lie in the order of the controls.
// Between the combo data and the directory lie two system flags and 56 states of two bytes each, 2
// * (2 + 56) = 116 bytes.
static_assert(offsetof(BufferForConfiguration, gps) == sizeof(owl::TComboBoxData), "fields in transfer order");
static_assert(offsetof(BufferForConfiguration, almanacDirectory) ==
                  offsetof(BufferForConfiguration, gps) + 2 * (2 + kSatelliteCount),
              "fields in transfer order");
static_assert(sizeof(BufferForConfiguration::almanacDirectory) == kDirectoryLimit, "directory static's text limit");

const owl::THelpContext kHelpContexts[] = {
    {HELP_SATELLITE_CONFIGURATION, 0, IDOK},
    {HELP_SATELLITE_CONFIGURATION, 0, IDCANCEL},
    {HELP_SATELLITE_CONFIGURATION, 0, IDC_HELP_BUTTON},
    {HELP_SATELLITE_CONFIGURATION, 0, IDC_CHANGE_DIRECTORY},
    {HELP_SATELLITE_CONFIGURATION, 0, IDC_ALMANAC_LIST},
    {HELP_SATELLITE_CONFIGURATION, 0, IDC_ALMANAC_DIRECTORY},
    {HELP_SATELLITE_CONFIGURATION, 0, IDC_GLONASS_ALL_ON},
    {HELP_SATELLITE_CONFIGURATION, 0, IDC_GLONASS_ALL_OFF},
    {HELP_SATELLITE_CONFIGURATION, 0, IDC_GPS_ALL_ON},
    {HELP_SATELLITE_CONFIGURATION, 0, IDC_GPS_ALL_OFF},
    {HELP_SATELLITE_CONFIGURATION, 0, IDC_GLONASS_SYSTEM},
    {HELP_SATELLITE_CONFIGURATION, 0, IDC_GPS_SYSTEM},
};

// The help-context table: the fixed controls above and the 56 satellite
// boxes, ended by an all-zero entry.
const owl::THelpContext* HelpContexts() {
    // Built on the first call and kept for the rest of the run, so the returned pointer stays
    // valid while a dialog uses it. It holds 12 fixed controls, 56 boxes and the end entry, 69 in
    // all.
    static std::vector<owl::THelpContext> table = [] {
        std::vector<owl::THelpContext> entries(std::begin(kHelpContexts), std::end(kHelpContexts));
        for (int i = 0; i < kSatelliteCount; ++i) {
            entries.push_back({HELP_SATELLITE_CONFIGURATION, 0, IDC_FIRST_SATELLITE_BOX + i});
        }
        entries.push_back({0, 0, 0});
        return entries;
    }();
    return table.data();
}

// The dark-red bar under an unhealthy satellite's box: made on first use,
// shared by every later dialog, deleted when the program ends.
class HealthMarkBrush {
public:
    ~HealthMarkBrush() {
        if (brush_) DeleteObject(brush_);
    }
    HBRUSH Get() {
        if (!brush_) brush_ = CreateSolidBrush(RGB(128, 0, 0));
        return brush_;
    }

private:
    HBRUSH brush_ = nullptr;
};
HealthMarkBrush g_healthMarkBrush;

// Removes the unhealthy mark so that the result can be compared directly with the plain states. A
// calculator without a status array counts as having no almanac.
int StatusWithoutHealth(int index) {
    return TheCalculator.satStatus ? TheCalculator.satStatus[index] & ~kSatelliteUnhealthyMark : kSatelliteNoAlmanac;
}

bool IsUnhealthy(int index) {
    return TheCalculator.satStatus && (TheCalculator.satStatus[index] & kSatelliteUnhealthyMark) != 0;
}

// Returns the index plus one, which leaves 0 free to mean none: a first hit at index 0 gives 1,
// and one at index 32 gives 33.
int FirstWithAlmanac(const Calculator& calculator, int first, int count) {
    for (int i = first; i < first + count; ++i) {
        int status = calculator.satStatus ? calculator.satStatus[i] & ~kSatelliteUnhealthyMark : kSatelliteNoAlmanac;
        if (status != kSatelliteNoAlmanac) return i + 1;
    }
    return 0;
}

// Ownerless, with the exclamation icon; `argument` fills the text's %s.
void ShowError(int textId, int captionId, const char* argument = nullptr) {
    std::string text = LoadResourceText(textId);
    if (argument) {
        // Room for the whole text, the argument and the terminator is enough, because the argument
        // takes the place of the %s. Text without an argument is not used as a format at all.
        std::vector<char> filled(text.size() + std::strlen(argument) + 1);
        std::snprintf(filled.data(), filled.size(), text.c_str(), argument);
        text = filled.data();
    }
    std::string caption = LoadResourceText(captionId);
    wincore::MessageBoxSeam(nullptr, text.c_str(), caption.c_str(), MB_ICONEXCLAMATION);
}

// A satellite of a system that is switched off cannot be switched on:
// says which system box to check first.
void ShowSystemSwitchedOff(const owl::TCheckBox& system) {
    ShowError(IDS_SYSTEM_SWITCHED_OFF, IDS_WARNING, system.GetText().c_str());
}

std::string Joined(const std::string& directory, const std::string& name) {
    return JoinPath(directory.c_str(), name.c_str());
}

}  // namespace

int AnyGpsAlmanac(const Calculator& calculator) { return FirstWithAlmanac(calculator, 0, kGpsSatelliteCount); }

int AnyGlonassAlmanac(const Calculator& calculator) {
    return FirstWithAlmanac(calculator, kFirstGlonassIndex, kGlonassSatelliteCount);
}

// ---- one satellite's box

myTCheckBox::myTCheckBox(owl::TDialog* dialog, int resourceId, owl::TCheckBox* systemBox)
    : owl::TCheckBox(dialog, resourceId), systemBox_(systemBox) {}

// Makes a three-state box behave as a two-state one for the user. With the system on, a click on a
// checked box moves it to indeterminate and this turns it into unchecked, since indeterminate is
// kept for satellites without almanac. With the system off, a box that has become checked is set
// back.
bool myTCheckBox::NotifyAtChild(UINT code) {
    if (code != BN_CLICKED) return false;
    // The box has already moved on in its cycle unchecked, checked,
    // indeterminate.
    if (systemBox_->GetCheck() == BST_CHECKED) {
        if (GetCheck() == BST_INDETERMINATE) SetCheck(BST_UNCHECKED);
    } else if (GetCheck() != BST_UNCHECKED) {
        // The box is reset before the message appears, so it already shows the final state while
        // the message is open.
        SetCheck(BST_UNCHECKED);
        ShowSystemSwitchedOff(*systemBox_);
    }
    return true;
}

// ---- the dialog

const owl::TResponseTableBase& ConfigDialog::Table() {
    using T = owl::TResponseTable<ConfigDialog>;
    // Built once and chained to the base dialog's table, where messages without an entry here are
    // looked up.
    static const T table(&owl::TDialog::Table(), {
        T::Command(IDC_HELP_BUTTON, &ConfigDialog::CmHelp),
        T::Command(IDC_GPS_ALL_ON, &ConfigDialog::CmGpsAllOn),
        T::Command(IDC_GPS_ALL_OFF, &ConfigDialog::CmGpsAllOff),
        T::Command(IDC_GLONASS_ALL_ON, &ConfigDialog::CmGlonassAllOn),
        T::Command(IDC_GLONASS_ALL_OFF, &ConfigDialog::CmGlonassAllOff),
        T::Notify(IDC_GPS_SYSTEM, BN_CLICKED, &ConfigDialog::CmGpsSystem),
        T::Notify(IDC_GLONASS_SYSTEM, BN_CLICKED, &ConfigDialog::CmGlonassSystem),
        T::Command(IDC_CHANGE_DIRECTORY, &ConfigDialog::CmChangeDirectory),
        T::Notify(IDC_ALMANAC_LIST, CBN_SELCHANGE, &ConfigDialog::CbnAlmanacChosen),
        T::Message(WM_CTLCOLORSTATIC, &ConfigDialog::EvCtlColorStatic),
    });
    return table;
}

// Creates the controls in the order of the buffer fields: list, system boxes, satellite boxes,
// directory text. A further control with transfer enabled among them would shift the fields behind
// it.
ConfigDialog::ConfigDialog(HWND parent, BufferForConfiguration& buffer, AlmanacFileStamp& stamp)
    : owl::TDialog(parent, IDD_SAT_CONFIG),
      buffer_(buffer),
      stamp_(stamp),
      almanacs_(this, IDC_ALMANAC_LIST, kComboTextLimit),
      gps_(this, IDC_GPS_SYSTEM),
      glonass_(this, IDC_GLONASS_SYSTEM) {
    for (int i = 0; i < kSatelliteCount; ++i) {
        owl::TCheckBox* system = i < kFirstGlonassIndex ? &gps_ : &glonass_;
        boxes_.emplace_back(new myTCheckBox(this, IDC_FIRST_SATELLITE_BOX + i, system));
    }
    for (int i = 0; i < kSatelliteCount; ++i) {
        healthMarks_.emplace_back(new owl::TStatic(this, IDC_FIRST_HEALTH_MARK + i, 1));
        // The marks have no field in the buffer; if they took part in the transfer, they would use
        // up bytes meant for the directory text.
        healthMarks_.back()->DisableTransfer();
    }
    directory_.reset(new owl::TStatic(this, IDC_ALMANAC_DIRECTORY, kDirectoryLimit));
    SetTransferBuffer(&buffer_);

    buffer_.almanacs.Clear();
    if (ScanAlmanacDirectory(buffer_.almanacDirectory)) {
        buffer_.FillAlmanacList();
        bool changed = false;
        // The search compares bare file names without regard to case; the directory part of the
        // stamp plays no role in it.
        const char* stampName = FileNameOnly(stamp_.path);
        int found = -1;
        for (size_t i = 0; i < buffer_.almanacs.strings.size(); ++i) {
            if (lstrcmpiA(buffer_.almanacs.strings[i].c_str(), stampName) == 0) {
                found = static_cast<int>(i);
                break;
            }
        }
        if (found >= 0) {
            buffer_.almanacs.Select(found);
            // The name is still listed, but the file behind it may have changed since it was
            // stamped. A fresh stamp that differs forces a reload.
            AlmanacFileStamp now;
            now.Record(stamp_.path);
            if (!now.SameFileAs(stamp_)) {
                // Works from a copy, because Record rewrites the stamp that owns this path.
                std::string path = stamp_.path;
                TheCalculator.LoadAlmanac(path.c_str());
                stamp_.Record(path.c_str());
                changed = true;
            }
        } else {
            // The stamped file is not in the directory, so the first listed one takes its place.
            // This relies on a successful scan yielding at least one name.
            buffer_.almanacs.Select(0);
            std::string path = Joined(buffer_.almanacDirectory, buffer_.almanacs.strings[0]);
            TheCalculator.LoadAlmanac(path.c_str());
            stamp_.Record(path.c_str());
            changed = true;
        }
        // The new almanac brings new satellite states, so the buffer is refilled from them;
        // without a change it keeps the caller's choices. The answer to the age warning is ignored
        // here, as the load has already happened.
        if (changed) {
            ChangeFlags |= kChangedAlmanacOrStep;
            ShowError(IDS_CHANGE_ALMANAC, IDS_WARNING);
            AlmanacAgeWarning(TheCalculator, MB_TASKMODAL | MB_ICONEXCLAMATION);
            ResetSatelliteStates();
        }
    } else {
        // The load of a directory fails: the Calculator is left without almanac.
        TheCalculator.LoadAlmanac(buffer_.almanacDirectory);
        stamp_.Record(buffer_.almanacDirectory);
        ResetSatelliteStates();
        // Sent rather than posted, so the parent has handled the command before the constructor
        // returns.
        if (parent) SendMessageA(parent, WM_COMMAND, CM_NO_ALMANAC, 0);
    }
}

ConfigDialog::~ConfigDialog() = default;

// The states are the check values of the boxes: 1 for usable (checked), 0 for disabled (unchecked)
// and 2 for the rest (indeterminate).
void ConfigDialog::ResetSatelliteStates() {
    buffer_.gps = 1;
    buffer_.glonass = 1;
    for (int i = 0; i < kSatelliteCount; ++i) {
        int status = StatusWithoutHealth(i);
        buffer_.state[i] = status == kSatelliteUsable ? 1 : status == kSatelliteDisabled ? 0 : 2;
    }
}

// A satellite without almanac (state 2) is left alone: the engine keeps
// "no almanac" and the unhealthy mark itself.
void ConfigDialog::ApplySatelliteStates() {
    // Satellites are numbered from 1 here, so index 32 is passed as 33. The second argument runs
    // opposite to the box: state 0 sends 1 and state 1 sends 0.
    for (int n = 1; n <= kSatelliteCount; ++n) {
        int16_t state = buffer_.state[n - 1];
        if (state == 0) TheCalculator.SetSatelliteState(n, 1);
        else if (state == 1) TheCalculator.SetSatelliteState(n, 0);
    }
}

void ConfigDialog::SetupWindow() {
    // The base class goes first because it fills the controls from the buffer; the corrections
    // below would otherwise be overwritten.
    owl::TDialog::SetupWindow();
    SendDlgItemMessageA(Handle(), IDC_ALMANAC_LIST, CB_SETCURSEL, static_cast<WPARAM>(buffer_.almanacs.selIndex), 0);
    if (AnyGpsAlmanac(TheCalculator) == 0) {
        gps_.SetCheck(BST_UNCHECKED);
        EnableWindow(gps_.GetHandle(), FALSE);
    }
    if (AnyGlonassAlmanac(TheCalculator) == 0) {
        glonass_.SetCheck(BST_UNCHECKED);
        EnableWindow(glonass_.GetHandle(), FALSE);
    }
    for (auto& box : boxes_) {
        // An indeterminate box stands for a satellite without almanac and is disabled, so that no
        // click can move it on in its cycle.
        if (box->GetCheck() == BST_INDETERMINATE) EnableWindow(box->GetHandle(), FALSE);
    }
    AddDialogHelp(Handle(), HelpContexts());
}

void ConfigDialog::CleanupWindow() {
    RemoveDialogHelp(Handle());
    owl::TDialog::CleanupWindow();
}

void ConfigDialog::CmHelp() {
    ShowDialogHelp(Handle(), HELP_SATELLITE_CONFIGURATION);
}

// Sets the boxes of one system, unhealthy satellites included, and passes over the indeterminate
// ones. With the system off nothing changes, and just the request to switch on brings up the
// message.
void ConfigDialog::SetGroup(int first, int count, owl::TCheckBox& system, bool on) {
    if (system.GetCheck() != BST_CHECKED) {
        // Off is what a switched-off system's boxes already show.
        if (on) ShowSystemSwitchedOff(system);
        return;
    }
    for (int i = first; i < first + count; ++i) {
        myTCheckBox& box = *boxes_[i];
        if (box.GetCheck() != BST_INDETERMINATE) box.SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
    }
}

void ConfigDialog::CmGpsAllOn() { SetGroup(0, kGpsSatelliteCount, gps_, true); }
void ConfigDialog::CmGpsAllOff() { SetGroup(0, kGpsSatelliteCount, gps_, false); }
void ConfigDialog::CmGlonassAllOn() { SetGroup(kFirstGlonassIndex, kGlonassSatelliteCount, glonass_, true); }
void ConfigDialog::CmGlonassAllOff() { SetGroup(kFirstGlonassIndex, kGlonassSatelliteCount, glonass_, false); }

// Follows a click on a system box. Switching off clears the group; switching on checks the healthy
// satellites and leaves unhealthy ones as they are, so those have to be checked by hand or with
// the group's all-on button.
void ConfigDialog::SystemClicked(int first, int count, owl::TCheckBox& system) {
    bool on = system.GetCheck() == BST_CHECKED;
    for (int i = first; i < first + count; ++i) {
        myTCheckBox& box = *boxes_[i];
        if (box.GetCheck() == BST_INDETERMINATE) continue;
        if (!on) box.SetCheck(BST_UNCHECKED);
        else if (!IsUnhealthy(i)) box.SetCheck(BST_CHECKED);
    }
}

void ConfigDialog::CmGpsSystem() { SystemClicked(0, kGpsSatelliteCount, gps_); }
void ConfigDialog::CmGlonassSystem() { SystemClicked(kFirstGlonassIndex, kGlonassSatelliteCount, glonass_); }

LRESULT ConfigDialog::EvCtlColorStatic(WPARAM wParam, LPARAM lParam) {
    int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
    int index = id - IDC_FIRST_HEALTH_MARK;
    // Other statics, and the marks of healthy satellites, get 0 and keep their normal look, so a
    // mark shows up just where the unhealthy bit is set.
    if (index < 0 || index >= kSatelliteCount || !IsUnhealthy(index)) return 0;  // the dialog's own colours
    // Keeps text drawing from filling its background over the bar's colour.
    SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
    // The system does not delete a brush returned from this message, so the shared handle can be
    // given out at each repaint.
    return reinterpret_cast<LRESULT>(g_healthMarkBrush.Get());
}

std::string ConfigDialog::DirectoryText() const { return directory_->GetText(); }

std::string ConfigDialog::SelectedName() const { return HasAlmanacs() ? almanacs_.GetText() : std::string(); }

// Asks the list window itself, so it needs an open dialog.
bool ConfigDialog::HasAlmanacs() const {
    return SendDlgItemMessageA(Handle(), IDC_ALMANAC_LIST, CB_GETCOUNT, 0, 0) > 0;
}

// Rebuilds the boxes from the calculator after a load. It reads the system boxes, so
// EnableSystemBoxes must have run before.
void ConfigDialog::RefreshSatelliteBoxes() {
    for (int i = 0; i < kSatelliteCount; ++i) {
        myTCheckBox& box = *boxes_[i];
        owl::TCheckBox& system = i < kFirstGlonassIndex ? gps_ : glonass_;
        // The previous almanac may have left this box disabled; it is enabled first and disabled
        // again below if the new one lacks the satellite.
        EnableWindow(box.GetHandle(), TRUE);
        int status = StatusWithoutHealth(i);
        if (status == kSatelliteUsable) {
            box.SetCheck(system.GetCheck() == BST_CHECKED ? BST_CHECKED : BST_UNCHECKED);
        } else if (status == kSatelliteDisabled) {
            box.SetCheck(BST_UNCHECKED);
        } else {
            box.SetCheck(BST_INDETERMINATE);
            EnableWindow(box.GetHandle(), FALSE);
        }
    }
}

void ConfigDialog::RepaintHealthMarks() {
    // Erasing and repainting makes each mark ask for its colour again, which now follows the
    // health bits of the new almanac.
    for (auto& mark : healthMarks_) {
        InvalidateRect(mark->GetHandle(), nullptr, TRUE);
        UpdateWindow(mark->GetHandle());
    }
}

// A system with at least one satellite in the almanac is switched on, even if the user had it off
// before; one with none is cleared and disabled.
void ConfigDialog::EnableSystemBoxes() {
    struct {
        owl::TCheckBox& box;
        int any;
    } systems[] = {{gps_, AnyGpsAlmanac(TheCalculator)}, {glonass_, AnyGlonassAlmanac(TheCalculator)}};
    for (auto& system : systems) {
        EnableWindow(system.box.GetHandle(), system.any != 0);
        system.box.SetCheck(system.any != 0 ? BST_CHECKED : BST_UNCHECKED);
    }
}

// Loads the chosen name of the shown directory at once; the stamp stays.
void ConfigDialog::LoadChosenAlmanac() {
    // The order matters: the load supplies the states, the system boxes follow from them, the
    // satellite boxes read both, and the marks are repainted last.
    std::string path = Joined(DirectoryText(), SelectedName());
    TheCalculator.LoadAlmanac(path.c_str());
    EnableSystemBoxes();
    RefreshSatelliteBoxes();
    RepaintHealthMarks();
}

void ConfigDialog::CbnAlmanacChosen() { LoadChosenAlmanac(); }

// The user picks a file, and its directory becomes the new one. If that directory cannot be
// scanned, the message names the search pattern and the controls keep what they showed.
void ConfigDialog::CmChangeDirectory() {
    owl::TOpenSaveDialog::TData data;
    data.title = LoadResourceText(IDS_CHANGE_ALMANAC_DIRECTORY);
    data.filter = LoadResourceText(IDS_ALMANAC_FILTER);
    data.defaultExt = LoadResourceText(IDS_ALMANAC_EXTENSION);
    data.flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    if (owl::TOpenSaveDialog::Execute(Handle(), data, owl::TOpenSaveDialog::Open) != IDOK) return;
    char directory[kDirectoryLimit];
    BoundedCopy(directory, DirectoryOfPath(data.fileName.c_str()), sizeof directory);
    if (!ScanAlmanacDirectory(directory)) {
        std::string pattern = Joined(directory, LoadResourceText(kTextAlmanacPattern));
        ShowError(IDS_NO_ALMANAC_FILES, IDS_ERROR, pattern.c_str());
        return;
    }
    buffer_.FillAlmanacList();
    const char* chosen = FileNameOnly(data.fileName.c_str());
    // Entry 0 stands if the picked file is not in the list, for example because its extension is
    // not one the scan accepts.
    int index = 0;
    for (size_t i = 0; i < buffer_.almanacs.strings.size(); ++i) {
        if (lstrcmpiA(buffer_.almanacs.strings[i].c_str(), chosen) == 0) {
            index = static_cast<int>(i);
            break;
        }
    }
    buffer_.almanacs.Select(index);
    almanacs_.Transfer(&buffer_.almanacs, owl::tdSetData);
    SendDlgItemMessageA(Handle(), IDC_ALMANAC_LIST, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // Has to come before the load, which builds its path from the text shown in this control.
    directory_->SetText(directory);
    LoadChosenAlmanac();
}

void ConfigDialog::CmOk() {
    if (!HasAlmanacs()) {
        ShowError(IDS_NO_ALMANAC_SELECTED, IDS_ERROR);
        return;
    }
    std::string path = Joined(DirectoryText(), SelectedName());
    AlmanacFileStamp chosen;
    chosen.Record(path.c_str());
    // A different stamp means that another file was chosen and is already loaded, so its status is
    // read from the calculator without a second load.
    if (!chosen.SameFileAs(stamp_)) {
        if (TheCalculator.loadStatus != kAlmanacLoaded) {
            ShowError(IDS_BAD_ALMANAC_FILE, IDS_ERROR, path.c_str());
            return;
        }
        // Any answer but Yes keeps the dialog open with the old stamp, so Cancel can still go back
        // to the earlier almanac.
        if (AlmanacAgeWarning(TheCalculator, MB_TASKMODAL | MB_ICONEXCLAMATION | MB_YESNO) != IDYES) return;
        stamp_.Record(path.c_str());
        ChangeFlags |= kChangedAlmanacOrStep;
    }
    ChangeFlags |= kChangedSelection;
    // The base class copies the boxes into the buffer, which ApplySatelliteStates then reads; in
    // the opposite order the states from before the dialog would be applied.
    owl::TDialog::CmOk();
    ApplySatelliteStates();
}

void ConfigDialog::CmCancel() {
    std::string path = Joined(DirectoryText(), SelectedName());
    AlmanacFileStamp shown;
    shown.Record(path.c_str());
    // A difference means that the calculator holds an almanac the user merely tried, so the
    // stamped one is loaded again.
    if (!shown.SameFileAs(stamp_)) {
        TheCalculator.LoadAlmanac(stamp_.path);
        ChangeFlags |= kChangedAlmanacOrStep;
        // A stamp without a file name comes from a directory without almanacs; there the failed
        // load is expected and no message is shown.
        if (TheCalculator.loadStatus != kAlmanacLoaded && FileNameOnly(stamp_.path)[0] != '\0') {
            ShowError(IDS_BAD_ALMANAC_FILE, IDS_ERROR, stamp_.path);
        }
    }
    // The buffer still holds the states from before the dialog.
    ApplySatelliteStates();
    owl::TDialog::CmCancel();
}

}  // namespace vezlo
