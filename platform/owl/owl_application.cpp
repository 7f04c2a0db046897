/*
 * Runs a program from start-up to its exit code. Run creates and shows the main window, then
 * MessageLoop alternates between emptying the queue, idle work and waiting. Each message is first
 * offered to modeless dialogs and the MDI accelerators, and only an unclaimed one is translated
 * and dispatched. The quit flag and exit code are shared by the pump and the loop.
 */
#include "owl_application.h"

#include "dialog_object.h"
#include "owl_mdi.h"
#include "owl_window.h"

namespace owl {
namespace {
TApplication* g_current = nullptr;
}  // namespace

TApplication::TApplication(const char* name, HINSTANCE instance, int cmdShow)
    : name_(name ? name : ""), instance_(instance), cmdShow_(cmdShow), resources_(instance) {
    g_current = this;
}

TApplication::~TApplication() {
    // The main window goes while g_current still names this application; windows condemned by then
    // are deleted next.
    mainWindow_.reset();
    DeleteCondemnedWindows();
    if (g_current == this) g_current = nullptr;
}

TApplication* TApplication::Current() { return g_current; }

const TResponseTableBase* TApplication::ResponseTable() const {
    static const TResponseTable<TApplication> table(nullptr, {});
    return &table;
}

void TApplication::SetMainWindow(TWindow* window) { mainWindow_.reset(window); }

void TApplication::InitInstance() {
    InitMainWindow();
    if (!mainWindow_) return;
    if (!mainWindow_->GetHandle() && !mainWindow_->Create()) return;
    ShowWindow(mainWindow_->GetHandle(), cmdShow_);
    UpdateWindow(mainWindow_->GetHandle());
}

bool TApplication::StartUp() {
    InitApplication();
    InitInstance();
    return mainWindow_ && mainWindow_->GetHandle();
}

int TApplication::Run() {
    if (!StartUp()) return -1;
    return MessageLoop();
}

bool TApplication::IdleAction(long idleCount) {
    auto* frame = dynamic_cast<TDecoratedMDIFrame*>(mainWindow_.get());
    if (frame && frame->GetHandle()) frame->IdleAction(idleCount);
    return false;
}

bool TApplication::ProcessAppMsg(MSG& message) {
    if (wincore::RouteModelessMessage(&message)) return true;
    auto* frame = dynamic_cast<TDecoratedMDIFrame*>(mainWindow_.get());
    if (frame && frame->GetClientWindow() && frame->GetClientWindow()->GetHandle() &&
        TranslateMDISysAccel(frame->GetClientWindow()->GetHandle(), &message)) {
        return true;
    }
    return false;
}

void TApplication::DispatchOne(MSG& message) {
    if (!ProcessAppMsg(message)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // The message's own handler has returned by now, so a window condemned in it can be deleted.
    DeleteCondemnedWindows();
}

bool TApplication::PumpWaitingMessages() {
    MSG message;
    while (!quit_ && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // The flag stays set, so later calls return false without reading the queue.
            quit_ = true;
            exitCode_ = static_cast<int>(message.wParam);
            break;
        }
        DispatchOne(message);
    }
    return !quit_;
}

int TApplication::MessageLoop() {
    long idleCount = 0;
    while (!quit_) {
        if (!PumpWaitingMessages()) break;
        // A true answer asks for another round with a higher count; false resets it and waits for
        // input.
        if (IdleAction(idleCount++)) continue;
        idleCount = 0;
        WaitMessage();
    }
    return exitCode_;
}

}  // namespace owl
