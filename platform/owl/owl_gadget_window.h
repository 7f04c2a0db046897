#pragma once
// Gadget windows: a child window of the frame that lays its gadgets out in
// a row. TControlBar is the tool bar (buttons send their commands to the
// frame, show their hints in the status bar while the mouse is over them,
// and follow the command enablers at idle time); TStatusBar has a message
// gadget (index 0, the remaining width) and the text gadgets added after it.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "gdi_objects.h"
#include "owl_gadgets.h"
#include "owl_window.h"

namespace owl {

class TDecoratedMDIFrame;

class TGadgetWindow : public TWindow {
public:
    // fontPoints: the gadgets' font size in points (at the screen's dpi).
    TGadgetWindow(TWindow* parent, int fontPoints);

    // Takes ownership; appended after the last gadget.
    void Insert(TGadget* gadget);
    void RemoveAll();
    int GadgetCount() const { return static_cast<int>(gadgets_.size()); }
    TGadget* GadgetAt(int index) const;
    // Re-lays the gadgets out after a change of the set or of a size.
    void LayoutSession();
    // The window's height for its gadgets and font (pixels).
    virtual int DesiredHeight() const;
    HFONT GetFont() const { return font_.Get(); }
    // Width of "M" and height of the font (pixels): text gadgets are sized
    // in characters of this width.
    SIZE CharSize() const { return charSize_; }
    // Asks the frame's command enablers about each button; repaints those
    // that changed. Called at idle time.
    void UpdateEnablers(TDecoratedMDIFrame& frame);
    // The frame shows hints (status-bar texts of the command numbers).
    void SetHintTarget(TDecoratedMDIFrame* frame) { hintTarget_ = frame; }

    static const TResponseTableBase& Table();

protected:
    void SetupWindow() override;
    void Paint(HDC dc, bool erase, const RECT& rect) override;
    const char* ClassName() const override { return "OwlGadgetWindow"; }
    const TResponseTableBase* ResponseTable() const override { return &Table(); }

    LRESULT EvLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT EvLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT EvMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT EvMouseLeave(WPARAM wParam, LPARAM lParam);

    std::vector<std::unique_ptr<TGadget>> gadgets_;

private:
    TGadget* GadgetFromPoint(POINT point) const;
    void ShowHint(TGadget* gadget);

    wincore::Font font_;
    SIZE charSize_ = {7, 14};
    TButtonGadget* pressed_ = nullptr;
    TGadget* hinted_ = nullptr;
    TDecoratedMDIFrame* hintTarget_ = nullptr;
};

class TControlBar : public TGadgetWindow {
public:
    TControlBar(TWindow* parent, int fontPoints) : TGadgetWindow(parent, fontPoints) {}
};

class TStatusBar : public TGadgetWindow {
public:
    // Inserts the message gadget (recessed, left, the remaining width).
    TStatusBar(TWindow* parent, int fontPoints);
    // Text of gadget `index` (0: the message gadget); ignored for other kinds.
    void SetText(int index, const std::string& text);
    std::string GetText(int index) const;
    // Shows a hint over the message gadget; null puts the message back.
    void SetHintText(const char* hint);

private:
    std::string savedMessage_;
    bool showingHint_ = false;
};

}  // namespace owl
