/*
 * Runs the page that turns a directory of raw files into conversion jobs. ScanInputDirectory lists
 * the files and builds one file set and one header record for each list line, so a line number
 * indexes both vectors. The name fields show one set at a time, jobs.currentSet, and edits to them
 * reach that set only when StoreSet runs: on a change of line, on a change of output directory and
 * before a conversion. Commands arrive through OnPageCommand, and a name typed or picked for a
 * checked field passes through the same Choose method. Another input directory or file type starts
 * a new scan, which drops the sets and header records held so far.
 */
#include "raw_to_rinex_page.h"

#include <algorithm>

#include "conversion_status_dialog.h"
#include "file_choosers.h"
#include "header_data_sheet.h"
#include "message_crack.h"
#include "path_names.h"
#include "program_paths.h"
#include "raw_directory_scan.h"
#include "system_queries.h"
#include "tranzo_ids.h"
#include "tranzolib.h"

namespace {
// A name field and the set's name it shows, in the set's field order.
struct NameField {
    int editId;
    std::string BvnRinFilesData::*name;
};
// ReadFields and WriteFields both walk this table, so they cannot disagree on which field shows
// which name. A name without a row here would be read back as its default, since ReadFields starts
// from a fresh record.
const NameField kNameFields[] = {
    {IDC_RAW_OBS_EDIT, &BvnRinFilesData::obsFile}, {IDC_RAW_NAVG_EDIT, &BvnRinFilesData::glonassNavFile},
    {IDC_RAW_NAV_EDIT, &BvnRinFilesData::navFile}, {IDC_RAW_MET_EDIT, &BvnRinFilesData::metFile},
    {IDC_RAW_ION_EDIT, &BvnRinFilesData::ionFile}, {IDC_RAW_S_EDIT, &BvnRinFilesData::sFile},
    {IDC_RAW_E_EDIT, &BvnRinFilesData::eFile},     {IDC_RAW_B_EDIT, &BvnRinFilesData::bFile},
};

// The entries of the overwrite box (OverwriteMode 0, 1, 2 and one that
// passes no mode to the job).
const std::vector<const char*> kOverwriteEntries = {"Always overwrite", "Prompt for overwrite", "Never overwrite", ""};

// What a file button asks for and what it does with the answer.
enum class FileButtonAction { BFile, EFile, SFile, IonFile, ObsName, OutputName };
// One row drives the whole path of a button in OnFileButton: the dialog to open, where it starts
// and which action takes the answer.
struct FileButton {
    int buttonId;
    int editId;
    bool open;      // open dialog, else save dialog
    bool inputSide; // starts in the input directory, else the output one
    UINT filterId;
    UINT titleId;
    FileButtonAction action;
    UINT kindId;  // the kind of file the field takes when it checks one, for its refusal; else 0
};
const FileButton kFileButtons[] = {
    {IDC_RAW_B_BUTTON, IDC_RAW_B_EDIT, true, true, IDS_FILTER_B_FILES, IDS_TITLE_B_FILE, FileButtonAction::BFile,
     IDS_KIND_B_FILE},
    {IDC_RAW_E_BUTTON, IDC_RAW_E_EDIT, true, true, IDS_FILTER_E_FILES, IDS_TITLE_E_FILE, FileButtonAction::EFile,
     IDS_KIND_E_FILE},
    {IDC_RAW_S_BUTTON, IDC_RAW_S_EDIT, true, true, IDS_FILTER_S_FILES, IDS_TITLE_S_FILE, FileButtonAction::SFile,
     IDS_KIND_S_FILE},
    {IDC_RAW_ION_BUTTON, IDC_RAW_ION_EDIT, true, true, IDS_FILTER_ION_FILES, IDS_TITLE_ION_FILE,
     FileButtonAction::IonFile, IDS_KIND_ION_FILE},
    {IDC_RAW_OBS_BUTTON, IDC_RAW_OBS_EDIT, false, false, IDS_FILTER_OBS_FILES, IDS_TITLE_OBS_FILE,
     FileButtonAction::ObsName, 0},
    {IDC_RAW_NAV_BUTTON, IDC_RAW_NAV_EDIT, false, false, IDS_FILTER_NAV_FILES, IDS_TITLE_NAV_FILE,
     FileButtonAction::OutputName, 0},
    {IDC_RAW_NAVG_BUTTON, IDC_RAW_NAVG_EDIT, false, false, IDS_FILTER_NAVG_FILES, IDS_TITLE_NAVG_FILE,
     FileButtonAction::OutputName, 0},
    {IDC_RAW_MET_BUTTON, IDC_RAW_MET_EDIT, false, false, IDS_FILTER_MET_FILES, IDS_TITLE_MET_FILE,
     FileButtonAction::OutputName, 0},
};

// The kind of file field `editId` takes (its button's), 0 for a field that checks nothing.
UINT FileKindOf(int editId) {
    // The observation field gives 0: its Choose method refuses nothing, so no refusal needs a
    // kind.
    for (const FileButton& button : kFileButtons)
        if (button.editId == editId) return button.kindId;
    return 0;
}

constexpr DWORD kExistingFileFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_NOTESTFILECREATE;
// Unlike the flags above, these demand neither an existing path nor an existing file.
constexpr DWORD kObsNameFlags = OFN_HIDEREADONLY | OFN_NOTESTFILECREATE;

// Each of these boxes starts checked, and a click on one is routed by OnPageCommand through this
// same list.
const int kCheckBoxes[] = {IDC_RAW_USE_GPS,  IDC_RAW_USE_GLONASS, IDC_RAW_MAKE_OBS,
                           IDC_RAW_MAKE_NAV, IDC_RAW_MAKE_NAVG,   IDC_RAW_MAKE_MET};

// Context help of the page: (control id, help context) pairs ended by 0, 0.
const DWORD kRawPageHelpIds[] = {
    IDC_RAW_INPUT_DIR, HELP_RAW_INPUT_DIR, IDC_RAW_TYPE, HELP_RAW_TYPE,
    IDC_RAW_FILE_LIST, HELP_RAW_FILE_LIST, IDC_RAW_ADDITIONAL_INFO, HELP_RAW_ADDITIONAL_INFO,
    IDC_RAW_B_BUTTON, HELP_RAW_B_BUTTON, IDC_RAW_B_EDIT, HELP_RAW_B_EDIT,
    IDC_RAW_E_BUTTON, HELP_RAW_E_BUTTON, IDC_RAW_E_EDIT, HELP_RAW_E_EDIT,
    IDC_RAW_S_BUTTON, HELP_RAW_S_BUTTON, IDC_RAW_S_EDIT, HELP_RAW_S_EDIT,
    IDC_RAW_ION_BUTTON, HELP_RAW_ION_BUTTON, IDC_RAW_ION_EDIT, HELP_RAW_ION_EDIT,
    IDC_RAW_CONVERT, HELP_RAW_CONVERT, IDC_RAW_OBS_BUTTON, HELP_RAW_OBS_BUTTON,
    IDC_RAW_OBS_EDIT, HELP_RAW_OBS_EDIT, IDC_RAW_NAV_BUTTON, HELP_RAW_NAV_BUTTON,
    IDC_RAW_NAV_EDIT, HELP_RAW_NAV_EDIT, IDC_RAW_NAVG_EDIT, HELP_RAW_NAVG_EDIT,
    IDC_RAW_MET_BUTTON, HELP_RAW_MET_BUTTON, IDC_RAW_NAVG_BUTTON, HELP_RAW_NAVG_BUTTON,
    IDC_RAW_MET_EDIT, HELP_RAW_MET_EDIT, IDC_RAW_OUTPUT_DIR, HELP_RAW_OUTPUT_DIR,
    IDC_RAW_SAME_DIR, HELP_RAW_SAME_DIR, IDC_RAW_INPUT_DIR_LABEL, HELP_RAW_INPUT_DIR_LABEL,
    IDC_RAW_OUTPUT_DIR_LABEL, HELP_RAW_OUTPUT_DIR_LABEL, IDC_RAW_OVERWRITE, HELP_RAW_OVERWRITE,
    IDC_RAW_USE_GPS, HELP_RAW_USE_GPS, IDC_RAW_USE_GLONASS, HELP_RAW_USE_GLONASS,
    IDC_RAW_MAKE_OBS, HELP_RAW_MAKE_OBS, IDC_RAW_MAKE_NAV, HELP_RAW_MAKE_NAV,
    IDC_RAW_MAKE_NAVG, HELP_RAW_MAKE_NAVG, IDC_RAW_MAKE_MET, HELP_RAW_MAKE_MET,
    IDC_RAW_FREE_SPACE_LABEL, HELP_RAW_FREE_SPACE, IDC_RAW_FREE_SPACE, HELP_RAW_FREE_SPACE,
    0, 0,
};

}  // namespace

