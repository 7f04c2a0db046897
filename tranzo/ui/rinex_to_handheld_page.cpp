/*
 * Fills the page from a directory scan and keeps one set of names per list line, with the name
 * fields as an editable view of one set. The scan empties list and sets together and refills them
 * in the same order, so a list line number is also an index into jobs.sets. StoreSet carries the
 * fields into a set and ShowSet brings them back, both using the directory labels to convert
 * between shown and stored names. A chosen or typed input must pass a check of the conversion
 * library before it stays in its field.
 */
#include "rinex_to_handheld_page.h"

#include "path_names.h"
#include "program_paths.h"
#include "raw_set_edits.h"
#include "rinex_directory_scan.h"
#include "seams.h"
#include "tranzo_ids.h"
#include "tranzolib.h"

namespace {
// Filled by position, so the entries must keep the member order of HandheldPageControls.
const HandheldPageControls kControls = {
    IDC_TO_HANDHELD_FILE_LIST, IDC_TO_HANDHELD_TYPE,       IDC_TO_HANDHELD_OVERWRITE,
    IDC_TO_HANDHELD_INPUT_DIR, IDC_TO_HANDHELD_OUTPUT_DIR, IDC_TO_HANDHELD_SAME_DIR,
    IDC_TO_HANDHELD_INPUT_DIR_LABEL, IDC_TO_HANDHELD_OUTPUT_DIR_LABEL, IDC_TO_HANDHELD_FREE_SPACE_LABEL,
    IDC_TO_HANDHELD_FREE_SPACE, false, IDS_FILTER_RINEX_OBS_NAV_FILES, IDS_FILTER_HANDHELD_FILES,
};

// The three name fields in the order of ShownHandheldSet.
const int kNameFields[3] = {IDC_TO_HANDHELD_OBS_EDIT, IDC_TO_HANDHELD_NAV_EDIT, IDC_TO_HANDHELD_OUTPUT_EDIT};
// Enabled and disabled together (the handheld name field stays enabled).
const int kSetControls[] = {IDC_TO_HANDHELD_OBS_BUTTON, IDC_TO_HANDHELD_NAV_BUTTON, IDC_TO_HANDHELD_FILE_LIST,
                            IDC_TO_HANDHELD_OBS_EDIT, IDC_TO_HANDHELD_NAV_EDIT};
constexpr DWORD kExistingFileFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_NOTESTFILECREATE;

// The library functions return 0 for a file they accept, which becomes true here. The two
// observation checks are not interchangeable: the directory listing uses isObsOrCompact, while a
// chosen or typed observation name has to pass isPlainObs.
HandheldRinexChecks LibraryChecks() {
    HandheldRinexChecks checks;
    checks.isObsOrCompact = [](const std::string& path) { return CheckObsFileExtA(path.c_str()) == 0; };
    checks.isPlainObs = [](const std::string& path) { return CheckObsfileA(path.c_str()) == 0; };
    checks.isNav = [](const std::string& path) { return CheckNavfileA(path.c_str()) == 0; };
    return checks;
}

// A kind that is neither observation nor navigation lists as Any, so the scan then does not narrow
// to one of the two.
RinexKind ListedKind(HandheldRinexKind kind) {
    switch (kind) {
    case HandheldRinexKind::Obs: return RinexKind::Obs;
    case HandheldRinexKind::Nav: return RinexKind::Nav;
    default: return RinexKind::Any;
    }
}
}  // namespace

// The base class is constructed before fileList_, so its constructor may bind the reference it
// gets but must not use the list yet.
CMyPropertyPage4::CMyPropertyPage4(const char* inputDirectory, const char* outputDirectory)
    : HandheldPage(IDD_RINEX_TO_HANDHELD_PAGE, HELP_RINEX_TO_HANDHELD_PAGE, inputDirectory, outputDirectory,
                   kControls, fileList_),
      checks_(LibraryChecks()) {
    // With PSP_HASHELP set, the property sheet would enable its Help button while this page is
    // active.
    m_psp.dwFlags &= ~static_cast<DWORD>(PSP_HASHELP);
}

