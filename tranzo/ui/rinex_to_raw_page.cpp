/*
 * Turns a directory of RINEX files into editable sets of four input and three output names, one
 * set per list line. A scan rebuilds the list and jobs.sets in the same order, and
 * jobs.currentIndex tells which set the name fields are showing. Edits live in the fields until
 * StoreSet writes them back, which happens when another line is selected, before outputs move to
 * another directory, and at Convert. Chosen and typed names share the same Choose methods, which
 * return 0 to refuse a file. The directory labels take part in the conversions between shown and
 * stored names, so they must be set before a scan or a store.
 */
#include "rinex_to_raw_page.h"

#include <algorithm>

#include "conversion_status_dialog.h"
#include "file_choosers.h"
#include "message_crack.h"
#include "path_names.h"
#include "program_paths.h"
#include "raw_set_edits.h"
#include "rinex_directory_scan.h"
#include "system_queries.h"
#include "tranzo_ids.h"

namespace {
// A name field and the set's name it shows.
struct NameField {
    int editId;
    std::string RinBvnFilesData::*name;
};
// ReadFields and WriteFields both walk this table, so a name left out here would be neither stored
// nor shown.
const NameField kNameFields[] = {
    {IDC_RINEX_OBS_EDIT, &RinBvnFilesData::obsInput}, {IDC_RINEX_NAVG_EDIT, &RinBvnFilesData::navgInput},
    {IDC_RINEX_NAV_EDIT, &RinBvnFilesData::navInput}, {IDC_RINEX_MET_EDIT, &RinBvnFilesData::metInput},
    {IDC_RINEX_S_EDIT, &RinBvnFilesData::sOutput},    {IDC_RINEX_E_EDIT, &RinBvnFilesData::eOutput},
    {IDC_RINEX_B_EDIT, &RinBvnFilesData::bOutput},
};

// The overwrite box's entries (OverwriteMode 0, 1, 2).
const std::vector<const char*> kOverwriteEntries = {"Always  overwrite", "Prompt for overwrite", "Never overwrite"};

// The first four actions can refuse a file; BFile and OutputName take whatever path was chosen.
enum class FileButtonAction { Obs, Nav, Navg, Met, BFile, OutputName };
struct FileButton {
    int buttonId;
    int editId;
    bool open;       // open dialog, else save dialog
    bool inputSide;  // starts in the input directory, else the output one
    UINT filterId;
    UINT titleId;
    FileButtonAction action;
    UINT kindId;  // the kind of file the field takes when it checks one, for its refusal; else 0
};
// One row per file button. OnFileButton finds its row by buttonId, and FileKindOf searches the
// same rows by editId, so a typed name and a chosen one are refused with the same kind of file.
const FileButton kFileButtons[] = {
    {IDC_RINEX_OBS_BUTTON, IDC_RINEX_OBS_EDIT, true, true, IDS_FILTER_OBS_FILES, IDS_TITLE_OBS_FILE,
     FileButtonAction::Obs, IDS_KIND_OBS_FILE},
    {IDC_RINEX_NAV_BUTTON, IDC_RINEX_NAV_EDIT, true, true, IDS_FILTER_NAV_FILES, IDS_TITLE_NAV_FILE,
     FileButtonAction::Nav, IDS_KIND_NAV_FILE},
    {IDC_RINEX_NAVG_BUTTON, IDC_RINEX_NAVG_EDIT, true, true, IDS_FILTER_NAVG_FILES, IDS_TITLE_NAVG_FILE,
     FileButtonAction::Navg, IDS_KIND_NAVG_FILE},
    {IDC_RINEX_MET_BUTTON, IDC_RINEX_MET_EDIT, true, true, IDS_FILTER_MET_FILES, IDS_TITLE_MET_FILE,
     FileButtonAction::Met, IDS_KIND_MET_FILE},
    {IDC_RINEX_B_BUTTON, IDC_RINEX_B_EDIT, false, false, IDS_FILTER_B_FILES, IDS_TITLE_B_FILE,
     FileButtonAction::BFile, 0},
    {IDC_RINEX_E_BUTTON, IDC_RINEX_E_EDIT, false, false, IDS_FILTER_E_FILES, IDS_TITLE_E_FILE,
     FileButtonAction::OutputName, 0},
    // A save dialog that also required an existing file could never name a
    // new S-File: it takes the flags of the B- and E-File choosers.
    {IDC_RINEX_S_BUTTON, IDC_RINEX_S_EDIT, false, false, IDS_FILTER_S_FILES, IDS_TITLE_S_FILE,
     FileButtonAction::OutputName, 0},
};

// The kind of file field `editId` takes (its button's), 0 for a field that checks nothing.
UINT FileKindOf(int editId) {
    for (const FileButton& button : kFileButtons)
        if (button.editId == editId) return button.kindId;
    return 0;
}

constexpr DWORD kExistingFileFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_NOTESTFILECREATE;
// Without OFN_FILEMUSTEXIST a new name can be entered, and without OFN_OVERWRITEPROMPT the dialog
// itself does not ask when the name exists already.
constexpr DWORD kOutputNameFlags = OFN_HIDEREADONLY | OFN_NOTESTFILECREATE;

const int kCheckBoxes[] = {IDC_RINEX_MAKE_B, IDC_RINEX_MAKE_S, IDC_RINEX_MAKE_E, IDC_RINEX_USE_GLONASS,
                           IDC_RINEX_USE_GPS};

// Context help of the page: (control id, help context) pairs ended by 0, 0.
const DWORD kRinexPageHelpIds[] = {
    IDC_RINEX_INPUT_DIR, HELP_RINEX_INPUT_DIR, IDC_RINEX_TYPE, HELP_RINEX_TYPE,
    IDC_RINEX_FILE_LIST, HELP_RINEX_FILE_LIST, IDC_RINEX_B_BUTTON, HELP_RINEX_B_BUTTON,
    IDC_RINEX_B_EDIT, HELP_RINEX_B_EDIT, IDC_RINEX_E_BUTTON, HELP_RINEX_E_BUTTON,
    IDC_RINEX_E_EDIT, HELP_RINEX_E_EDIT, IDC_RINEX_S_BUTTON, HELP_RINEX_S_BUTTON,
    IDC_RINEX_S_EDIT, HELP_RINEX_S_EDIT, IDC_RINEX_CONVERT, HELP_RINEX_CONVERT,
    IDC_RINEX_OBS_BUTTON, HELP_RINEX_OBS_BUTTON, IDC_RINEX_OBS_EDIT, HELP_RINEX_OBS_EDIT,
    IDC_RINEX_NAV_BUTTON, HELP_RINEX_NAV_BUTTON, IDC_RINEX_NAV_EDIT, HELP_RINEX_NAV_EDIT,
    IDC_RINEX_NAVG_EDIT, HELP_RINEX_NAVG_EDIT, IDC_RINEX_MET_BUTTON, HELP_RINEX_MET_BUTTON,
    IDC_RINEX_NAVG_BUTTON, HELP_RINEX_NAVG_BUTTON, IDC_RINEX_MET_EDIT, HELP_RINEX_MET_EDIT,
    IDC_RINEX_OUTPUT_DIR, HELP_RINEX_OUTPUT_DIR, IDC_RINEX_SAME_DIR, HELP_RINEX_SAME_DIR,
    IDC_RINEX_INPUT_DIR_LABEL, HELP_RINEX_INPUT_DIR_LABEL, IDC_RINEX_OUTPUT_DIR_LABEL, HELP_RINEX_OUTPUT_DIR_LABEL,
    IDC_RINEX_OVERWRITE, HELP_RINEX_OVERWRITE, IDC_RINEX_USE_GPS, HELP_RINEX_USE_GPS,
    IDC_RINEX_USE_GLONASS, HELP_RINEX_USE_GLONASS, IDC_RINEX_MAKE_B, HELP_RINEX_MAKE_B,
    IDC_RINEX_MAKE_E, HELP_RINEX_MAKE_E, IDC_RINEX_MAKE_S, HELP_RINEX_MAKE_S,
    IDC_RINEX_FREE_SPACE_LABEL, HELP_RINEX_FREE_SPACE, IDC_RINEX_FREE_SPACE, HELP_RINEX_FREE_SPACE,
    0, 0,
};


// Works on a copy, so the page's own directory text keeps the form in which it was chosen.
std::string WithBackslash(const CString& directory) {
    std::string text = directory.Str();
    AddTrailingBackslash(text);
    return text;
}
}  // namespace