CMyPropertyPage1::CMyPropertyPage1(const char* inputDirectory, const char* outputDirectory)
    : ConversionPage(IDD_RAW_TO_RINEX_PAGE, HELP_RAW_TO_RINEX_PAGE, inputDirectory, outputDirectory),
      savedInputDir(inputDirectory), savedOutputDir(outputDirectory), checks_(LibraryRawFileChecks()) {}

// The pointer leads into jobs.fileSets, so it is valid only until the next scan clears the vector.
// An index without a set gives null.
const BvnRinFilesData* CMyPropertyPage1::RawFileSetAt(int index) const {
    return ValidSet(index) ? &jobs.fileSets[static_cast<size_t>(index)] : nullptr;
}

BOOL CMyPropertyPage1::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    convert_.SubclassDlgItem(IDC_RAW_CONVERT, this);
    convert_.LoadBitmaps(IDB_CONVERT_UP, IDB_CONVERT_DOWN, IDB_CONVERT_FOCUS, IDB_CONVERT_DISABLED);
    convert_.SizeToContent();
    BindFileList(list_, IDC_RAW_FILE_LIST);

    for (int id : kCheckBoxes) CheckDlgButton(m_hWnd, id, BST_CHECKED);
    // The labels have to be filled before the scan at the end of this method, because
    // ScanInputDirectory takes both directories from their text.
    ShowDirectories(IDC_RAW_INPUT_DIR_LABEL, savedInputDir, IDC_RAW_OUTPUT_DIR_LABEL, savedOutputDir);
    ShowFreeSpace(savedOutputDir);

    CComboBox* types = FillTypeAndOverwrite(IDC_RAW_TYPE,
                                            JoinedTypeTexts({{IDS_TYPE_B_FILES, IDS_PATTERN_B_FILES},
                                                             {IDS_TYPE_E_FILES, IDS_PATTERN_E_FILES},
                                                             {IDS_TYPE_S_FILES, IDS_PATTERN_S_FILES},
                                                             {IDS_TYPE_ALL_FILES, IDS_PATTERN_ALL_FILES}}),
                                            IDC_RAW_OVERWRITE, kOverwriteEntries);

    ClearInputEdits();
    ClearOutputEdits();
    // typeText remembers the type last scanned for; later rescans use it, and OnTypeLostFocus
    // compares typed text with it.
    types->GetLBText(types->GetCurSel(), typeText);
    ScanInputDirectory(typeText);
    return TRUE;
}

