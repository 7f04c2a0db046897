/*
 * Runs comctl32 property sheets with their pages as framework dialogs. DoModal has each page build
 * its handle in CreatePage, then enters PropertySheetA, whose callback subclasses the new sheet
 * window through t_creatingSheet. Page notifications become virtual calls in
 * CPropertyPage::OnMessage. Help goes from the page's button to the sheet, which passes it to the
 * current page as WM_COMMANDHELP.
 */
#include "afx_propsheet.h"

#include "afx_app.h"
#include "help_key.h"
#include "message_crack.h"

namespace {
// The sheet DoModal is creating on this thread: comctl32's callback has no
// parameter of its own.
thread_local CPropertySheet* t_creatingSheet = nullptr;

// The system's own property-sheet dialog template in comctl32.
constexpr WORD kPropertySheetTemplate = 1006;

// The font of the system's property-sheet dialog, in which the sheet lays
// out its buttons and converts its pages' dialog units; false when it cannot
// be read.
bool PropertySheetFont(std::string& face, WORD& points) {
    HMODULE comctl = nullptr;
    // Found by the address of PropertySheetA, which gives the very comctl32 this program calls,
    // even when several versions are loaded. The reference count is left unchanged, so there is
    // nothing to free.
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(&PropertySheetA), &comctl))
        return false;
    HRSRC found = FindResourceA(comctl, MAKEINTRESOURCEA(kPropertySheetTemplate), reinterpret_cast<LPCSTR>(RT_DIALOG));
    HGLOBAL loaded = found ? LoadResource(comctl, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    return bytes && CDialogTemplate(static_cast<const DLGTEMPLATE*>(bytes)).GetFont(face, points);
}
}  // namespace

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) : CDialog(templateId) {
    if (captionId) caption_.LoadString(captionId);
    m_psp.dwSize = sizeof m_psp;
    // PSP_DLGINDIRECT makes the page come from a template in memory (pResource), which is what
    // allows CreatePage to change its font first.
    m_psp.dwFlags = PSP_DLGINDIRECT | PSP_HASHELP;
}

void CPropertyPage::SetModified(BOOL changed) {
    HWND sheet = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    if (!sheet) return;
    ::SendMessageA(sheet, changed ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

HPROPSHEETPAGE CPropertyPage::CreatePage() {
    wincore::ResourceChain& resources = AfxGetResources();
    m_psp.hInstance = resources.OwnModule();
    m_psp.pResource = resources.DialogTemplate(templateId_);
    std::string sheetFace, pageFace;
    WORD sheetPoints = 0, pagePoints = 0;
    // The rewritten template stays in a member because m_psp.pResource may point into it.
    template_ = CDialogTemplate(m_psp.pResource);
    // The template is rewritten when the page names no font or differs from the sheet in face
    // (ignoring case) or size: a page in 9 points on an 8 point sheet gets 8. If the sheet's font
    // cannot be read or set, the resource is used as it is.
    const bool ownFont = template_.GetFont(pageFace, pagePoints);
    if (PropertySheetFont(sheetFace, sheetPoints) &&
        (!ownFont || lstrcmpiA(sheetFace.c_str(), pageFace.c_str()) != 0 || sheetPoints != pagePoints) &&
        template_.SetFont(sheetFace.c_str(), sheetPoints))
        m_psp.pResource = template_.Template();
    m_psp.pfnDlgProc = PageProcedure();
    // comctl32 passes this structure with the page's WM_INITDIALOG, so lParam is how the object
    // reaches the page procedure.
    m_psp.lParam = reinterpret_cast<LPARAM>(this);
    if (!caption_.IsEmpty()) {
        // Without this flag pszTitle is ignored and the tab shows the template's own caption.
        m_psp.dwFlags |= PSP_USETITLE;
        m_psp.pszTitle = caption_;
    }
    return m_psp.pResource ? CreatePropertySheetPageA(&m_psp) : nullptr;
}

BOOL CPropertyPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message != WM_NOTIFY) return CDialog::OnMessage(message, wParam, lParam, result);
    // The notifications disagree on what means yes: PSN_SETACTIVE refuses with -1, while
    // PSN_KILLACTIVE and PSN_QUERYCANCEL refuse with TRUE. The virtual functions return TRUE for
    // consent, hence the reversed values.
    switch (wincore::NotifyHeader(lParam)->code) {
    case PSN_APPLY:
        *result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        return TRUE;
    case PSN_SETACTIVE:
        *result = OnSetActive() ? 0 : -1;
        return TRUE;
    case PSN_KILLACTIVE:
        *result = OnKillActive() ? FALSE : TRUE;
        return TRUE;
    case PSN_QUERYCANCEL:
        *result = OnQueryCancel() ? FALSE : TRUE;
        return TRUE;
    case PSN_HELP:
        // The Help button is the sheet's help command.
        ::SendMessageA(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(ID_HELP, BN_CLICKED), 0);
        *result = 0;
        return TRUE;
    default:
        return CDialog::OnMessage(message, wParam, lParam, result);
    }
}

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage) {
    caption_.LoadString(captionId);
    m_psh.dwSize = sizeof m_psh;
    m_psh.hwndParent = parent ? parent->GetSafeHwnd() : nullptr;
    m_psh.nStartPage = selectPage;
}

