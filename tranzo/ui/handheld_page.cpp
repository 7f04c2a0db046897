/*
 * The page keeps three things in step: the list's caret line, `currentSet` and the name fields. A
 * scan rebuilds list and sets and ends in ShowFirstSet; a caret move runs SelectSet, which stores
 * the fields into the old set before showing the new one. Directory and type commands change a
 * label or `typeText` and then rescan or move the outputs. Convert first stores the fields, then
 * hands over to the derived page's DoConversion. A derived page calls InitializeControls before
 * its first scan, because that scan reads the labels and `typeText` set there.
 */
#include "handheld_page.h"

#include "file_choosers.h"
#include "path_names.h"
#include "program_paths.h"
#include "tranzo_ids.h"

namespace {
// Bytes of a directory label a scan reads (519 characters and the end).
constexpr size_t kScanDirectoryBytes = 520;
}  // namespace

HandheldPage::HandheldPage(UINT templateId, UINT helpContext, const char* inputDirectory,
                           const char* outputDirectory, const HandheldPageControls& controls, FileSetListBox& list)
    : ConversionPage(templateId, helpContext, inputDirectory, outputDirectory), inputDirectory(inputDirectory),
      outputDirectory(outputDirectory), list_(list), controls_(controls) {
    // The bitmaps are loaded before the button is bound, so SizeToContent in InitializeControls
    // has a bitmap to measure.
    convert_.LoadBitmaps(IDB_CONVERT_UP, IDB_CONVERT_DOWN, IDB_CONVERT_FOCUS, IDB_CONVERT_DISABLED);
}

void HandheldPage::InitializeControls(const std::vector<std::string>& typeEntries,
                                      const std::vector<const char*>& overwriteEntries) {
    convert_.SubclassDlgItem(kConvertButton, this);
    if (controls_.sizeConvertToBitmap) convert_.SizeToContent();
    BindFileList(list_, controls_.list);
    CComboBox* types = FillTypeAndOverwrite(controls_.type, typeEntries, controls_.overwrite, overwriteEntries);
    ::EnableWindow(::GetDlgItem(m_hWnd, kConvertButton), FALSE);
    ShowDirectories(controls_.inputLabel, inputDirectory, controls_.outputLabel, outputDirectory);
    // `typeText` takes the full text of the selected entry, which the page's first scan then uses
    // as its filter.
    types->GetLBText(types->GetCurSel(), typeText);
}

// Edits live in the fields until the caret leaves their line. With `currentSet` 2 and the caret on
// 5, the fields go into set 2, set 5 is shown and 5 becomes current; the reverse order would store
// set 5's names in set 2. With `currentSet` -1 nothing is stored.
void HandheldPage::SelectSet() {
    if (list_.GetCount() <= 0) return;
    const int caret = CaretLine();
    if (caret == currentSet) return;
    if (ValidSet(currentSet)) StoreSet(currentSet);
    if (ValidSet(caret)) ShowSet(caret);
    currentSet = caret;
}

void HandheldPage::ShowFreeSpace(const char* path) {
    ShowFreeSpaceIn(path, controls_.outputLabel, controls_.freeSpaceLabel, controls_.freeSpace);
}

void HandheldPage::ShowFirstSet(int firstValid) {
    if (list_.GetCount() <= 0) {
        currentSet = -1;
        DisableControls();
        return;
    }
    currentSet = firstValid < 0 ? 0 : firstValid;
    list_.SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(currentSet), FALSE);
    list_.SetSel(currentSet, TRUE);
    ShowSet(currentSet);
    EnableControls();
}

std::vector<int> HandheldPage::SetsToConvert() const {
    std::vector<int> lines;
    for (int line = 0; line < list_.GetCount(); ++line)
        if (list_.GetSel(line) > 0) lines.push_back(line);
    if (lines.empty() && CaretLine() >= 0) lines.push_back(CaretLine());
    return lines;
}

std::string HandheldPage::InputScanDirectory() const { return ScanDirectory(InputLabel(), kScanDirectoryBytes); }

std::string HandheldPage::OutputScanDirectory() const { return ScanDirectory(OutputLabel(), kScanDirectoryBytes); }

