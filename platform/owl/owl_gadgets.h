#pragma once
// Gadgets: the parts a gadget window (tool bar, status bar) lays out in a
// row and paints. A button gadget shows a glyph and sends its command; a
// separator leaves a gap; a text gadget shows a text in a border.
#include <windows.h>

#include <string>

#include "gdi_objects.h"

namespace owl {

class TGadgetWindow;

class TGadget {
public:
    enum TBorderStyle { None, Recessed };
    explicit TGadget(int id = 0, TBorderStyle border = None) : id_(id), border_(border) {}
    virtual ~TGadget() = default;

    int GetId() const { return id_; }
    const RECT& GetBounds() const { return bounds_; }
    void SetBounds(const RECT& bounds) { bounds_ = bounds; }
    // Width and height the gadget asks for (pixels) in `window`.
    virtual SIZE DesiredSize(const TGadgetWindow& window) const = 0;
    virtual void Paint(HDC dc, const TGadgetWindow& window) const;
    // The gadget takes whatever width is left in its window.
    bool WideAsPossible = false;

protected:
    void PaintBorder(HDC dc) const;
    int id_;
    TBorderStyle border_;
    RECT bounds_ = {};
};

class TSeparatorGadget : public TGadget {
public:
    explicit TSeparatorGadget(int size = 6) : size_(size) {}
    SIZE DesiredSize(const TGadgetWindow&) const override { return SIZE{size_, 0}; }

private:
    int size_;
};

class TTextGadget : public TGadget {
public:
    enum TAlign { Left, Center, Right };
    TTextGadget(int id, TBorderStyle border, TAlign align, int numChars, const char* text = "")
        : TGadget(id, border), align_(align), numChars_(numChars), text_(text ? text : "") {}
    SIZE DesiredSize(const TGadgetWindow& window) const override;
    void Paint(HDC dc, const TGadgetWindow& window) const override;
    const std::string& GetText() const { return text_; }
    void SetText(const std::string& text) { text_ = text; }

private:
    TAlign align_;
    int numChars_;
    std::string text_;
};

// A command button with a bitmap glyph. Starts disabled until the idle
// enablers of the window's frame say otherwise.
class TButtonGadget : public TGadget {
public:
    // The glyph is resource `bitmapId`, looked up in the application's
    // resource chain when the gadget joins its window.
    TButtonGadget(int bitmapId, int command, bool enabled = false);
    SIZE DesiredSize(const TGadgetWindow& window) const override;
    void Paint(HDC dc, const TGadgetWindow& window) const override;

    int GetBitmapId() const { return bitmapId_; }
    int GetCommand() const { return id_; }
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    void SetPressed(bool pressed) { pressed_ = pressed; }
    void LoadGlyph();

private:
    int bitmapId_;
    bool enabled_;
    bool pressed_ = false;
    wincore::Bitmap glyph_;
    SIZE glyphSize_ = {20, 20};
};

}  // namespace owl