// Gives the names exactly as shown; StoreSet passes them through StoredSet with the directory
// labels before they go into a set.
BvnRinFilesData CMyPropertyPage1::ReadFields() const {
    BvnRinFilesData fields;
    for (const NameField& field : kNameFields) fields.*field.name = FieldText(field.editId);
    return fields;
}

void CMyPropertyPage1::WriteFields(const BvnRinFilesData& fields) {
    for (const NameField& field : kNameFields) SetFieldText(field.editId, fields.*field.name);
}

DirectoryLabels CMyPropertyPage1::Labels() const {
    return {FieldText(IDC_RAW_INPUT_DIR_LABEL), FieldText(IDC_RAW_OUTPUT_DIR_LABEL)};
}

RawPageOptions CMyPropertyPage1::Options() const {
    RawPageOptions options;
    options.useGps = IsDlgButtonChecked(m_hWnd, IDC_RAW_USE_GPS) == BST_CHECKED;
    options.useGlonass = IsDlgButtonChecked(m_hWnd, IDC_RAW_USE_GLONASS) == BST_CHECKED;
    options.makeObs = IsDlgButtonChecked(m_hWnd, IDC_RAW_MAKE_OBS) == BST_CHECKED;
    options.makeNav = IsDlgButtonChecked(m_hWnd, IDC_RAW_MAKE_NAV) == BST_CHECKED;
    options.makeGlonassNav = IsDlgButtonChecked(m_hWnd, IDC_RAW_MAKE_NAVG) == BST_CHECKED;
    options.makeMet = IsDlgButtonChecked(m_hWnd, IDC_RAW_MAKE_MET) == BST_CHECKED;
    return options;
}

