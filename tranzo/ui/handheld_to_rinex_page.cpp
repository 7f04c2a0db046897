/*
 * The page turns handheld files into RINEX sets, one per list line, and lets the user edit their
 * three output names, options and header data. ScanInputDirectory fills the list, checks each file
 * through the handheld library and builds `jobs.sets` in line order; the rest of the page relies
 * on line i being set i. ShowSet and StoreSet move names between a set and the fields, and the
 * base class decides when. The option boxes steer both which fields are enabled and what
 * ReadOptions reports for a run.
 */
#include "handheld_to_rinex_page.h"

#include "handheld_file_sets.h"
#include "handheld_library.h"
#include "header_data_sheet.h"
#include "path_names.h"
#include "program_paths.h"
#include "raw_directory_scan.h"
#include "raw_file_sets.h"
#include "raw_set_edits.h"
#include "seams.h"
#include "tranzo_ids.h"

namespace {
// The values are matched by position, so their order has to follow the members of
// HandheldPageControls; two swapped ids would still compile.
const HandheldPageControls kControls = {
    IDC_HANDHELD_FILE_LIST,  IDC_HANDHELD_TYPE,           IDC_HANDHELD_OVERWRITE,
    IDC_HANDHELD_INPUT_DIR,  IDC_HANDHELD_OUTPUT_DIR,     IDC_HANDHELD_SAME_DIR,
    IDC_HANDHELD_INPUT_DIR_LABEL, IDC_HANDHELD_OUTPUT_DIR_LABEL, IDC_HANDHELD_FREE_SPACE_LABEL,
    IDC_HANDHELD_FREE_SPACE, true, IDS_FILTER_HANDHELD_FILES, IDS_FILTER_HANDHELD_FILES,
};

// The three output fields in the set's output order (obs, nav, met), with
// their option box, file button and chooser texts.
struct OutputField {
    int editId, buttonId, boxId;
    UINT titleId, filterId;
};
// Row i also serves as index i of the three-name arrays in ShowSet and StoreSet, so reordering the
// rows would put names under the wrong output.
const OutputField kOutputFields[3] = {
    {IDC_HANDHELD_OBS_EDIT, IDC_HANDHELD_OBS_BUTTON, IDC_HANDHELD_MAKE_OBS, IDS_TITLE_OBS_FILE, IDS_FILTER_OBS_FILES},
    {IDC_HANDHELD_NAV_EDIT, IDC_HANDHELD_NAV_BUTTON, IDC_HANDHELD_MAKE_NAV, IDS_TITLE_NAV_FILE, IDS_FILTER_NAV_FILES},
    {IDC_HANDHELD_MET_EDIT, IDC_HANDHELD_MET_BUTTON, IDC_HANDHELD_MAKE_MET, IDS_TITLE_MET_FILE, IDS_FILTER_MET_FILES},
};
constexpr DWORD kOutputNameFlags = OFN_HIDEREADONLY | OFN_NOTESTFILECREATE;

// Bytes of the buffer the library's RINEX name template is asked into.
constexpr int kTemplateBufferSize = 520;
}  // namespace

// The base constructor runs before `fileList_` is constructed; that works because it just keeps
// the reference and does not use the list yet.
CMyPropertyPage3::CMyPropertyPage3(const char* inputDirectory, const char* outputDirectory)
    : HandheldPage(IDD_HANDHELD_TO_RINEX_PAGE, HELP_HANDHELD_TO_RINEX_PAGE, inputDirectory, outputDirectory, kControls,
                   fileList_) {}

// On false both arrays are left as they were. The list asks by line number, and a line without a
// set ends here.
bool CMyPropertyPage3::HandheldNamesAt(int index, std::string inputs[4], std::string outputs[4]) const {
    if (!ValidSet(index)) return false;
    const InputOutputFiles& files = jobs.sets[static_cast<size_t>(index)].files;
    for (int i = 0; i < 4; ++i) {
        inputs[i] = files.inputs[i];
        outputs[i] = files.outputs[i];
    }
    return true;
}

BOOL CMyPropertyPage3::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    const std::vector<std::string> types = {LoadStr(IDS_TYPE_CAR_FILES) + LoadStr(IDS_PATTERN_CAR_FILES),
                                            LoadStr(IDS_TYPE_PSE_FILES) + LoadStr(IDS_PATTERN_PSE_FILES),
                                            LoadStr(IDS_TYPE_ALL_FILES) + LoadStr(IDS_PATTERN_ALL_FILES)};
    // The boxes are ticked before the scan, because its last step, ShowFirstSet, may call
    // EnableControls, which reads them to enable the name fields.
    for (const OutputField& field : kOutputFields) CheckDlgButton(m_hWnd, field.boxId, BST_CHECKED);
    InitializeControls(types, {"Always overwrite", "Prompt for overwrite", "Never overwrite", ""});
    ScanInputDirectory(typeText);
    ShowFreeSpace(nullptr);
    return TRUE;
}

