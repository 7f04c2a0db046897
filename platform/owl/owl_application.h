#pragma once
// TApplication: the program's module (its resource chain: the language
// library first, then the program), its main window and its message loop
// with an idle hook. The idle hook lets the main window update its
// command-enabled gadgets whenever the queue runs empty.
#include <windows.h>

#include <memory>
#include <string>

#include "owl_response.h"
#include "resource_chain.h"

namespace owl {

class TWindow;

class TApplication : public TEventHandler {
public:
    TApplication(const char* name, HINSTANCE instance, int cmdShow = SW_SHOWNORMAL);
    ~TApplication() override;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // InitApplication, InitInstance, then the message loop until the main
    // window is gone; the loop's exit code, or -1 when no main window could
    // be created.
    int Run();
    // InitApplication and InitInstance only: true when the main window
    // stands. Run does this, then the loop.
    bool StartUp();

    // The application object of the process (the last one constructed).
    static TApplication* Current();

    HINSTANCE GetInstance() const { return instance_; }
    wincore::ResourceChain& Resources() { return resources_; }
    const wincore::ResourceChain& Resources() const { return resources_; }
    // Resources looked up in the language library first, then the program.
    std::string LoadString(UINT id) const { return resources_.String(id); }
    HMENU LoadMenu(UINT id) const { return resources_.Menu(id); }
    HBITMAP LoadBitmap(UINT id) const { return resources_.Bitmap(id); }
    HICON LoadIcon(UINT id) const { return resources_.Icon(id); }

    // Takes ownership of the main window.
    void SetMainWindow(TWindow* window);
    TWindow* GetMainWindow() const { return mainWindow_.get(); }

    // Runs the message loop's work for everything waiting now (tests and
    // modal waits); false once WM_QUIT was seen.
    bool PumpWaitingMessages();
    // Called when the queue has run empty; true asks for another call
    // before the loop waits.
    virtual bool IdleAction(long idleCount);
    // WM_HELP of the main window and the dialogs; true when answered.
    virtual bool HelpRequest(const HELPINFO& info) { return false; }

protected:
    virtual void InitApplication() {}
    // Creates and shows the main window made by InitMainWindow.
    virtual void InitInstance();
    virtual void InitMainWindow() {}
    // Pre-translation of one message (modeless dialogs, MDI keys); true
    // when it was consumed.
    virtual bool ProcessAppMsg(MSG& message);
    const TResponseTableBase* ResponseTable() const override;

    std::string name_;
    HINSTANCE instance_;
    int cmdShow_;

private:
    int MessageLoop();
    void DispatchOne(MSG& message);

    wincore::ResourceChain resources_;
    std::unique_ptr<TWindow> mainWindow_;
    bool quit_ = false;
    int exitCode_ = 0;
};

}  // namespace owl
