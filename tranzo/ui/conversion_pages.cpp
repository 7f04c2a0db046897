/*
 * Implements what the sheet's pages have in common, above all the life of a conversion. StartRun
 * opens a status window, turns Convert off and starts a thread; two separate messages then come
 * back through OnMessage. WM_RAW_RUN_ENDED frees the run and updates runUnfinished, while
 * WM_STATUS_CLOSED deletes the window object and turns Convert on again. Runs and status windows
 * are therefore kept in separate lists, and a run must end before its window object is deleted.
 */
#include "conversion_pages.h"

#include <algorithm>

#include "about_dialog.h"
#include "conversion_status_dialog.h"
#include "list_lines.h"
#include "message_crack.h"
#include "path_names.h"
#include "system_queries.h"
#include "program_paths.h"
#include "seams.h"
#include "tranzo_ids.h"

namespace {
CString UpperCase(const CString& text) {
    std::string upper = text.Str();
    if (!upper.empty()) CharUpperBuffA(&upper[0], static_cast<DWORD>(upper.size()));
    return CString(upper);
}
}  // namespace

ConversionPage::ConversionPage(UINT templateId, UINT helpContext, const char* inputDirectory,
                               const char* outputDirectory)
    : CPropertyPage(templateId), initialInput_(inputDirectory), initialOutput_(outputDirectory),
      helpContext_(helpContext) {}

void ConversionPage::ShowDirectories(int inputLabel, const CString& input, int outputLabel,
                                     const CString& output) {
    GetDlgItem(inputLabel)->SetWindowText(UpperCase(input));
    GetDlgItem(outputLabel)->SetWindowText(UpperCase(output));
}

void ConversionPage::BindFileList(CListBox& list, int listId) {
    list.SubclassDlgItem(listId, this);
    list.SendMessage(LB_SETITEMHEIGHT, 0, static_cast<LPARAM>(ListLineHeight(list)));
}

CComboBox* ConversionPage::FillTypeAndOverwrite(int typeId, const std::vector<std::string>& typeEntries,
                                                int overwriteId, const std::vector<const char*>& overwriteEntries) {
    CComboBox* overwrite = static_cast<CComboBox*>(GetDlgItem(overwriteId));
    for (const char* entry : overwriteEntries) overwrite->AddString(entry);
    // The selection goes by index, counted from 0, so callers must pass the prompting entry second
    // and the box must not sort its entries.
    overwrite->SetCurSel(kPromptForOverwrite);
    CComboBox* types = static_cast<CComboBox*>(GetDlgItem(typeId));
    for (const std::string& entry : typeEntries) types->AddString(entry.c_str());
    types->SetCurSel(0);
    return types;
}

std::vector<std::string> ConversionPage::JoinedTypeTexts(const std::vector<std::pair<UINT, UINT>>& ids) {
    std::vector<std::string> texts;
    for (const auto& pair : ids) texts.push_back(std::string(LoadStr(pair.first)) + LoadStr(pair.second));
    return texts;
}

// The explicit clear is needed although runs_ is the last member: members are destroyed only after
// this body, which would be too late for the windows deleted here.
ConversionPage::~ConversionPage() {
    runs_.clear();  // the conversion threads end before their status windows go
    for (PRocessCDialog* dialog : statusDialogs) delete dialog;
}

// Reached by a send from the dialog's own OnOK, after its window is destroyed. A pointer that is
// not in the list is not deleted, but Convert is turned on all the same.
LRESULT ConversionPage::OnStatusClosed(PRocessCDialog* dialog) {
    auto found = std::find(statusDialogs.begin(), statusDialogs.end(), dialog);
    if (found != statusDialogs.end()) {
        delete *found;
        statusDialogs.erase(found);
    }
    ::EnableWindow(::GetDlgItem(m_hWnd, kConvertButton), TRUE);
    return 0;
}

// Each send returns once the dialog has raised its cancel-all flag. No window closes during the
// loop, so statusDialogs does not change while it is walked.
void ConversionPage::CancelAllRuns() {
    for (PRocessCDialog* dialog : statusDialogs) {
        HWND window = dialog->GetSafeHwnd();
        if (!window) continue;
        ::SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_STATUS_CANCEL_ALL, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(window, IDC_STATUS_CANCEL_ALL)));
    }
}

// The order matters: the window must exist before the run is built, because the run takes its
// handle, and the run must be in runs_ before it starts, because OnRunEnded looks it up there.
void ConversionPage::StartRun(int kind, RawConversionRun::Body body) {
    auto* dialog = new PRocessCDialog(this);
    dialog->SetKind(kind);
    statusDialogs.push_back(dialog);
    dialog->CreateModeless();
    ::EnableWindow(::GetDlgItem(m_hWnd, kConvertButton), FALSE);
    runs_.push_back(std::make_unique<RawConversionRun>(std::move(body), dialog->GetSafeHwnd(), m_hWnd, &logLock));
    runUnfinished = true;
    runs_.back()->Start();
}