CMyPropertyPage2::CMyPropertyPage2(const char* inputDirectory, const char* outputDirectory)
    : ConversionPage(IDD_RINEX_TO_RAW_PAGE, HELP_RINEX_TO_RAW_PAGE, inputDirectory, outputDirectory),
      inputDir(inputDirectory), outputDir(outputDirectory), checks_(LibraryRinexFileChecks()) {}

// The order is observation, navigation, navg, met, which differs from kNameFields, where navg
// comes before navigation. On an invalid index the names stay untouched.
bool CMyPropertyPage2::RinexInputNamesAt(int index, std::string names[4]) const {
    if (!ValidSet(index)) return false;
    const RinBvnFilesData& set = jobs.sets[static_cast<size_t>(index)];
    names[0] = set.obsInput;
    names[1] = set.navInput;
    names[2] = set.navgInput;
    names[3] = set.metInput;
    return true;
}

// The order matters: check boxes, labels and type text must be in place before ScanInputDirectory,
// which reads the directories from the labels and, through EnableControls, the state of the boxes.
BOOL CMyPropertyPage2::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // The button has to be attached to its window before SizeToContent can resize that window to
    // the bitmap.
    convert_.SubclassDlgItem(IDC_RINEX_CONVERT, this);
    convert_.LoadBitmaps(IDB_CONVERT_UP, IDB_CONVERT_DOWN, IDB_CONVERT_FOCUS, IDB_CONVERT_DISABLED);
    convert_.SizeToContent();
    BindFileList(list_, IDC_RINEX_FILE_LIST);

    for (int id : kCheckBoxes) {
        CheckDlgButton(m_hWnd, id, BST_CHECKED);
        ::EnableWindow(::GetDlgItem(m_hWnd, id), TRUE);
    }
    ShowDirectories(IDC_RINEX_INPUT_DIR_LABEL, inputDir, IDC_RINEX_OUTPUT_DIR_LABEL, outputDir);
    ShowFreeSpace(outputDir);

    CComboBox* types = FillTypeAndOverwrite(IDC_RINEX_TYPE,
                                            JoinedTypeTexts({{IDS_TYPE_OBS_FILES, IDS_PATTERN_OBS_FILES},
                                                             {IDS_TYPE_NAV_FILES, IDS_PATTERN_NAV_FILES},
                                                             {IDS_TYPE_NAVG_FILES, IDS_PATTERN_NAVG_FILES},
                                                             {IDS_TYPE_MET_FILES, IDS_PATTERN_MET_FILES},
                                                             {IDS_TYPE_ALL_FILES, IDS_PATTERN_ALL_FILES}}),
                                            IDC_RINEX_OVERWRITE, kOverwriteEntries);

    ClearOutputEdits();
    ClearInputEdits();
    // typeText must hold the selected entry before the scan, and OnTypeLostFocus later compares
    // typed text with it.
    types->GetLBText(types->GetCurSel(), typeText);
    ScanInputDirectory(typeText);
    return TRUE;
}

