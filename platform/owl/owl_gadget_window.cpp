/*
 * Lays gadgets out in one row, paints them, and turns mouse input into commands and hints. The
 * constructor measures the font first because text gadgets and the bar's height are sized from it.
 * LayoutSession then gives each gadget its bounds, on which painting, hit testing and repainting
 * rely. A click runs from press to release under mouse capture and ends as a WM_COMMAND posted to
 * the parent. The status bar keeps its message in the first gadget and sets it aside while a hint
 * is shown.
 */
#include "owl_gadget_window.h"

#include <windowsx.h>

#include "message_crack.h"
#include "owl_application.h"
#include "owl_mdi.h"

namespace owl {
namespace {
constexpr int kEdge = 2;  // pixels between the window's edge and its gadgets
}  // namespace

TGadgetWindow::TGadgetWindow(TWindow* parent, int fontPoints) : TWindow(parent) {
    Attr.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    Attr.x = Attr.y = 0;
    Attr.w = Attr.h = 0;
    HDC screen = GetDC(nullptr);
    // A negative height asks for character height without the internal leading. For 8 points at 96
    // dpi, 8 * 96 / 72 rounds to 11, so the height is -11.
    int height = -MulDiv(fontPoints, GetDeviceCaps(screen, LOGPIXELSY), 72);
    font_.Reset(CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif"));
    TEXTMETRICA metrics = {};
    SIZE em = {};
    {
        wincore::SelectedObject selected(screen, font_.Get());
        GetTextMetricsA(screen, &metrics);
        GetTextExtentPoint32A(screen, "M", 1, &em);
    }
    ReleaseDC(nullptr, screen);
    charSize_ = SIZE{em.cx, metrics.tmHeight};
}

const TResponseTableBase& TGadgetWindow::Table() {
    using T = TResponseTable<TGadgetWindow>;
    static const T table(&TWindow::Table(), {
        T::Message(WM_LBUTTONDOWN, &TGadgetWindow::EvLButtonDown),
        T::Message(WM_LBUTTONUP, &TGadgetWindow::EvLButtonUp),
        T::Message(WM_MOUSEMOVE, &TGadgetWindow::EvMouseMove),
        T::Message(WM_MOUSELEAVE, &TGadgetWindow::EvMouseLeave),
    });
    return table;
}

void TGadgetWindow::Insert(TGadget* gadget) {
    gadgets_.emplace_back(gadget);
    // The glyph is loaded on insertion so that the next layout can use the bitmap's real size.
    if (auto* button = dynamic_cast<TButtonGadget*>(gadget)) button->LoadGlyph();
}

void TGadgetWindow::RemoveAll() {
    gadgets_.clear();
    // Both pointers refer to gadgets the line above has just destroyed, so they must not outlive
    // the list.
    pressed_ = nullptr;
    hinted_ = nullptr;
}

TGadget* TGadgetWindow::GadgetAt(int index) const {
    return index >= 0 && index < GadgetCount() ? gadgets_[index].get() : nullptr;
}

int TGadgetWindow::DesiredHeight() const {
    // The font sets a minimum. With a font height of 14 that is 20, but a button with a 20-pixel
    // glyph asks for 26, giving 26 + 4 = 30.
    int height = charSize_.cy + 6;
    for (const auto& gadget : gadgets_) height = std::max<int>(height, gadget->DesiredSize(*this).cy);
    return height + 2 * kEdge;
}

void TGadgetWindow::LayoutSession() {
    RECT client = {};
    if (GetHandle()) GetClientRect(GetHandle(), &client);
    int fixed = 0;
    for (const auto& gadget : gadgets_) {
        if (!gadget->WideAsPossible) fixed += gadget->DesiredSize(*this).cx;
    }
    int x = kEdge;
    // With a client width of 300 and fixed gadgets of 100 in total, 196 pixels are spare. A wide
    // gadget receives the whole amount, not a share; a window too narrow gives it zero.
    int spare = std::max<int>(0, client.right - 2 * kEdge - fixed);
    for (const auto& gadget : gadgets_) {
        int width = gadget->WideAsPossible ? spare : gadget->DesiredSize(*this).cx;
        gadget->SetBounds(RECT{x, kEdge, x + width, std::max<int>(kEdge, client.bottom - kEdge)});
        x += width;
    }
    Invalidate(true);
}

void TGadgetWindow::SetupWindow() { LayoutSession(); }

void TGadgetWindow::Paint(HDC dc, bool, const RECT&) {
    RECT client = {};
    GetClientRect(GetHandle(), &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    for (const auto& gadget : gadgets_) gadget->Paint(dc, *this);
}

void TGadgetWindow::UpdateEnablers(TDecoratedMDIFrame& frame) {
    for (const auto& gadget : gadgets_) {
        auto* button = dynamic_cast<TButtonGadget*>(gadget.get());
        if (!button) continue;
        bool enabled = frame.IsCommandEnabled(button->GetCommand());
        // This runs at idle time, so only real changes cause a repaint.
        if (enabled != button->IsEnabled()) {
            button->SetEnabled(enabled);
            if (GetHandle()) InvalidateRect(GetHandle(), &button->GetBounds(), TRUE);
        }
    }
}

TGadget* TGadgetWindow::GadgetFromPoint(POINT point) const {
    for (const auto& gadget : gadgets_) {
        if (PtInRect(&gadget->GetBounds(), point)) return gadget.get();
    }
    return nullptr;
}

void TGadgetWindow::ShowHint(TGadget* gadget) {
    // Mouse moves repeat over the same gadget, so the frame is told only of changes. A gadget that
    // is no button passes 0, which puts the message back.
    if (gadget == hinted_ || !hintTarget_) return;
    hinted_ = gadget;
    auto* button = dynamic_cast<TButtonGadget*>(gadget);
    hintTarget_->ShowHint(button ? button->GetCommand() : 0);
}

LRESULT TGadgetWindow::EvLButtonDown(WPARAM, LPARAM lParam) {
    auto* button = dynamic_cast<TButtonGadget*>(GadgetFromPoint(wincore::PointOf(lParam)));
    if (!button || !button->IsEnabled()) return 0;
    pressed_ = button;
    button->SetPressed(true);
    // With capture, the release arrives here even if the pointer has left the bar, so the button
    // cannot stay drawn as pressed.
    SetCapture(GetHandle());
    InvalidateRect(GetHandle(), &button->GetBounds(), TRUE);
    return 0;
}

LRESULT TGadgetWindow::EvLButtonUp(WPARAM, LPARAM lParam) {
    TButtonGadget* button = pressed_;
    if (!button) return 0;
    pressed_ = nullptr;
    ReleaseCapture();
    button->SetPressed(false);
    InvalidateRect(GetHandle(), &button->GetBounds(), TRUE);
    POINT point = wincore::PointOf(lParam);
    // Releasing outside the button cancels the click. The enabled state is tested again because it
    // may have changed since the press, and posting lets this handler finish before the command
    // runs.
    if (PtInRect(&button->GetBounds(), point) && button->IsEnabled() && parent_) {
        parent_->PostMessage(WM_COMMAND, MAKEWPARAM(button->GetCommand(), 0), 0);
    }
    return 0;
}

LRESULT TGadgetWindow::EvMouseMove(WPARAM, LPARAM lParam) {
    // A leave request ends once WM_MOUSELEAVE has been delivered, so each move renews it.
    TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, GetHandle(), 0};
    TrackMouseEvent(&track);
    ShowHint(GadgetFromPoint(wincore::PointOf(lParam)));
    return 0;
}

LRESULT TGadgetWindow::EvMouseLeave(WPARAM, LPARAM) {
    ShowHint(nullptr);
    return 0;
}

TStatusBar::TStatusBar(TWindow* parent, int fontPoints) : TGadgetWindow(parent, fontPoints) {
    // This gadget must be inserted first, as the hint code expects the message at index 0. Its 10
    // characters do not affect the width, since it takes the spare room.
    auto* message = new TTextGadget(0, TGadget::Recessed, TTextGadget::Left, 10);
    message->WideAsPossible = true;
    Insert(message);
}

void TStatusBar::SetText(int index, const std::string& text) {
    auto* gadget = dynamic_cast<TTextGadget*>(GadgetAt(index));
    if (!gadget) return;
    // A hint is covering the message, so the new text waits in savedMessage_ and appears when the
    // hint ends.
    if (index == 0 && showingHint_) {
        savedMessage_ = text;
        return;
    }
    gadget->SetText(text);
    if (GetHandle()) InvalidateRect(GetHandle(), &gadget->GetBounds(), TRUE);
}

std::string TStatusBar::GetText(int index) const {
    if (index == 0 && showingHint_) return savedMessage_;
    auto* gadget = dynamic_cast<TTextGadget*>(GadgetAt(index));
    return gadget ? gadget->GetText() : std::string();
}

void TStatusBar::SetHintText(const char* hint) {
    auto* message = dynamic_cast<TTextGadget*>(GadgetAt(0));
    if (!message) return;
    if (hint) {
        // Saved only on the first hint of a run; moving straight from one button to the next would
        // otherwise store the first hint as the message.
        if (!showingHint_) savedMessage_ = message->GetText();
        showingHint_ = true;
        message->SetText(hint);
    } else if (showingHint_) {
        showingHint_ = false;
        message->SetText(savedMessage_);
    }
    if (GetHandle()) InvalidateRect(GetHandle(), &message->GetBounds(), TRUE);
}

}  // namespace owl
