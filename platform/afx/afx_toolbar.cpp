/*
 * Builds a toolbar from a resource record and a bitmap, keeps its buttons' states current and
 * reports the button under the pointer. LoadToolBar turns the bitmap into an image list that the
 * object owns and replaces the buttons. OnUpdateCmdUI then walks the buttons and asks the target
 * for each state through ButtonUI, while OnMessage follows the mouse and has ShowFlyBy tell the
 * frame which command to describe.
 */
#include "afx_toolbar.h"

#include <vector>

#include "afx_app.h"
#include "afx_frame.h"
#include "message_crack.h"

namespace {
// One button while its state is asked.
class ButtonUI : public CCmdUI {
public:
    explicit ButtonUI(HWND bar) : bar_(bar) {}

    // The control finds the button by command id, not by position. A check of 2 shows the same as
    // 1.
    void SetCheck(int check) override { SendMessageA(bar_, TB_CHECKBUTTON, m_nID, MAKELPARAM(check != 0, 0)); }
    void SetRadio(BOOL on) override { SetCheck(on ? 1 : 0); }

protected:
    void ShowEnabled(BOOL on) override { SendMessageA(bar_, TB_ENABLEBUTTON, m_nID, MAKELPARAM(on != FALSE, 0)); }

private:
    HWND bar_;
};

}  // namespace

BOOL AfxReadToolBarRecord(UINT id, AfxToolBarRecord& record) {
    DWORD size = 0;
    // The 8 header bytes are checked before words[3] is read; a count of 5 then needs 8 + 10 = 18
    // bytes.
    const auto* words = static_cast<const WORD*>(AfxGetResources().Data(id, RT_TOOLBAR, &size));
    // Words: version 1, width, height, count, then the count's ids.
    if (!words || size < 8 || words[0] != 1 || size < 8u + 2u * words[3]) return FALSE;
    record.width = words[1];
    record.height = words[2];
    record.ids.assign(words + 4, words + 4 + words[3]);
    return TRUE;
}

HBITMAP AfxLoadSysColorBitmap(UINT id) {
    HMODULE holder = AfxGetResources().Holder(id, reinterpret_cast<LPCSTR>(RT_BITMAP));
    // Without a colour map the call replaces its standard greys by the system colours, which is
    // why LoadToolBar can mask on COLOR_BTNFACE.
    return CreateMappedBitmap(holder, static_cast<INT_PTR>(id), 0, nullptr, 0);
}

CToolBar::~CToolBar() {
    // The control does not free an image list it was given.
    if (images_) ImageList_Destroy(images_);
}

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id) {
    const DWORD control = TBSTYLE_TOOLTIPS | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
    if (!CreateBar(TOOLBARCLASSNAMEA, style, control, parent, id)) return FALSE;
    // The control needs the structure size before any button is added.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT id) {
    AfxToolBarRecord record;
    if (!AfxReadToolBarRecord(id, record)) return FALSE;
    // Record and bitmap are loaded before the old buttons go, so failing here leaves the bar as it
    // was.
    HBITMAP bitmap = AfxLoadSysColorBitmap(id);
    if (!bitmap) return FALSE;
    HIMAGELIST images = ImageList_Create(record.width, record.height, ILC_COLOR24 | ILC_MASK, 16, 10);
    ImageList_AddMasked(images, bitmap, GetSysColor(COLOR_BTNFACE));
    DeleteObject(bitmap);

    while (GetCount() > 0) SendMessage(TB_DELETEBUTTON, 0);
    SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    // The old list is freed only after the control has been given the new one.
    if (images_) ImageList_Destroy(images_);
    images_ = images;
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(record.width, record.height));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(record.width + 7, record.height + 7));
    std::vector<TBBUTTON> buttons;
    int image = 0;
    for (UINT command : record.ids) {
        TBBUTTON button = {};
        button.idCommand = static_cast<int>(command);
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = command ? TBSTYLE_BUTTON : TBSTYLE_SEP;
        // Separators use up no image: ids 10, 0, 11 give the two buttons images 0 and 1.
        button.iBitmap = command ? image++ : 0;
        buttons.push_back(button);
    }
    SendMessage(TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    return TRUE;
}

UINT CToolBar::GetItemID(int index) const {
    TBBUTTON button = {};
    if (!SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button))) return 0;
    // 0 stands for a separator as well as a bad index, and callers take it as no command.
    return (button.fsStyle & TBSTYLE_SEP) ? 0 : static_cast<UINT>(button.idCommand);
}

void CToolBar::SetButtonInfo(int index, UINT id, UINT style, int image) {
    TBBUTTON button = {};
    button.idCommand = static_cast<int>(id);
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = static_cast<BYTE>(style);
    button.iBitmap = image;
    // Replacing the button drops its old state; the new one starts enabled and unchecked.
    SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(index));
    SendMessage(TB_INSERTBUTTONA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button));
}

SIZE CToolBar::CalcFixedLayout(BOOL stretch, BOOL horizontal) {
    DWORD buttonSize = static_cast<DWORD>(SendMessage(TB_GETBUTTONSIZE));
    RECT parent = {};
    ::GetClientRect(::GetParent(m_hWnd), &parent);
    return SIZE{parent.right, HIWORD(buttonSize) + 4};
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
    ButtonUI button(m_hWnd);
    const int count = GetCount();
    for (int index = 0; index < count; ++index) {
        UINT id = GetItemID(index);
        if (!id) continue;
        button.m_nID = id;
        button.m_nIndex = static_cast<UINT>(index);
        button.DoUpdate(target, disableIfNoHandler);
    }
}

void CToolBar::ShowFlyBy(UINT id) {
    // Mouse moves come in streams, so the frame is told only when the command changes.
    if (id == flyBy_) return;
    flyBy_ = id;
    if (CFrameWnd* frame = GetParentFrame()) frame->SendMessage(WM_SETMESSAGESTRING, id ? id : AFX_IDS_IDLEMESSAGE);
}

BOOL CToolBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_MOUSEMOVE && (m_dwStyle & CBRS_FLYBY)) {
        POINT point = wincore::PointOf(lParam);
        int index = static_cast<int>(SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&point)));
        // The hit test is negative over a separator or outside the buttons, which brings back the
        // idle message.
        ShowFlyBy(index >= 0 ? GetItemID(index) : 0);
        // Tracking ends once WM_MOUSELEAVE has been sent, so each move asks for it again.
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, m_hWnd, 0};
        TrackMouseEvent(&track);
    } else if (message == WM_MOUSELEAVE && (m_dwStyle & CBRS_FLYBY)) {
        ShowFlyBy(0);
    }
    return CControlBar::OnMessage(message, wParam, lParam, result);
}
