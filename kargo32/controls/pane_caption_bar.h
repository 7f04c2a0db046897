#pragma once
// CPaneCaptionBar: the bar above a pane's file list: the drive/source combo
// on the left and the pane's current folder on the right, shortened to fit
// ("C:\...\Sessions") and painted in the window-caption colours so that the
// active pane stands out. The pane places it (BarHeight) and hears the
// combo's SourceChosenMessage through it.
#include <windows.h>

#include <string>

#include "afx_cmnctrl.h"
#include "drive_combo.h"

constexpr UINT kPaneCaptionBarId = 0xE804;

class CPaneCaptionBar : public CStatusBarCtrl {
public:
    CPaneCaptionBar() = default;
    ~CPaneCaptionBar() override;

    BOOL Create(CWnd* parent);

    // Empties and disables the combo; no path.
    void Clear();
    void AddSource(DriveRecord* record) { combo_.AddItem(record); }
    // The combo is enabled only with a choice to make; a single source is
    // selected.
    void FinishSources();
    // Selects the last source whose drive begins with `letter`; its index
    // or -1.
    int SelectByLetter(char letter);
    // Opens the source list when there is a choice.
    void DropDown();
    // Shows `path`, shortened to fit the bar (nothing while the combo is
    // empty).
    void SetPath(const char* path);
    void SetActive(BOOL active);

    // What the path area shows.
    const std::string& ShownPath() const { return shown_; }
    // The room the path area offers: the width of the bar's second part.
    int AvailableWidth() const;
    // A text's width in the caption font (pixels).
    int TextWidth(const std::string& text) const;
    // The height the pane gives the bar: the combo's bottom plus 4 pixels.
    int BarHeight() const;
    // Where the path is painted (client pixels); empty when the bar lacks a
    // part or the combo.
    RECT PathRect() const;
    CDriveCombo& Combo() { return combo_; }

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void SetPartEdges();
    void ReadColours();
    void Paint(HDC dc);

    std::string path_;
    std::string shown_;
    CDriveCombo combo_;
    BOOL active_ = 0;
    int firstPartEnd_ = 0;  // the combo's part, client pixels
    HFONT font_ = nullptr;
    COLORREF captionText_ = 0;
    COLORREF inactiveCaptionText_ = 0;
    COLORREF inactiveCaption_ = 0;
    COLORREF activeCaption_ = 0;
};