int CMyPropertyPage1::CaretLine() const { return CaretLineOf(IDC_RAW_FILE_LIST); }

// Rebuilds the list, the sets and the header records together, so that line i, set i and record i
// belong to one file. Edits made to the earlier sets and records are lost.
void CMyPropertyPage1::ScanInputDirectory(const CString& type) {
    jobs.fileSets.clear();
    jobs.headerData.clear();
    // With no current set, a later SelectSet or OnConvert does not store the cleared fields into
    // one of the new sets.
    jobs.currentSet = -1;
    ClearInputEdits();
    ClearOutputEdits();

    const RawFileKind kind =
        RawKindOfTypeText(type.Str(), LoadStr(IDS_TYPE_B_FILES), LoadStr(IDS_TYPE_E_FILES), LoadStr(IDS_TYPE_S_FILES));
    const std::string pattern = TextInParentheses(type);
    list_.ResetContent();
    const DirectoryLabels labels = Labels();
    const std::string inputDir = ScanDirectory(labels.input, MAX_PATH + 1);
    const std::string outputDir = ScanDirectory(labels.output, MAX_PATH + 1);
    for (const std::string& name : ListRawFiles(inputDir, pattern, kind, checks_)) list_.AddString(name.c_str());

    // One record for the whole scan: every set starts from the same defaults.
    const dataObsNavMet fresh;
    int firstAccepted = -1;
    // Names are read back from the list box instead of from ListRawFiles, so set i matches line i
    // even if the list box puts the names in an order of its own.
    for (int line = 0; line < list_.GetCount(); ++line) {
        CString name;
        list_.GetText(line, name);
        jobs.fileSets.push_back(BuildRawFileSet(name.Str(), inputDir, outputDir, checks_));
        jobs.headerData.push_back(fresh);
        if (firstAccepted < 0 && !jobs.fileSets.back().LacksRawInput()) firstAccepted = line;
    }
    // Nothing was listed: currentSet stays -1 and the fields stay empty.
    if (jobs.fileSets.empty()) {
        DisableControls();
        return;
    }
    const int shown = firstAccepted < 0 ? 0 : firstAccepted;
    // Selecting by message sends no LBN_SELCHANGE, so SelectSet does not run and the set is shown
    // here by hand. Caret and currentSet must end on the same line, because SelectSet takes a
    // difference between them as a move by the user.
    list_.SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(shown), FALSE);
    list_.SetSel(shown, TRUE);
    jobs.currentSet = shown;
    ShowSet(jobs.fileSets[static_cast<size_t>(shown)]);
    EnableControls();
}

// Makes the set of one list line anew from its file name and the saved directories, ignoring
// whatever the fields or the old set hold.
BvnRinFilesData CMyPropertyPage1::BuildSet(const CString& line) const {
    std::string inputDir = savedInputDir.Str();
    std::string outputDir = savedOutputDir.Str();
    AddTrailingBackslash(inputDir);
    AddTrailingBackslash(outputDir);
    return BuildRawFileSet(line.Str(), inputDir, outputDir, checks_);
}

// Replaces the whole set, not single names, so the fields must be showing this very set when it is
// called.
void CMyPropertyPage1::StoreSet(BvnRinFilesData& set) const { set = StoredSet(ReadFields(), Labels()); }

void CMyPropertyPage1::ShowSet(const BvnRinFilesData& set) { WriteFields(ShownSet(set, Labels())); }