// Rebuilds everything from the directory labels: names edited in the old sets are lost. The file
// pattern is the part of the entry's text in parentheses.
void CMyPropertyPage3::ScanInputDirectory(const CString& type) {
    for (const OutputField& field : kOutputFields) SetFieldText(field.editId, "");
    jobs.sets.clear();
    const std::string pattern = TextInParentheses(type);
    list_.ResetContent();
    const std::string directory = InputScanDirectory();
    const std::string outputDir = OutputScanDirectory();
    for (const std::string& name : ListRawFiles(directory, pattern, RawFileKind::AllFiles, RawFileChecks()))
        list_.AddString(name.c_str());

    int firstValid = -1;
    // The names are read back from the list instead of taken from the scan result, so set i
    // belongs to line i whatever order the list gave them.
    for (int line = 0; line < list_.GetCount(); ++line) {
        CString name;
        list_.GetText(line, name);
        const std::string path = directory + name.Str();
        // A result of 0 means that the library accepts the file.
        const bool accepted = CallCheckTerrakfile(path.c_str()) == 0;
        char rinexTemplate[kTemplateBufferSize] = {};
        if (accepted) {
            CallGetTemplateForRinexFiles(path.c_str(), rinexTemplate, kTemplateBufferSize);
            rinexTemplate[kTemplateBufferSize - 1] = '\0';
            // Remembers the first accepted line: if just the third of three files passes,
            // `firstValid` is 2 and that line becomes current.
            if (firstValid < 0) firstValid = line;
        }
        // A rejected file still gets a set, with an empty template; skipping it would shift all
        // later sets against their lines.
        jobs.sets.push_back(HandheldToRinexSet(path, accepted, rinexTemplate, outputDir));
    }
    ShowFirstSet(firstValid);
}

void CMyPropertyPage3::ShowSet(int index) {
    if (!ValidSet(index)) return;
    std::string fields[3];
    ShownRinexOutputs(jobs.sets[static_cast<size_t>(index)].files, OutputLabel(), fields);
    for (int i = 0; i < 3; ++i) SetFieldText(kOutputFields[i].editId, fields[i]);
}

// The list line's text goes along with the fields and both directory labels. The line stays empty
// when the list has no such index.
void CMyPropertyPage3::StoreSet(int index) {
    if (!ValidSet(index)) return;
    std::string fields[3];
    for (int i = 0; i < 3; ++i) fields[i] = FieldText(kOutputFields[i].editId);
    CString line;
    if (index < list_.GetCount()) list_.GetText(index, line);
    StoreRinexOutputs(fields, line.Str(), InputLabel(), OutputLabel(), jobs.sets[static_cast<size_t>(index)].files);
}

void CMyPropertyPage3::RebaseOutputs(const std::string& oldDir, const std::string& newDir) {
    for (InputOutputAdditionalData& set : jobs.sets) RebaseHandheldOutputs(set.files, oldDir, newDir);
}

// Called when the list has lines. A name field and its button follow their option box, and Convert
// stays off while `statusDialogs` holds an entry.
void CMyPropertyPage3::EnableControls() {
    for (const OutputField& field : kOutputFields) {
        const BOOL on = IsDlgButtonChecked(m_hWnd, field.boxId) == BST_CHECKED;
        ::EnableWindow(::GetDlgItem(m_hWnd, field.editId), on);
        ::EnableWindow(::GetDlgItem(m_hWnd, field.buttonId), on);
    }
    for (int id : {IDC_HANDHELD_FILE_LIST, IDC_HANDHELD_ADDITIONAL_INFO})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), TRUE);
    ::EnableWindow(::GetDlgItem(m_hWnd, kConvertButton), statusDialogs.empty());
}

// The option boxes are not switched off here, so they can be clicked while the list is empty;
// OnOptionBox allows for that.
void CMyPropertyPage3::DisableControls() {
    for (const OutputField& field : kOutputFields) {
        ::EnableWindow(::GetDlgItem(m_hWnd, field.editId), FALSE);
        ::EnableWindow(::GetDlgItem(m_hWnd, field.buttonId), FALSE);
    }
    for (int id : {IDC_HANDHELD_FILE_LIST, IDC_HANDHELD_ADDITIONAL_INFO, kConvertButton})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), FALSE);
}