// Returns the texts as shown; StoreSet is what converts them into stored names.
RinBvnFilesData CMyPropertyPage2::ReadFields() const {
    RinBvnFilesData fields;
    for (const NameField& field : kNameFields) fields.*field.name = FieldText(field.editId);
    return fields;
}

void CMyPropertyPage2::WriteFields(const RinBvnFilesData& fields) {
    for (const NameField& field : kNameFields) SetFieldText(field.editId, fields.*field.name);
}

// Filled by position: the two label texts first, then the two chosen directories, input before
// output in each pair.
RinexPageDirs CMyPropertyPage2::Dirs() const {
    return {FieldText(IDC_RINEX_INPUT_DIR_LABEL), FieldText(IDC_RINEX_OUTPUT_DIR_LABEL), inputDir.Str(),
            outputDir.Str()};
}

RinexPageOptions CMyPropertyPage2::Options() const {
    RinexPageOptions options;
    options.useGps = IsDlgButtonChecked(m_hWnd, IDC_RINEX_USE_GPS) == BST_CHECKED;
    options.useGlonass = IsDlgButtonChecked(m_hWnd, IDC_RINEX_USE_GLONASS) == BST_CHECKED;
    options.makeB = IsDlgButtonChecked(m_hWnd, IDC_RINEX_MAKE_B) == BST_CHECKED;
    options.makeE = IsDlgButtonChecked(m_hWnd, IDC_RINEX_MAKE_E) == BST_CHECKED;
    options.makeS = IsDlgButtonChecked(m_hWnd, IDC_RINEX_MAKE_S) == BST_CHECKED;
    return options;
}