// Erasing waits for the thread, so that thread must not itself be waiting for this message's
// result. `run` serves only as an address to compare and dangles after the erase.
LRESULT ConversionPage::OnRunEnded(RawConversionRun* run) {
    ShowFreeSpace(nullptr);
    for (auto it = runs_.begin(); it != runs_.end(); ++it) {
        if (it->get() != run) continue;
        runs_.erase(it);  // waits for the thread's last step
        break;
    }
    runUnfinished = !runs_.empty();
    // Posted, so the sheet acts after this handler has returned and finds runUnfinished already up
    // to date.
    if (HWND sheet = ::GetParent(m_hWnd)) ::PostMessageA(sheet, WM_PAGE_RUN_ENDED, 0, 0);
    return 0;
}

void ConversionPage::RefuseFile(int editId, int kind, const std::string& path) {
    wincore::Beep(MB_ICONWARNING);
    fieldNotes_.Post(m_hWnd, editId, RefusedFileText(kind, path));
}

BOOL ConversionPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
    case WM_COMMAND:
        // A command the page does not handle goes on to the base class, as does a comparison for a
        // control other than the file list.
        if (!OnPageCommand(wincore::CommandId(wParam), wincore::CommandCode(wParam))) break;
        *result = 0;
        return TRUE;
    case WM_COMPAREITEM: {
        CListBox* list = FileList();
        const auto* item = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam);
        if (!list || item->hwndItem != list->m_hWnd) break;
        *result = CompareListLines(*list, item);
        return TRUE;
    }
    case WM_STATUS_CLOSED:
        *result = OnStatusClosed(reinterpret_cast<PRocessCDialog*>(lParam));
        return TRUE;
    case WM_RAW_RUN_ENDED:
        *result = OnRunEnded(reinterpret_cast<RawConversionRun*>(lParam));
        return TRUE;
    case FieldNotes::kMessage:
        fieldNotes_.ShowPending(m_hWnd);
        *result = 0;
        return TRUE;
    default:
        break;
    }
    return CPropertyPage::OnMessage(message, wParam, lParam, result);
}

std::string ConversionPage::FieldText(int id) const {
    HWND control = ::GetDlgItem(m_hWnd, id);
    // The extra byte is for the terminator that GetWindowTextA writes; its return value leaves the
    // terminator out, so the resize cuts it off. For "ABC" the buffer has 4 bytes and ends up with
    // 3. A missing control gives an empty string.
    std::string text(static_cast<size_t>(GetWindowTextLengthA(control)) + 1, '\0');
    text.resize(static_cast<size_t>(::GetWindowTextA(control, &text[0], static_cast<int>(text.size()))));
    return text;
}

void ConversionPage::SetFieldText(int id, const std::string& text) { ::SetDlgItemTextA(m_hWnd, id, text.c_str()); }

void ConversionPage::ApplyStates(const ControlStates& states) {
    for (const auto& state : states) ::EnableWindow(::GetDlgItem(m_hWnd, state.first), state.second);
}

int ConversionPage::CaretLineOf(int listId) const {
    return static_cast<int>(::SendDlgItemMessageA(m_hWnd, listId, LB_GETCARETINDEX, 0, 0));
}

void ConversionPage::ShowFreeSpaceIn(const char* path, int outputLabel, int labelId, int valueId) {
    // The temporary string from FieldText lives until the end of this statement, so its c_str()
    // stays valid during the call.
    const std::string root = GetPathDriveRoot(path ? path : FieldText(outputLabel).c_str());
    uint64_t freeBytes = 0;
    // Passed on separately so that a failed query can be told from a drive with 0 bytes free.
    const bool queried = GetFreeDiskSpace(root.c_str(), &freeBytes) != 0;
    const FreeSpaceText text = FormatFreeSpace(LoadStr(IDS_FREE_SPACE), root, queried, freeBytes);
    SetFieldText(valueId, text.value);
    SetFieldText(labelId, text.label);
}

std::string ConversionPage::ScanDirectory(const std::string& label, size_t bytes) {
    // One zeroed byte more than the copy limit keeps the text terminated. The backslash comes
    // after the cut, so a shortened path ends in one too.
    std::vector<char> bounded(bytes + 1, '\0');
    CopyBounded(bounded.data(), label.c_str(), bytes);
    std::string directory = bounded.data();
    AddTrailingBackslash(directory);
    return directory;
}

BOOL ConversionPage::OnApply() {
    ShowAboutBox();
    return FALSE;
}

BOOL ConversionPage::OnCommandHelp(LPARAM context) {
    ProgramHelp(m_hWnd, HELP_CONTEXT, context ? static_cast<ULONG_PTR>(context) : helpContext_);
    return TRUE;
}