void CMyPropertyPage1::SelectSet() {
    const int caret = CaretLine();
    // Still on the same line: showing the set again would overwrite names typed since it was
    // shown.
    if (caret == jobs.currentSet) return;
    // Has to come before ShowSet, which overwrites the fields and with them the only copy of the
    // edits.
    if (ValidSet(jobs.currentSet)) StoreSet(jobs.fileSets[static_cast<size_t>(jobs.currentSet)]);
    if (!ValidSet(caret)) return;
    ShowSet(jobs.fileSets[static_cast<size_t>(caret)]);
    jobs.currentSet = caret;
}

// Returns 0 for a refused file, with the fields as they were, and 1 for one taken. The work is
// done on a copy of the fields, written back only at the end. The leading :: is needed because
// this method hides the free function of the same name.
int CMyPropertyPage1::ChooseBfile(const std::string& path) {
    BvnRinFilesData fields = ReadFields();
    BvnRinFilesData newSet;
    const NameChoice choice = ::ChooseBfile(path, Labels(), checks_, fields, newSet);
    if (choice == NameChoice::Rejected) return 0;
    const int caret = CaretLine();
    // A choice that makes a new set also replaces the stored set at the caret, so set and fields
    // change together.
    if (choice == NameChoice::NewSet && ValidSet(caret)) jobs.fileSets[static_cast<size_t>(caret)] = newSet;
    WriteFields(fields);
    return 1;
}

int CMyPropertyPage1::ChooseEfile(const std::string& path) {
    BvnRinFilesData fields = ReadFields();
    if (::ChooseEfile(path, Labels(), checks_, fields) == NameChoice::Rejected) return 0;
    WriteFields(fields);
    return 1;
}

int CMyPropertyPage1::ChooseSfile(const std::string& path) {
    BvnRinFilesData fields = ReadFields();
    if (::ChooseSfile(path, Labels(), checks_, fields) == NameChoice::Rejected) return 0;
    WriteFields(fields);
    return 1;
}

// Cannot refuse; it returns 1 to share the signature that OnNameFieldFocus calls through a member
// pointer.
int CMyPropertyPage1::ChooseObsName(const std::string& path) {
    BvnRinFilesData fields = ReadFields();
    ::ChooseObsName(path, Labels(), fields);
    WriteFields(fields);
    return 1;
}

void CMyPropertyPage1::ReadOptions(BvnRinJobs& target) const {
    // The mode is the position of the entry in the box, so reordering kOverwriteEntries would
    // change what each entry does. CB_GETCURSEL gives -1 when nothing is selected.
    target.overwriteMode = static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_RAW_OVERWRITE, CB_GETCURSEL, 0, 0));
    const RawPageOptions options = Options();
    target.useGps = options.useGps;
    target.useGlonass = options.useGlonass;
    target.makeObs = options.makeObs;
    target.makeGlonassNav = options.makeGlonassNav;
    target.makeNav = options.makeNav;
    target.makeMet = options.makeMet;
}

// The states depend on the check boxes and on whether any status dialog is left in statusDialogs.
void CMyPropertyPage1::EnableControls() { ApplyStates(EnabledControls(Options(), statusDialogs.empty())); }

void CMyPropertyPage1::DisableControls() { ApplyStates(DisabledControls()); }

// Empties the fields only; a stored set keeps its names unless StoreSet runs afterwards.
void CMyPropertyPage1::ClearInputEdits() {
    for (int id : {IDC_RAW_B_EDIT, IDC_RAW_E_EDIT, IDC_RAW_S_EDIT, IDC_RAW_ION_EDIT}) SetFieldText(id, "");
}

void CMyPropertyPage1::ClearOutputEdits() {
    for (int id : {IDC_RAW_OBS_EDIT, IDC_RAW_NAV_EDIT, IDC_RAW_NAVG_EDIT, IDC_RAW_MET_EDIT}) SetFieldText(id, "");
}

void CMyPropertyPage1::ShowFreeSpace(const char* path) {
    ShowFreeSpaceIn(path, IDC_RAW_OUTPUT_DIR_LABEL, IDC_RAW_FREE_SPACE_LABEL, IDC_RAW_FREE_SPACE);
}

