#pragma once
// ObstructDialog, the "Obstruction Editor": the user draws the obstruction
// outlines of one site with the mouse on a polar picture of the sky (the
// zenith at the centre, the horizon on the circle, north up). A press in
// the circle starts or continues the outline in progress with a rubber
// line; Finish closes it (along the horizon when it ends there) and adds it
// to the list. The list given is edited in place: callers pass a copy and
// take it back when the dialog ends with IDOK.
#include <windows.h>

#include "gdi_objects.h"
#include "obstruction.h"
#include "owl_dialog.h"
#include "polar_plot.h"

namespace vezlo {

class ObstructDialog : public owl::TDialog {
public:
    ObstructDialog(HWND parent, AList<Obstruction>* outlines);
    ~ObstructDialog() override;

    const PolarCircle& Circle() const { return circle_; }
    int OutlinePointCount() const { return outline_.Count(); }
    bool InRemoveMode() const { return removeMode_; }
    bool Drawing() const { return drawing_; }

    static const owl::TResponseTableBase& Table();

protected:
    const owl::TResponseTableBase* ResponseTable() const override { return &Table(); }
    void SetupWindow() override;
    void CleanupWindow() override;

    LRESULT EvPaint(WPARAM wParam, LPARAM lParam);
    LRESULT EvLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT EvMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT EvLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT EvSetCursor(WPARAM wParam, LPARAM lParam);
    void CmRemoveLastLine();
    void CmRemoveObstruction();
    void CmRemoveAll();
    void CmFinishObstruction();
    void CmHelp();

private:
    void Paint(HDC dc);
    void DrawObstructions(HDC dc);
    void DrawOutline(HDC dc);
    void DrawRubberLine() const;
    void EnableButton(int id, bool on);
    void ShowReadout(int id, const char* text);
    void SetModeCursor(bool cross);
    // The square around the circle, grown by 2 pixels, repainted at once.
    void RepaintCircle(bool erase);
    void EndDrawing();

    AList<Obstruction>* outlines_;
    AList<POINT> outline_;  // the outline in progress, dialog client pixels
    PolarCircle circle_;
    RECT square_ = {};
    POINT start_ = {};      // last fixed point of the outline
    POINT end_ = {};        // the rubber line's other end
    bool drawing_ = false;  // left button held after a press in the circle
    HDC drawDc_ = nullptr;  // client DC while the button is held
    int savedRop_ = R2_COPYPEN;
    HGDIOBJ penBeforeDrawing_ = nullptr;
    bool removeMode_ = false;
    HCURSOR cursor_ = nullptr;
    wincore::Pen pen_;
    wincore::Brush hatch_;
};

// Runs the editor modally on `outlines`; IDOK when they were edited.
INT_PTR RunObstructionEditor(HWND parent, AList<Obstruction>& outlines);

}  // namespace vezlo