// Replaces whatever the nav and met fields held with names made from the obs name, ending in N and
// M. An empty or blank obs name leaves both as they are.
void CMyPropertyPage3::DeriveNames() {
    const std::string obs = TrimBlanks(FieldText(IDC_HANDHELD_OBS_EDIT));
    if (obs.empty()) return;
    SetFieldText(IDC_HANDHELD_NAV_EDIT, WithLastChar(obs, 'N'));
    SetFieldText(IDC_HANDHELD_MET_EDIT, WithLastChar(obs, 'M'));
}

void CMyPropertyPage3::ReadOptions(HandheldOptions& options) const {
    // The mode is the index of the selected entry, so the order of the overwrite texts matters;
    // with no selection it is CB_ERR (-1).
    options.overwriteMode =
        static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_HANDHELD_OVERWRITE, CB_GETCURSEL, 0, 0));
    // This page has no controls for the satellite systems: GPS is fixed on, and GLONASS and its
    // nav file are fixed off.
    options.useGps = 1;
    options.useGlonass = 0;
    options.makeObs = IsDlgButtonChecked(m_hWnd, IDC_HANDHELD_MAKE_OBS) == BST_CHECKED ? 1 : 0;
    options.makeNav = IsDlgButtonChecked(m_hWnd, IDC_HANDHELD_MAKE_NAV) == BST_CHECKED ? 1 : 0;
    options.makeGlonassNav = 0;
    options.makeMet = IsDlgButtonChecked(m_hWnd, IDC_HANDHELD_MAKE_MET) == BST_CHECKED ? 1 : 0;
}

void CMyPropertyPage3::OnOptionBox(int boxId) {
    for (const OutputField& field : kOutputFields) {
        if (field.boxId != boxId) continue;
        const bool on = IsDlgButtonChecked(m_hWnd, boxId) == BST_CHECKED;
        // With an empty list a tick does not enable the field; EnableControls reads the box again
        // once a scan finds files. Clearing a box disables its field in either case.
        if (on && list_.GetCount() <= 0) return;
        ::EnableWindow(::GetDlgItem(m_hWnd, field.editId), on);
        ::EnableWindow(::GetDlgItem(m_hWnd, field.buttonId), on);
    }
}

void CMyPropertyPage3::OnOutputButton(int buttonId) {
    for (const OutputField& field : kOutputFields) {
        if (field.buttonId != buttonId) continue;
        std::string path;
        if (!ChooseFileFor(field.editId, field.titleId, field.filterId, kOutputNameFlags, OutputLabel(), &path))
            return;
        SetFieldText(field.editId, ShownName(path, OutputLabel()));
        // A chosen obs file sets the nav and met names just as leaving the obs field does.
        if (buttonId == IDC_HANDHELD_OBS_BUTTON) SendMessage(WM_PAGE_DERIVENAMES, 0, 0);
    }
}

void CMyPropertyPage3::OnAdditionalInfo() {
    if (jobs.sets.empty()) return;
    const int caret = CaretLine();
    // The dialog gets a copy of the caret line's record, or of the first set's when the caret has
    // no set. The sets themselves change in the write-back at the end.
    dataObsNavMet record = jobs.sets[static_cast<size_t>(ValidSet(caret) ? caret : 0)].headerData;
    bool applied = false;
    const INT_PTR result = EditHeaderData(record, LoadStr(IDS_ADDITIONAL_INFO_CAPTION).c_str(), &applied);
    // `records` and `selected` run parallel to the sets, with index i the same set in each.
    // ApplyHeaderData gets the dialog's result and the applied flag to work out the new records,
    // which are then copied back for every set.
    std::vector<dataObsNavMet> records;
    std::vector<bool> selected;
    for (int i = 0; i < SetCount(); ++i) {
        records.push_back(jobs.sets[static_cast<size_t>(i)].headerData);
        selected.push_back(list_.GetSel(i) > 0);
    }
    ApplyHeaderData(records, selected, static_cast<int>(result), applied, record);
    for (int i = 0; i < SetCount(); ++i) jobs.sets[static_cast<size_t>(i)].headerData = records[static_cast<size_t>(i)];
}

// FALSE passes the command on to the shared ones in HandheldPage::OnPageCommand; a click on the
// Input dir button, for example, matches no row here and goes that way.
BOOL CMyPropertyPage3::OnOwnCommand(int id, int code) {
    if (code == BN_CLICKED) {
        for (const OutputField& field : kOutputFields) {
            if (id == field.boxId) OnOptionBox(id);
            else if (id == field.buttonId) OnOutputButton(id);
            else continue;
            return TRUE;
        }
        if (id != IDC_HANDHELD_ADDITIONAL_INFO) return FALSE;
        OnAdditionalInfo();
        return TRUE;
    }
    if (id == IDC_HANDHELD_OBS_EDIT && code == EN_KILLFOCUS) {
        SendMessage(WM_PAGE_DERIVENAMES, 0, 0);
        return TRUE;
    }
    return FALSE;
}