bool HandheldPage::ChooseFileFor(int editId, UINT titleId, UINT filterId, DWORD flags, const std::string& fallbackDir,
                                 std::string* path) {
    FileChoiceRequest request;
    request.open = false;  // the save form, as the pages have always asked
    request.filter = LoadStr(filterId);
    request.title = LoadStr(titleId);
    request.flags = flags;
    request.initialDir = GetPathDir(FieldText(editId).c_str());
    if (request.initialDir.empty()) request.initialDir = fallbackDir;
    return CurrentFileChoosers().ChooseFile(this, request, path);
}

void HandheldPage::OnInputDirectory() {
    std::string directory;
    const std::string title = LoadStr(IDS_SET_INPUT_DIRECTORY), filter = LoadStr(controls_.inputDirFilter);
    if (!CurrentFileChoosers().ChooseDirectory(this, title, filter, InputLabel(), &directory)) return;
    // The label is set before the scan, because the scan takes its directory from the label and
    // not from `inputDirectory`.
    SetFieldText(controls_.inputLabel, UpperCaseText(GetPathDir(directory.c_str())));
    ScanInputDirectory(typeText);
    inputDirectory = InputLabel();
}

void HandheldPage::ChangeOutputDirectory(const std::string& newDir) {
    // The old directory is read before the label is overwritten; RebaseOutputs needs it to tell
    // which outputs to move.
    const std::string oldDir = OutputLabel();
    SetFieldText(controls_.outputLabel, newDir);
    outputDirectory = newDir;
    RebaseOutputs(oldDir, newDir);
    SelectSet();
    ShowFreeSpace(newDir.c_str());
}

void HandheldPage::OnOutputDirectory() {
    std::string directory;
    const std::string title = LoadStr(IDS_SET_OUTPUT_DIRECTORY), filter = LoadStr(controls_.outputDirFilter);
    if (!CurrentFileChoosers().ChooseDirectory(this, title, filter, OutputLabel(), &directory)) return;
    ChangeOutputDirectory(UpperCaseText(GetPathDir(directory.c_str())));
}

void HandheldPage::OnSameDirectory() { ChangeOutputDirectory(InputLabel()); }

void HandheldPage::OnTypeChosen() {
    CComboBox* types = static_cast<CComboBox*>(GetDlgItem(controls_.type));
    const int chosen = types->GetCurSel();
    if (chosen < 0) return;
    types->GetLBText(chosen, typeText);
    ScanInputDirectory(typeText);
}

// Handles a pattern typed into the box, where no list entry is selected. A text equal to
// `typeText` but for case is ignored, since a rescan rebuilds the sets and would drop the names
// edited in them.
void HandheldPage::OnTypeLostFocus() {
    CComboBox* types = static_cast<CComboBox*>(GetDlgItem(controls_.type));
    if (types->GetCurSel() >= 0) return;
    const std::string typed = TrimBlanks(FieldText(controls_.type));
    if (EqualNoCase(typed, typeText.Str())) return;
    typeText = typed;
    ScanInputDirectory(typeText);
}

// DoConversion works on the stored sets, so names still sitting in the fields would miss the run
// without this step.
void HandheldPage::OnConvert() {
    StoreSet(CaretLine());
    DoConversion();
}

BOOL HandheldPage::OnPageCommand(int id, int code) {
    if (OnOwnCommand(id, code)) return TRUE;
    if (id == controls_.inputDirButton && code == BN_CLICKED) OnInputDirectory();
    else if (id == controls_.outputDirButton && code == BN_CLICKED) OnOutputDirectory();
    else if (id == controls_.sameDirButton && code == BN_CLICKED) OnSameDirectory();
    else if (id == controls_.type && code == CBN_SELCHANGE) OnTypeChosen();
    else if (id == controls_.type && code == CBN_KILLFOCUS) OnTypeLostFocus();
    else if (id == controls_.list && code == LBN_SELCHANGE) SelectSet();
    else if (id == kConvertButton && code == BN_CLICKED) OnConvert();
    else return id == kConvertButton;  // never the dialog's OK
    return TRUE;
}

BOOL HandheldPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // The sender waits for this answer, so the companion names are in their fields when
    // SendMessage returns.
    if (message == WM_PAGE_DERIVENAMES) {
        DeriveNames();
        *result = 1;
        return TRUE;
    }
    return ConversionPage::OnMessage(message, wParam, lParam, result);
}