void CMyPropertyPage1::OnAdditionalInfo() {
    if (jobs.headerData.empty()) return;
    // Without a current set the editor starts from the first record, which exists because of the
    // test above.
    const int current = ValidSet(jobs.currentSet) ? jobs.currentSet : 0;
    // A copy is edited, so the records in jobs.headerData stay as they are until ApplyHeaderData
    // decides which of them take the result.
    dataObsNavMet record = jobs.headerData[static_cast<size_t>(current)];
    bool applied = false;
    const INT_PTR result = EditHeaderData(record, LoadStr(IDS_ADDITIONAL_INFO_CAPTION).c_str(), &applied);
    std::vector<bool> selected;
    // One flag for each record, by list line. GetSel gives a positive value for a selected line,
    // while 0 and the error value -1 both count as not selected.
    for (int i = 0; i < static_cast<int>(jobs.headerData.size()); ++i) selected.push_back(list_.GetSel(i) > 0);
    ApplyHeaderData(jobs.headerData, selected, static_cast<int>(result), applied, record);
}

void CMyPropertyPage1::OnConvert() {
    // Names typed since the set was shown exist only in the fields; without this the run would use
    // the older ones.
    if (ValidSet(jobs.currentSet)) StoreSet(jobs.fileSets[static_cast<size_t>(jobs.currentSet)]);
    RunConversion();
}

void CMyPropertyPage1::OnFileButton(int buttonId) {
    const FileButton* button = nullptr;
    for (const FileButton& candidate : kFileButtons)
        if (candidate.buttonId == buttonId) button = &candidate;
    if (!button) return;
    FileChoiceRequest request;
    request.open = button->open;
    request.filter = LoadStr(button->filterId);
    request.title = LoadStr(button->titleId);
    request.flags = button->action == FileButtonAction::ObsName ? kObsNameFlags : kExistingFileFlags;
    // The dialog opens where the field's present file lies; only when its text yields no directory
    // does the saved input or output directory serve.
    request.initialDir = GetPathDir(FieldText(button->editId).c_str());
    if (request.initialDir.empty()) request.initialDir = (button->inputSide ? savedInputDir : savedOutputDir).Str();
    std::string path;
    // A cancelled dialog leaves fields and sets untouched.
    if (!CurrentFileChoosers().ChooseFile(this, request, &path)) return;

    const DirectoryLabels labels = Labels();
    // Stays 1 for the observation and output names, which are not checked, so only the four input
    // kinds can reach the refusal below.
    int accepted = 1;
    switch (button->action) {
    case FileButtonAction::BFile: accepted = ChooseBfile(path); break;
    case FileButtonAction::EFile: accepted = ChooseEfile(path); break;
    case FileButtonAction::SFile: accepted = ChooseSfile(path); break;
    case FileButtonAction::IonFile:
        // The check reports success as 0, the reverse of accepted, hence the comparison.
        accepted = CheckIonfileA(path.c_str()) == 0;
        if (accepted) SetFieldText(button->editId, ShownName(path, labels.input));
        break;
    case FileButtonAction::ObsName: ChooseObsName(path); break;
    case FileButtonAction::OutputName: SetFieldText(button->editId, ShownName(path, labels.output)); break;
    }
    if (!accepted) RefuseFile(button->editId, button->kindId, path);
}

void CMyPropertyPage1::OnInputDirectory() {
    std::string directory;
    const std::string title = LoadStr(IDS_SET_INPUT_DIRECTORY), filter = LoadStr(IDS_FILTER_RAW_FILES);
    if (!CurrentFileChoosers().ChooseDirectory(this, title, filter, FieldText(IDC_RAW_INPUT_DIR_LABEL), &directory))
        return;
    savedInputDir = directory;
    // The output label is handed back its own text, so only the input side changes.
    ShowDirectories(IDC_RAW_INPUT_DIR_LABEL, savedInputDir, IDC_RAW_OUTPUT_DIR_LABEL,
                    FieldText(IDC_RAW_OUTPUT_DIR_LABEL));
    ScanInputDirectory(typeText);
}