int CMyPropertyPage2::CaretLine() const { return CaretLineOf(IDC_RINEX_FILE_LIST); }

// Rebuilds everything from the directories in the labels. Former sets are dropped along with edits
// made to them, so a caller that wants to keep edits must not rescan.
void CMyPropertyPage2::ScanInputDirectory(const CString& type) {
    jobs.sets.clear();
    // With -1 in place, neither OnConvert nor a selection change stores the emptied fields into a
    // set. It stays -1 when nothing is listed.
    jobs.currentIndex = -1;
    ClearInputEdits();
    ClearOutputEdits();

    // The position in this array is what identifies a type to RinexKindOfTypeText, so the order
    // must not change.
    const std::string typeNames[4] = {LoadStr(IDS_TYPE_OBS_FILES), LoadStr(IDS_TYPE_NAV_FILES),
                                      LoadStr(IDS_TYPE_NAVG_FILES), LoadStr(IDS_TYPE_MET_FILES)};
    const RinexKind kind = RinexKindOfTypeText(type.Str(), typeNames);
    list_.ResetContent();
    const std::string searchDir = ScanDirectory(FieldText(IDC_RINEX_INPUT_DIR_LABEL), MAX_PATH + 1);
    const std::string targetDir = ScanDirectory(FieldText(IDC_RINEX_OUTPUT_DIR_LABEL), MAX_PATH + 1);
    for (const std::string& name : ListRinexFiles(searchDir, RinexTypePatterns(type.Str()), kind, checks_))
        list_.AddString(name.c_str());

    // The second pass reads the names back from the list box, so that set i matches line i even if
    // the list box orders its lines itself.
    int firstRecognised = -1;
    for (int line = 0; line < list_.GetCount(); ++line) {
        CString name;
        list_.GetText(line, name);
        jobs.sets.push_back(BuildRinexFileSet(name.Str(), searchDir, targetDir, checks_, false));
        if (firstRecognised < 0 && !jobs.sets.back().LacksInput()) firstRecognised = line;
    }
    if (jobs.sets.empty()) {
        DisableControls();
        return;
    }
    const int shown = firstRecognised < 0 ? 0 : firstRecognised;
    // In a multiple-selection list box the caret and the selection are separate, so both are set.
    // Neither message raises LBN_SELCHANGE, which is why currentIndex and the fields are updated
    // by hand below.
    list_.SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(shown), FALSE);
    list_.SetSel(shown, TRUE);
    jobs.currentIndex = shown;
    ShowSet(jobs.sets[static_cast<size_t>(shown)]);
    EnableControls();
}

void CMyPropertyPage2::ShowSet(const RinBvnFilesData& set) { WriteFields(ShownRinexSet(set, Dirs())); }

// The set is replaced as a whole by what the fields and directories give, not merged with its
// former content.
void CMyPropertyPage2::StoreSet(RinBvnFilesData& set) const { set = StoredRinexSet(ReadFields(), Dirs()); }