bool CMyPropertyPage4::HandheldNamesAt(int index, std::string inputs[4], std::string outputs[4]) const {
    if (!ValidSet(index)) return false;
    const InputOutputFiles& files = jobs.sets[static_cast<size_t>(index)];
    for (int i = 0; i < 4; ++i) {
        inputs[i] = files.inputs[i];
        outputs[i] = files.outputs[i];
    }
    return true;
}

BOOL CMyPropertyPage4::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // Each entry joins a type name and its patterns in one text. ScanInputDirectory gets that text
    // back and uses it twice, for the kind and for the patterns.
    const std::vector<std::string> types = {LoadStr(IDS_TYPE_OBS_FILES) + LoadStr(IDS_PATTERN_OBS_FILES),
                                            LoadStr(IDS_TYPE_NAV_FILES) + LoadStr(IDS_PATTERN_NAV_FILES),
                                            LoadStr(IDS_TYPE_ALL_FILES) + LoadStr(IDS_PATTERN_ALL_FILES)};
    InitializeControls(types, {"Always  overwrite", "Prompt for overwrite", "Never overwrite"});
    ScanInputDirectory(typeText);
    ShowFreeSpace(nullptr);
    return TRUE;
}

// Fields and sets are emptied first, so a directory without matching files leaves no names of the
// former list behind.
void CMyPropertyPage4::ScanInputDirectory(const CString& type) {
    for (int id : kNameFields) SetFieldText(id, "");
    jobs.sets.clear();
    const HandheldRinexKind kind =
        HandheldRinexKindOf(type.Str(), LoadStr(IDS_TYPE_OBS_FILES), LoadStr(IDS_TYPE_NAV_FILES));
    list_.ResetContent();
    const std::string directory = InputScanDirectory();
    const std::string outputDir = OutputScanDirectory();
    RinexFileChecks listChecks;
    listChecks.isObsOrCompact = checks_.isObsOrCompact;
    listChecks.isNav = checks_.isNav;
    for (const std::string& name : ListRinexFiles(directory, RinexTypePatterns(type.Str()), ListedKind(kind), listChecks))
        list_.AddString(name.c_str());

    int firstValid = -1;
    for (int line = 0; line < list_.GetCount(); ++line) {
        CString name;
        list_.GetText(line, name);
        jobs.sets.push_back(RinexToHandheldSet(name.Str(), directory, outputDir, checks_));
        if (firstValid < 0 && !jobs.sets.back().outputs[0].empty()) firstValid = line;
    }
    ShowFirstSet(firstValid);
}

void CMyPropertyPage4::ShowSet(int index) {
    if (!ValidSet(index)) return;
    std::string fields[3];
    ShownHandheldSet(jobs.sets[static_cast<size_t>(index)], InputLabel(), OutputLabel(), fields);
    for (int i = 0; i < 3; ++i) SetFieldText(kNameFields[i], fields[i]);
}

// Needs the labels that were current when the fields were shown or typed, because names are
// converted against them.
void CMyPropertyPage4::StoreSet(int index) {
    if (!ValidSet(index)) return;
    std::string fields[3];
    for (int i = 0; i < 3; ++i) fields[i] = FieldText(kNameFields[i]);
    StoreHandheldSet(fields, InputLabel(), OutputLabel(), jobs.sets[static_cast<size_t>(index)]);
}

void CMyPropertyPage4::RebaseOutputs(const std::string& oldDir, const std::string& newDir) {
    for (InputOutputFiles& set : jobs.sets) RebaseHandheldOutputs(set, oldDir, newDir);
}

// While statusDialogs has an entry, Convert stays disabled even though the other controls are
// enabled.
void CMyPropertyPage4::EnableControls() {
    for (int id : kSetControls) ::EnableWindow(::GetDlgItem(m_hWnd, id), TRUE);
    ::EnableWindow(::GetDlgItem(m_hWnd, kConvertButton), statusDialogs.empty());
}

void CMyPropertyPage4::DisableControls() {
    for (int id : kSetControls) ::EnableWindow(::GetDlgItem(m_hWnd, id), FALSE);
    ::EnableWindow(::GetDlgItem(m_hWnd, kConvertButton), FALSE);
}

