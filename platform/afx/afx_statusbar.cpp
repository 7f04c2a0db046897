/*
 * Keeps a list of panes and mirrors it into the common controls' status bar. SetIndicators builds
 * the list and measures the texts, SetPaneInfo and SetPaneText change single panes, and
 * UpdateParts turns the widths into right edges and sends the texts again. As the stretching pane
 * depends on the bar's width, UpdateParts also runs on WM_SIZE.
 */
#include "afx_statusbar.h"

#include "afx_app.h"
#include "gdi_objects.h"

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
    return CreateBar(STATUSCLASSNAMEA, style, (parent->GetStyle() & WS_THICKFRAME) ? SBARS_SIZEGRIP : 0, parent, id);
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
    panes_.assign(static_cast<size_t>(count), Pane());
    wincore::WindowContext screen(m_hWnd);
    // The texts are measured in the bar's own font, as the screen context's default font would
    // give other widths.
    wincore::SelectedObject font(screen.Dc(), reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    for (int index = 0; index < count; ++index) {
        Pane& pane = panes_[static_cast<size_t>(index)];
        pane.id = ids[index];
        if (pane.id != ID_SEPARATOR) {
            pane.text = AfxGetResources().String(pane.id);
            SIZE extent = {};
            GetTextExtentPoint32A(screen.Dc(), pane.text.c_str(), static_cast<int>(pane.text.size()), &extent);
            pane.width = extent.cx;
        }
    }
    if (!panes_.empty()) panes_[0].style = SBPS_NOBORDERS | SBPS_STRETCH;
    UpdateParts();
    return TRUE;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
    if (index < 0 || index >= GetCount()) return;
    Pane& pane = panes_[static_cast<size_t>(index)];
    pane.id = id;
    pane.style = style;
    pane.width = width;
    UpdateParts();
}

BOOL CStatusBar::SetPaneText(int index, const char* text, BOOL update) {
    if (index < 0 || index >= GetCount()) return FALSE;
    panes_[static_cast<size_t>(index)].text = text ? text : "";
    ShowText(index);
    if (update) UpdateWindow();
    return TRUE;
}

CString CStatusBar::GetPaneText(int index) const {
    if (index < 0 || index >= GetCount()) return CString();
    return CString(panes_[static_cast<size_t>(index)].text);
}

SIZE CStatusBar::CalcFixedLayout(BOOL stretch, BOOL horizontal) {
    // The control keeps its own height (its font's); sizing it makes it
    // take that height at its parent's bottom.
    SendMessage(WM_SIZE);
    RECT bar = {};
    GetWindowRect(&bar);
    RECT parent = {};
    ::GetClientRect(::GetParent(m_hWnd), &parent);
    return SIZE{parent.right, bar.bottom - bar.top};
}

void CStatusBar::ShowText(int index) {
    const Pane& pane = panes_[static_cast<size_t>(index)];
    // Only the border bit may go into wParam beside the index; SBPS_STRETCH is this class's own
    // flag and means nothing to the control.
    UINT drawing = pane.style & SBT_NOBORDERS;
    SendMessage(SB_SETTEXTA, static_cast<WPARAM>(index) | drawing, reinterpret_cast<LPARAM>(pane.text.c_str()));
}

void CStatusBar::UpdateParts() {
    // WM_SIZE can come before SetIndicators, and edges.back() below needs at least one pane.
    if (panes_.empty() || !m_hWnd) return;
    RECT client = {};
    GetClientRect(&client);
    int fixed = 0;
    for (const Pane& pane : panes_) {
        if (!(pane.style & SBPS_STRETCH)) fixed += pane.width;
    }
    int grip = (GetStyle() & SBARS_SIZEGRIP) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    // With a client width of 600, no grip and panes of stretch, 80 and 60, fixed is 140 and
    // stretch 460, so the edges are 460, 540 and -1.
    int stretch = client.right - fixed - grip;
    if (stretch < 0) stretch = 0;
    std::vector<int> edges;
    int right = 0;
    for (const Pane& pane : panes_) {
        right += (pane.style & SBPS_STRETCH) ? stretch : pane.width;
        edges.push_back(right);
    }
    edges.back() = -1;  // the last pane reaches the grip
    SendMessage(SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    for (int index = 0; index < GetCount(); ++index) ShowText(index);
}

BOOL CStatusBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_SIZE) {
        *result = Default(message, wParam, lParam);
        // The control has to handle the new size first, because UpdateParts reads the client
        // width.
        UpdateParts();
        return TRUE;
    }
    return CControlBar::OnMessage(message, wParam, lParam, result);
}