// The overwrite index is passed on as the mode, in the order of kOverwriteEntries.
void CMyPropertyPage2::ReadOptions(RinexToRawOptions& options) const {
    options.overwriteMode =
        static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_RINEX_OVERWRITE, CB_GETCURSEL, 0, 0));
    const RinexPageOptions boxes = Options();
    options.useGps = boxes.useGps;
    options.useGlonass = boxes.useGlonass;
    options.makeB = boxes.makeB;
    options.makeE = boxes.makeE;
    options.makeS = boxes.makeS;
}

// The new directory comes first here, while CMyPropertyPage4::RebaseOutputs takes the old one
// first. Both are strings, so a swapped call would still compile.
void CMyPropertyPage2::RebaseOutputs(RinBvnFilesData& set, const std::string& newDir,
                                     const std::string& oldDir) const {
    set.RebaseOutputs(newDir, oldDir);
}

// Uses the chosen directories with a trailing backslash, whereas the scan takes its directories
// from the label texts.
void CMyPropertyPage2::BuildSetFromFile(const CString& fileName, RinBvnFilesData& set) const {
    set = BuildRinexFileSet(fileName.Str(), WithBackslash(inputDir), WithBackslash(outputDir), checks_, true);
}

// An observation file brings a whole new set: ChooseRinexObs fills both the shown fields and the
// stored form. The stored form replaces the caret line's set at once, and without a valid caret
// line only the fields change. A refusal returns before either is touched.
int CMyPropertyPage2::ChooseObsFile(const std::string& path) {
    RinBvnFilesData fields;
    RinBvnFilesData newSet;
    if (!ChooseRinexObs(path, Dirs(), checks_, fields, newSet)) return 0;
    const int caret = CaretLine();
    if (ValidSet(caret)) jobs.sets[static_cast<size_t>(caret)] = newSet;
    WriteFields(fields);
    return 1;
}

// Starts from the present fields, so edits in the other fields go through the same call. The set
// itself is not written here; it gets the new name at the next StoreSet. ChooseNavgFile differs
// only in passing true to ChooseRinexNav.
int CMyPropertyPage2::ChooseNavFile(const std::string& path) {
    RinBvnFilesData fields = ReadFields();
    if (!ChooseRinexNav(path, false, Dirs(), checks_, fields)) return 0;
    WriteFields(fields);
    return 1;
}

int CMyPropertyPage2::ChooseNavgFile(const std::string& path) {
    RinBvnFilesData fields = ReadFields();
    if (!ChooseRinexNav(path, true, Dirs(), checks_, fields)) return 0;
    WriteFields(fields);
    return 1;
}

// No check is made and the result is 1 in every case, so a B name is not refused on either the
// button or the typing path.
int CMyPropertyPage2::ChooseBFile(const std::string& path) {
    RinBvnFilesData fields = ReadFields();
    ChooseRinexBfile(path, Dirs(), fields);
    WriteFields(fields);
    return 1;
}

void CMyPropertyPage2::ShowFreeSpace(const char* path) {
    ShowFreeSpaceIn(path, IDC_RINEX_OUTPUT_DIR_LABEL, IDC_RINEX_FREE_SPACE_LABEL, IDC_RINEX_FREE_SPACE);
}

// The states depend on the check boxes and on whether statusDialogs is empty, so they are computed
// afresh at each call.
void CMyPropertyPage2::EnableControls() { ApplyStates(RinexEnabledControls(Options(), statusDialogs.empty())); }

void CMyPropertyPage2::DisableControls() { ApplyStates(RinexDisabledControls()); }

void CMyPropertyPage2::ClearInputEdits() {
    for (int id : {IDC_RINEX_OBS_EDIT, IDC_RINEX_NAV_EDIT, IDC_RINEX_NAVG_EDIT, IDC_RINEX_MET_EDIT})
        SetFieldText(id, "");
}

