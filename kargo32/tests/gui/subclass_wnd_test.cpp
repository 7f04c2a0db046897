// Window hooks: a chain of hooks in front of a window's own procedure.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "afx_wnd.h"
#include "subclass_wnd.h"

namespace {
// Numbers from WM_APP up are for an application's private use, so the system does not send this
// one by itself.
constexpr UINT kProbe = WM_APP + 7;
// Global because the window procedure is a plain function with no object to write to. Tests clear
// it before each stretch they check.
std::vector<std::string> g_seen;  // who saw kProbe, in order

LRESULT CALLBACK OwnProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kProbe) {
        g_seen.push_back("window");
        // The base value for the sum: each hook that passes the probe down adds one on the way
        // back.
        return 100;
    }
    if (message == WM_NCDESTROY) g_seen.push_back("window's last message");
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

class NamedHook : public CSubclassWnd {
public:
    explicit NamedHook(const char* name) : name_(name) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Only the probe is intercepted; the rest must reach the base class, which has to notice
        // the window's end.
        if (message != kProbe) return CSubclassWnd::WindowProc(message, wParam, lParam);
        const MSG* current = CWnd::GetCurrentMessage();
        // The suffix makes the comparison fail if CWnd does not report the probe as the current
        // message while the hook runs.
        g_seen.push_back(name_ + (current && current->message == kProbe ? "" : " (no current message)"));
        return Default() + 1;
    }

private:
    std::string name_;
};

HWND PlainWindow() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = OwnProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "HookTestWindow";
    // The result is not checked: a second call fails because the class exists already, and the
    // window can still be created from it.
    RegisterClassA(&windowClass);
    return CreateWindowA("HookTestWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, windowClass.hInstance, nullptr);
}
}  // namespace

TEST(SubclassWnd, HooksSeeMessagesNewestFirstAndPassThemDownToTheWindow) {
    HWND window = PlainWindow();
    ASSERT_NE(window, nullptr);
    NamedHook older("older"), newer("newer"), middle("middle");
    ASSERT_TRUE(older.HookWindow(window));
    ASSERT_TRUE(middle.HookWindow(window));
    ASSERT_TRUE(newer.HookWindow(window));
    EXPECT_FALSE(newer.HookWindow(window));  // one window per hook

    g_seen.clear();
    // The window answers 100 and each of three hooks adds one.
    EXPECT_EQ(SendMessageA(window, kProbe, 0, 0), 103);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"newer", "middle", "older", "window"}));

    // A hook leaving from the middle keeps the others in order.
    middle.HookWindow(nullptr);
    g_seen.clear();
    SendMessageA(window, kProbe, 0, 0);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"newer", "older", "window"}));

    // The window's end unhooks every hook; its own procedure sees the last
    // message.
    g_seen.clear();
    DestroyWindow(window);
    EXPECT_FALSE(older.IsHooked());
    EXPECT_FALSE(newer.IsHooked());
    // The hooks record nothing but the probe, so the single entry comes from the window's own
    // procedure.
    EXPECT_EQ(g_seen, std::vector<std::string>{"window's last message"});
}

TEST(SubclassWnd, TheLastHookLeavingGivesTheWindowItsProcedureBack) {
    HWND window = PlainWindow();
    // Read before hooking, to have the original procedure to compare with.
    const LONG_PTR own = GetWindowLongPtrA(window, GWLP_WNDPROC);
    {
        NamedHook hook("hook");
        ASSERT_TRUE(hook.HookWindow(window));
        EXPECT_NE(GetWindowLongPtrA(window, GWLP_WNDPROC), own);
    }  // unhooked by its end
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_WNDPROC), own);
    g_seen.clear();
    // A plain 100 shows that no hook added its one.
    EXPECT_EQ(SendMessageA(window, kProbe, 0, 0), 100);
    EXPECT_EQ(g_seen, std::vector<std::string>{"window"});
    DestroyWindow(window);
}