CPropertySheet::CPropertySheet(const char* caption, CWnd* parent, UINT selectPage) : caption_(caption) {
    m_psh.dwSize = sizeof m_psh;
    m_psh.hwndParent = parent ? parent->GetSafeHwnd() : nullptr;
    m_psh.nStartPage = selectPage;
}

void CPropertySheet::AddPage(CPropertyPage* page) { pages_.push_back(page); }

CPropertyPage* CPropertySheet::GetActivePage() const {
    if (!m_hWnd) return nullptr;
    HWND page = reinterpret_cast<HWND>(SendMessage(PSM_GETCURRENTPAGEHWND));
    // Null also when the window's object is not a CPropertyPage.
    return dynamic_cast<CPropertyPage*>(wincore::WindowObject::FromHandle(page));
}

BOOL CPropertySheet::SetActivePage(int index) {
    return m_hWnd && SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(index), 0) != 0;
}

INT_PTR CPropertySheet::DoModal() {
    std::vector<HPROPSHEETPAGE> handles;
    for (CPropertyPage* page : pages_) {
        HPROPSHEETPAGE handle = page->CreatePage();
        if (!handle) {
            // Handles not yet given to PropertySheetA are still ours to destroy.
            for (HPROPSHEETPAGE made : handles) DestroyPropertySheetPage(made);
            return -1;
        }
        handles.push_back(handle);
    }
    m_psh.dwFlags |= PSH_USECALLBACK;
    // phpage holds handles, so PSH_PROPSHEETPAGE, which would have it read as structures, must be
    // off. With PSH_MODELESS the call would return at once with a window handle instead of a
    // result.
    m_psh.dwFlags &= ~static_cast<DWORD>(PSH_PROPSHEETPAGE | PSH_MODELESS);
    m_psh.pfnCallback = SheetCallback;
    m_psh.hInstance = AfxGetResources().OwnModule();
    m_psh.pszCaption = caption_;
    m_psh.nPages = static_cast<UINT>(handles.size());
    m_psh.phpage = handles.data();
    CPropertySheet* outer = t_creatingSheet;
    t_creatingSheet = this;
    ended_ = false;
    wincore::HelpKeyFilter helpKey(ID_HELP);
    INT_PTR result = PropertySheetA(&m_psh);
    // Also needed when creation fails before the callback has cleared the pointer, which would
    // otherwise still name this sheet.
    t_creatingSheet = outer;
    if (result < 0) return -1;
    // EndDialog closes through the Cancel button, so its own result goes before the 0 that
    // PropertySheetA returns for a cancel.
    if (ended_) return endResult_;
    return result > 0 ? IDOK : IDCANCEL;
}

void CPropertySheet::EndDialog(int result) {
    if (!m_hWnd) return;
    ended_ = true;
    endResult_ = result;
    // Posted, so the sheet closes after the handler that called EndDialog has returned.
    PostMessage(PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
}

int CALLBACK CPropertySheet::SheetCallback(HWND hwnd, UINT message, LPARAM lParam) {
    if (message == PSCB_INITIALIZED && t_creatingSheet) {
        CPropertySheet* sheet = t_creatingSheet;
        t_creatingSheet = nullptr;  // nested sheets created from here are their own
        // From here on OnMessage sees the sheet's messages; OnInitDialog runs only if the
        // subclassing worked.
        if (sheet->Subclass(hwnd)) sheet->OnInitDialog();
    }
    return 0;
}

BOOL CPropertySheet::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // WM_HELP and the ID_HELP command, which PSN_HELP also sends, take the same way to the current
    // page; other messages are left unhandled with FALSE.
    bool helpCommand = message == WM_COMMAND && wincore::CommandId(wParam) == static_cast<int>(ID_HELP);
    if (message != WM_HELP && !helpCommand) return FALSE;
    HWND page = reinterpret_cast<HWND>(SendMessage(PSM_GETCURRENTPAGEHWND));
    *result = page ? ::SendMessageA(page, WM_COMMANDHELP, 0, 0) : 0;
    return TRUE;
}