void CMyPropertyPage2::ClearOutputEdits() {
    for (int id : {IDC_RINEX_B_EDIT, IDC_RINEX_E_EDIT, IDC_RINEX_S_EDIT}) SetFieldText(id, "");
}

// Text typed since the last store exists only in the fields, so it must go into the current set
// before DoConversion.
void CMyPropertyPage2::OnConvert() {
    if (ValidSet(jobs.currentIndex)) StoreSet(jobs.sets[static_cast<size_t>(jobs.currentIndex)]);
    DoConversion();
}

// Finds the button's row, asks for a file and passes the path to the action of that row.
// Cancelling the dialog leaves fields and sets as they were.
void CMyPropertyPage2::OnFileButton(int buttonId) {
    const FileButton* button = nullptr;
    for (const FileButton& candidate : kFileButtons)
        if (candidate.buttonId == buttonId) button = &candidate;
    if (!button) return;
    FileChoiceRequest request;
    request.open = button->open;
    request.filter = LoadStr(button->filterId);
    request.title = LoadStr(button->titleId);
    request.flags = button->open ? kExistingFileFlags : kOutputNameFlags;
    // The dialog starts where the field's present file lies. A field that yields no directory,
    // such as an empty one, falls back to the chosen input or output directory of its side.
    request.initialDir = GetPathDir(FieldText(button->editId).c_str());
    if (request.initialDir.empty()) request.initialDir = (button->inputSide ? inputDir : outputDir).Str();
    std::string path;
    if (!CurrentFileChoosers().ChooseFile(this, request, &path)) return;

    int accepted = 1;
    switch (button->action) {
    case FileButtonAction::Obs: accepted = ChooseObsFile(path); break;
    case FileButtonAction::Nav: accepted = ChooseNavFile(path); break;
    case FileButtonAction::Navg: accepted = ChooseNavgFile(path); break;
    // The fields are written only after acceptance, so a refused file changes nothing on the page.
    case FileButtonAction::Met: {
        RinBvnFilesData fields = ReadFields();
        accepted = ChooseRinexMet(path, Dirs(), checks_, fields);
        if (accepted) WriteFields(fields);
        break;
    }
    case FileButtonAction::BFile: ChooseBFile(path); break;
    // The chosen path is shown relative to the output label as ShownName decides; accepted keeps
    // its initial 1.
    case FileButtonAction::OutputName:
        SetFieldText(button->editId, ShownName(path, FieldText(IDC_RINEX_OUTPUT_DIR_LABEL)));
        break;
    }
    if (!accepted) RefuseFile(button->editId, button->kindId, path);
}

void CMyPropertyPage2::OnInputDirectory() {
    std::string directory;
    const std::string title = LoadStr(IDS_SET_INPUT_DIRECTORY), filter = LoadStr(IDS_FILTER_RINEX_FILES);
    if (!CurrentFileChoosers().ChooseDirectory(this, title, filter, FieldText(IDC_RINEX_INPUT_DIR_LABEL), &directory))
        return;
    // The label must show the new directory before the scan, which reads it from there. The output
    // label is passed its own present text, so only the input side changes.
    inputDir = directory;
    ShowDirectories(IDC_RINEX_INPUT_DIR_LABEL, inputDir, IDC_RINEX_OUTPUT_DIR_LABEL,
                    FieldText(IDC_RINEX_OUTPUT_DIR_LABEL));
    ScanInputDirectory(typeText);
}

// The caret set is stored first so that typed names move along with the others, and shown last
// because the fields still hold the names from before the move. Sets of unselected lines are moved
// too.
void CMyPropertyPage2::RebaseAllOutputs(const std::string& newDir, const std::string& oldDir) {
    if (jobs.sets.empty()) return;
    const int caret = CaretLine();
    if (ValidSet(caret)) StoreSet(jobs.sets[static_cast<size_t>(caret)]);
    for (RinBvnFilesData& set : jobs.sets) RebaseOutputs(set, newDir, oldDir);
    if (ValidSet(caret)) ShowSet(jobs.sets[static_cast<size_t>(caret)]);
}