// Moves the output names of every set from oldDir to newDir. The set at the caret is stored first,
// so that names just typed are moved too, and shown again afterwards, so that the fields match the
// moved set.
void CMyPropertyPage1::RebaseAllOutputs(const std::string& newDir, const std::string& oldDir) {
    if (jobs.fileSets.empty()) return;
    const int caret = CaretLine();
    if (ValidSet(caret)) StoreSet(jobs.fileSets[static_cast<size_t>(caret)]);
    for (BvnRinFilesData& set : jobs.fileSets) set.RebaseOutputs(newDir, oldDir);
    if (ValidSet(caret)) ShowSet(jobs.fileSets[static_cast<size_t>(caret)]);
}

void CMyPropertyPage1::OnOutputDirectory() {
    std::string directory;
    const std::string title = LoadStr(IDS_SET_OUTPUT_DIRECTORY), filter = LoadStr(IDS_FILTER_RINEX_FILES);
    if (!CurrentFileChoosers().ChooseDirectory(this, title, filter, FieldText(IDC_RAW_OUTPUT_DIR_LABEL), &directory))
        return;
    savedOutputDir = directory;
    // Must be read before ShowDirectories overwrites the label: RebaseOutputs needs the old
    // directory to know what to replace.
    const std::string oldDir = FieldText(IDC_RAW_OUTPUT_DIR_LABEL);
    ShowDirectories(IDC_RAW_INPUT_DIR_LABEL, FieldText(IDC_RAW_INPUT_DIR_LABEL), IDC_RAW_OUTPUT_DIR_LABEL,
                    savedOutputDir);
    // The new directory is read back from the label, so old and new are both in the form in which
    // the label holds them.
    RebaseAllOutputs(FieldText(IDC_RAW_OUTPUT_DIR_LABEL), oldDir);
    ShowFreeSpace(directory.c_str());
}

// Takes over the input directory as shown. The sets stay and only their output names move, so no
// new scan is needed.
void CMyPropertyPage1::OnSameDirectory() {
    const std::string inputDir = FieldText(IDC_RAW_INPUT_DIR_LABEL);
    const std::string oldDir = FieldText(IDC_RAW_OUTPUT_DIR_LABEL);
    savedOutputDir = inputDir;
    SetFieldText(IDC_RAW_OUTPUT_DIR_LABEL, inputDir);
    RebaseAllOutputs(inputDir, oldDir);
    ShowFreeSpace(savedOutputDir);
}

void CMyPropertyPage1::OnTypeChosen() {
    CComboBox* types = static_cast<CComboBox*>(GetDlgItem(IDC_RAW_TYPE));
    const int chosen = types->GetCurSel();
    // No entry is selected, as when the text was typed; OnTypeLostFocus deals with that case.
    if (chosen < 0) return;
    types->GetLBText(chosen, typeText);
    ScanInputDirectory(typeText);
    const char* chosenText = typeText;
    // A start index of -1 makes the search begin at the top of the list; the first entry that
    // begins with the text is selected.
    types->SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(chosenText));
}

void CMyPropertyPage1::OnTypeLostFocus() {
    CComboBox* types = static_cast<CComboBox*>(GetDlgItem(IDC_RAW_TYPE));
    // A selected entry has already been scanned for by OnTypeChosen; only typed text goes on from
    // here.
    if (types->GetCurSel() >= 0) return;
    const std::string typed = TrimBlanks(FieldText(IDC_RAW_TYPE));
    // Leaving the box without a change must not scan again, since a scan drops the edited sets.
    // Case and outer blanks make no difference.
    if (EqualNoCase(typed, typeText.Str())) return;
    typeText = typed;
    ScanInputDirectory(typeText);
}

// Brings the line back to the names derived from its file, dropping edits made to that set. Its
// header record is left alone.
void CMyPropertyPage1::OnListDoubleClick() {
    const int line = CaretLine();
    if (!ValidSet(line)) return;
    CString name;
    list_.GetText(line, name);
    jobs.fileSets[static_cast<size_t>(line)] = BuildSet(name);
    jobs.currentSet = line;
    ShowSet(jobs.fileSets[static_cast<size_t>(line)]);
}