// An empty observation field leaves the navigation field alone. Otherwise the companion name
// replaces its content, or empties it when the library does not accept that file.
void CMyPropertyPage4::DeriveNames() {
    const std::string obs = TrimBlanks(FieldText(IDC_TO_HANDHELD_OBS_EDIT));
    if (obs.empty()) return;
    const std::string nav = CompanionNavName(obs);
    const bool valid = checks_.isNav(StoredName(nav, InputLabel()));
    SetFieldText(IDC_TO_HANDHELD_NAV_EDIT, valid ? nav : std::string());
}

// The box index is used directly as the mode: 0 overwrites, 1 prompts, 2 never overwrites.
// Reordering the entries in OnInitDialog would change what a choice means.
void CMyPropertyPage4::ReadOptions(HandheldOptions& options) const {
    options.overwriteMode =
        static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_TO_HANDHELD_OVERWRITE, CB_GETCURSEL, 0, 0));
    options.useGps = 1;
    options.useGlonass = 0;
    options.makeObs = 1;
    options.makeNav = 0;
    options.makeGlonassNav = 0;
    options.makeMet = 0;
}

bool CMyPropertyPage4::InputAccepted(int editId, const std::string& text) const {
    const std::string path = StoredName(text, InputLabel());
    return editId == IDC_TO_HANDHELD_OBS_EDIT ? checks_.isPlainObs(path) : checks_.isNav(path);
}

void CMyPropertyPage4::OnInputButton(int buttonId) {
    const bool obs = buttonId == IDC_TO_HANDHELD_OBS_BUTTON;
    const int editId = obs ? IDC_TO_HANDHELD_OBS_EDIT : IDC_TO_HANDHELD_NAV_EDIT;
    std::string path;
    if (!ChooseFileFor(editId, obs ? IDS_TITLE_OBS_FILE : IDS_TITLE_NAV_FILE,
                       obs ? IDS_FILTER_OBS_FILES : IDS_FILTER_NAV_FILES, kExistingFileFlags, InputLabel(), &path))
        return;
    if (!InputAccepted(editId, path)) {
        wincore::Beep(MB_ICONWARNING);
        return;
    }
    // The name must be in the field before the message goes out, since DeriveNames reads the
    // observation name from there.
    SetFieldText(editId, ShownName(path, InputLabel()));
    if (obs) SendMessage(WM_PAGE_DERIVENAMES, 0, 0);
}

// Gaining the focus records the text to fall back on; losing it checks the new text. An emptied
// field, or one that differs only in case, is left without a check.
void CMyPropertyPage4::OnInputFieldFocus(int editId, bool gained) {
    std::string& saved = editId == IDC_TO_HANDHELD_OBS_EDIT ? savedObs_ : savedNav_;
    const std::string text = TrimBlanks(FieldText(editId));
    if (gained) {
        saved = text;
        return;
    }
    if (text.empty() || EqualNoCase(text, saved)) return;
    if (!InputAccepted(editId, text)) {
        SetFieldText(editId, saved);
        wincore::Beep(MB_ICONWARNING);
        return;
    }
    if (editId == IDC_TO_HANDHELD_OBS_EDIT) SendMessage(WM_PAGE_DERIVENAMES, 0, 0);
}

// TRUE is returned for these controls whatever the notification code, so codes not acted on here
// also count as handled.
BOOL CMyPropertyPage4::OnOwnCommand(int id, int code) {
    switch (id) {
    case IDC_TO_HANDHELD_OBS_BUTTON:
    case IDC_TO_HANDHELD_NAV_BUTTON:
        if (code == BN_CLICKED) OnInputButton(id);
        return TRUE;
    case IDC_TO_HANDHELD_OBS_EDIT:
    case IDC_TO_HANDHELD_NAV_EDIT:
        if (code == EN_SETFOCUS || code == EN_KILLFOCUS) OnInputFieldFocus(id, code == EN_SETFOCUS);
        return TRUE;
    default:
        return FALSE;
    }
}
