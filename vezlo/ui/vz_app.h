#pragma once
// The planner's application object and main window: the language library,
// the help file, the decorated MDI frame sized from the screen with its
// tool bar and status bar, F1 help, and the sibling notification at exit.
#include <windows.h>

#include <functional>
#include <string>

#include "owl_application.h"
#include "owl_help.h"
#include "owl_mdi.h"

namespace vezlo {

class VzMDIClient;

// The screen size (pixels) the frame is sized from; tests replace it.
using ScreenSizeSource = std::function<SIZE()>;
void SetScreenSizeSource(ScreenSizeSource source);
SIZE ScreenSize();

// The frame's rectangle on a screen of cx x cy pixels: width 36 * (cx /
// 40), height 34 * (cy / 40), centred.
RECT FrameRectForScreen(int cx, int cy);

class TDecMDIFrame : public owl::TDecoratedMDIFrame {
public:
    TDecMDIFrame(const char* title, UINT menuId, VzMDIClient* client);

    static const owl::TResponseTableBase& Table();

protected:
    void SetupWindow() override;
    const owl::TResponseTableBase* ResponseTable() const override { return &Table(); }
    LRESULT EvSize(WPARAM wParam, LPARAM lParam);
    LRESULT EvMove(WPARAM wParam, LPARAM lParam);

private:
    VzMDIClient* vzClient_;
};

class VzApp : public owl::TApplication, public owl::THelpFileManager {
public:
    // Loads "VEZLOLANG.DLL" from the program's own directory (by full
    // path) as the first place for resources.
    VzApp(HINSTANCE instance, int cmdShow);
    // Posts the sibling notification once.
    ~VzApp() override;

    bool HelpRequest(const HELPINFO& info) override;
    bool HasLanguageModule() const { return Resources().LanguageLibrary() != nullptr; }

    owl::TControlBar* controlBar = nullptr;
    VzMDIClient* client = nullptr;

protected:
    void InitMainWindow() override;
    void InitInstance() override;
};

// The full path of the optional language library: "VEZLOLANG.DLL" in the
// directory of `module` (null: the program).
std::string LanguageLibraryPath(HMODULE module);

// The program's entry after the run-time start-up: the application's run,
// then the open site list freed; returns the message loop's result.
int RunPlanner(HINSTANCE instance, int cmdShow);

}  // namespace vezlo