// Gaining the focus records the field's text; losing it compares the text with that record and, if
// it differs, treats it like a file picked with the button. Every checked field has a record of
// its own, so the focus moving from one to another does not mix them up.
void CMyPropertyPage1::OnNameFieldFocus(int editId, bool gained) {
    std::string* remembered = nullptr;
    int (CMyPropertyPage1::*choose)(const std::string&) = nullptr;
    switch (editId) {
    case IDC_RAW_B_EDIT: remembered = &rememberedB_; choose = &CMyPropertyPage1::ChooseBfile; break;
    case IDC_RAW_E_EDIT: remembered = &rememberedE_; choose = &CMyPropertyPage1::ChooseEfile; break;
    case IDC_RAW_S_EDIT: remembered = &rememberedS_; choose = &CMyPropertyPage1::ChooseSfile; break;
    case IDC_RAW_OBS_EDIT: remembered = &rememberedObs_; choose = &CMyPropertyPage1::ChooseObsName; break;
    default: return;
    }
    const std::string text = TrimBlanks(FieldText(editId));
    if (gained) {
        *remembered = text;
        return;
    }
    // The comparison ignores case: a name retyped in capitals is not checked again.
    if (EqualNoCase(text, *remembered)) return;
    if ((this->*choose)(text)) return;
    // The refused text gives way to the one recorded when the field got the focus, and is itself
    // passed on to RefuseFile.
    SetFieldText(editId, *remembered);
    RefuseFile(editId, FileKindOf(editId), text);
}

BOOL CMyPropertyPage1::OnPageCommand(int id, int code) {
    // Buttons and check boxes are found through their tables, so a new row needs no case in the
    // switch below.
    for (const FileButton& button : kFileButtons) {
        if (button.buttonId == id && code == BN_CLICKED) {
            OnFileButton(id);
            return TRUE;
        }
    }
    for (int box : kCheckBoxes) {
        if (box == id && code == BN_CLICKED) {
            // Whether the list has any lines is passed along with the new box states, because the
            // controls' states depend on both.
            ApplyStates(CheckBoxClicked(id, Options(), list_.GetCount() > 0));
            return TRUE;
        }
    }
    switch (id) {
    case IDC_RAW_CONVERT:
        if (code == BN_CLICKED) OnConvert();
        return TRUE;  // never the dialog's OK
    case IDC_RAW_INPUT_DIR: if (code == BN_CLICKED) OnInputDirectory(); return TRUE;
    case IDC_RAW_OUTPUT_DIR: if (code == BN_CLICKED) OnOutputDirectory(); return TRUE;
    case IDC_RAW_SAME_DIR: if (code == BN_CLICKED) OnSameDirectory(); return TRUE;
    case IDC_RAW_ADDITIONAL_INFO: if (code == BN_CLICKED) OnAdditionalInfo(); return TRUE;
    // Picking an entry scans at once; typed text waits until the box loses the focus, so that half
    // a pattern is not scanned for.
    case IDC_RAW_TYPE:
        if (code == CBN_SELCHANGE) OnTypeChosen();
        else if (code == CBN_KILLFOCUS) OnTypeLostFocus();
        return TRUE;
    case IDC_RAW_FILE_LIST:
        if (code == LBN_SELCHANGE) SelectSet();
        else if (code == LBN_DBLCLK) OnListDoubleClick();
        return TRUE;
    // Only these four fields are checked on leaving. The other name fields fall to the default,
    // and their text is taken as typed by the next StoreSet.
    case IDC_RAW_B_EDIT:
    case IDC_RAW_E_EDIT:
    case IDC_RAW_S_EDIT:
    case IDC_RAW_OBS_EDIT:
        if (code == EN_SETFOCUS || code == EN_KILLFOCUS) OnNameFieldFocus(id, code == EN_SETFOCUS);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CMyPropertyPage1::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
    case WM_CONTEXTMENU:
        ProgramHelp(reinterpret_cast<HWND>(wParam), HELP_CONTEXTMENU, reinterpret_cast<ULONG_PTR>(kRawPageHelpIds));
        *result = 0;
        return TRUE;
    default:
        break;
    }
    return ConversionPage::OnMessage(message, wParam, lParam, result);
}