void CMyPropertyPage2::OnOutputDirectory() {
    std::string directory;
    const std::string title = LoadStr(IDS_SET_OUTPUT_DIRECTORY), filter = LoadStr(IDS_FILTER_RAW_FILES);
    if (!CurrentFileChoosers().ChooseDirectory(this, title, filter, FieldText(IDC_RINEX_OUTPUT_DIR_LABEL), &directory))
        return;
    // Must be read before ShowDirectories replaces the label, or the old directory would be lost
    // and the sets could not be moved away from it.
    const std::string oldDir = FieldText(IDC_RINEX_OUTPUT_DIR_LABEL);
    outputDir = directory;
    ShowDirectories(IDC_RINEX_INPUT_DIR_LABEL, FieldText(IDC_RINEX_INPUT_DIR_LABEL), IDC_RINEX_OUTPUT_DIR_LABEL,
                    outputDir);
    // The new directory is read back from the label, so the outputs are rebased on the text that
    // is displayed.
    RebaseAllOutputs(FieldText(IDC_RINEX_OUTPUT_DIR_LABEL), oldDir);
    ShowFreeSpace(directory.c_str());
}

// The output takes the input label's text. As in OnOutputDirectory, the old output text is saved
// before the label changes.
void CMyPropertyPage2::OnSameDirectory() {
    const std::string inputLabel = FieldText(IDC_RINEX_INPUT_DIR_LABEL);
    const std::string oldDir = FieldText(IDC_RINEX_OUTPUT_DIR_LABEL);
    outputDir = inputLabel;
    SetFieldText(IDC_RINEX_OUTPUT_DIR_LABEL, inputLabel);
    RebaseAllOutputs(inputLabel, oldDir);
    ShowFreeSpace(outputDir);
}

void CMyPropertyPage2::OnTypeChosen() {
    CComboBox* types = static_cast<CComboBox*>(GetDlgItem(IDC_RINEX_TYPE));
    const int chosen = types->GetCurSel();
    // No entry is selected when the text was typed; that case is left to OnTypeLostFocus.
    if (chosen < 0) return;
    types->GetLBText(chosen, typeText);
    ScanInputDirectory(typeText);
}

// Handles a typed type text. A selected entry has been scanned by OnTypeChosen already, and text
// equal to typeText apart from case would only repeat the last scan and throw away edits.
void CMyPropertyPage2::OnTypeLostFocus() {
    CComboBox* types = static_cast<CComboBox*>(GetDlgItem(IDC_RINEX_TYPE));
    if (types->GetCurSel() >= 0) return;
    const std::string typed = TrimBlanks(FieldText(IDC_RINEX_TYPE));
    if (EqualNoCase(typed, typeText.Str())) return;
    typeText = typed;
    ScanInputDirectory(typeText);
}

// Builds the caret line's set again from its listed name, which discards the edits made to that
// set.
void CMyPropertyPage2::OnListDoubleClick() {
    const int line = CaretLine();
    if (!ValidSet(line)) return;
    CString name;
    list_.GetText(line, name);
    BuildSetFromFile(name, jobs.sets[static_cast<size_t>(line)]);
    jobs.currentIndex = line;
    ShowSet(jobs.sets[static_cast<size_t>(line)]);
}

// Gaining the focus remembers the text; losing it treats a changed text like a file chosen with
// the button. The remembered name is what the field returns to if the new one is refused. Fields
// not listed in the switch are taken as typed.
void CMyPropertyPage2::OnNameFieldFocus(int editId, bool gained) {
    std::string* remembered = nullptr;
    int (CMyPropertyPage2::*choose)(const std::string&) = nullptr;
    switch (editId) {
    case IDC_RINEX_OBS_EDIT: remembered = &rememberedObs_; choose = &CMyPropertyPage2::ChooseObsFile; break;
    case IDC_RINEX_NAV_EDIT: remembered = &rememberedNav_; choose = &CMyPropertyPage2::ChooseNavFile; break;
    case IDC_RINEX_NAVG_EDIT: remembered = &rememberedNavg_; choose = &CMyPropertyPage2::ChooseNavgFile; break;
    case IDC_RINEX_B_EDIT: remembered = &rememberedB_; choose = &CMyPropertyPage2::ChooseBFile; break;
    default: return;
    }
    const std::string text = TrimBlanks(FieldText(editId));
    if (gained) {
        *remembered = text;
        return;
    }
    // Merely passing through a field, or changing only letter case, must not rerun the choice: for
    // the observation field that would replace the whole set.
    if (EqualNoCase(text, *remembered)) return;
    // An emptied B field is excluded here and goes on to ChooseBFile with an empty path.
    if (text.empty() && editId != IDC_RINEX_B_EDIT) {
        // An emptied input is taken as it is; no observation file, no B-File.
        if (editId == IDC_RINEX_OBS_EDIT) SetFieldText(IDC_RINEX_B_EDIT, "");
        return;
    }
    if ((this->*choose)(text)) return;
    // The earlier name is put back before the refusal is reported, so the field does not keep the
    // rejected text.
    SetFieldText(editId, *remembered);
    RefuseFile(editId, FileKindOf(editId), text);
}

// File buttons and check boxes are looked up in their tables first, so a new one needs a table row
// and no case below. Their other notification codes fall through to the switch and end in FALSE.
BOOL CMyPropertyPage2::OnPageCommand(int id, int code) {
    for (const FileButton& button : kFileButtons) {
        if (button.buttonId == id && code == BN_CLICKED) {
            OnFileButton(id);
            return TRUE;
        }
    }
    for (int box : kCheckBoxes) {
        if (box == id && code == BN_CLICKED) {
            ApplyStates(RinexCheckBoxClicked(id, Options(), list_.GetCount() > 0));
            return TRUE;
        }
    }
    switch (id) {
    case IDC_RINEX_CONVERT:
        if (code == BN_CLICKED) OnConvert();
        return TRUE;  // never the dialog's OK
    case IDC_RINEX_INPUT_DIR: if (code == BN_CLICKED) OnInputDirectory(); return TRUE;
    case IDC_RINEX_OUTPUT_DIR: if (code == BN_CLICKED) OnOutputDirectory(); return TRUE;
    case IDC_RINEX_SAME_DIR: if (code == BN_CLICKED) OnSameDirectory(); return TRUE;
    case IDC_RINEX_TYPE:
        if (code == CBN_SELCHANGE) OnTypeChosen();
        else if (code == CBN_KILLFOCUS) OnTypeLostFocus();
        return TRUE;
    case IDC_RINEX_FILE_LIST:
        if (code == LBN_SELCHANGE) {
            const int caret = CaretLine();
            if (caret != jobs.currentIndex) {
                if (ValidSet(jobs.currentIndex)) StoreSet(jobs.sets[static_cast<size_t>(jobs.currentIndex)]);
                if (ValidSet(caret)) {
                    ShowSet(jobs.sets[static_cast<size_t>(caret)]);
                    jobs.currentIndex = caret;
                }
            }
        } else if (code == LBN_DBLCLK) {
            OnListDoubleClick();
        }
        return TRUE;
    case IDC_RINEX_OBS_EDIT:
    case IDC_RINEX_NAV_EDIT:
    case IDC_RINEX_NAVG_EDIT:
    case IDC_RINEX_B_EDIT:
        if (code == EN_SETFOCUS || code == EN_KILLFOCUS) OnNameFieldFocus(id, code == EN_SETFOCUS);
        return TRUE;
    default:
        return FALSE;
    }
}

// Only the context menu is answered here, with the help table of this page; other messages go on
// to ConversionPage.
BOOL CMyPropertyPage2::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
    case WM_CONTEXTMENU:
        ProgramHelp(reinterpret_cast<HWND>(wParam), HELP_CONTEXTMENU, reinterpret_cast<ULONG_PTR>(kRinexPageHelpIds));
        *result = 0;
        return TRUE;
    default:
        break;
    }
    return ConversionPage::OnMessage(message, wParam, lParam, result);
}
