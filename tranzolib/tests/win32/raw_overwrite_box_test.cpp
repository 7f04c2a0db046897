// The raw-file writers' overwrite question as a real message box: another
// thread finds the box, reads its text and answers it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "raw_overwrite_box.h"

namespace {

struct SeenBox {
    std::string caption;
    std::string text;
    LONG style = 0;
};

// Waits up to 10 s for this process's message box titled "Message", records
// it and presses `button`.
SeenBox AnswerBox(int button) {
    SeenBox seen;
    for (int i = 0; i < 1000; ++i) {
        HWND box = FindWindowA("#32770", "Message");
        DWORD process = 0;
        if (box) GetWindowThreadProcessId(box, &process);
        if (box && process == GetCurrentProcessId()) {
            char text[1024] = {};
            GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
            seen.caption = "Message";
            seen.text = text;
            seen.style = GetWindowLongA(box, GWL_STYLE);
            PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
            return seen;
        }
        Sleep(10);
    }
    return seen;
}

TEST(RawOverwriteBox, AsksWithThePathAndTakesTheAnswer) {
    struct Case {
        int button;
        bool replace;
    } cases[] = {{IDYES, true}, {IDNO, false}};
    for (const Case& c : cases) {
        SeenBox seen;
        std::thread answer([&] { seen = AnswerBox(c.button); });
        RawOverwriteBox box;
        bool replace = box.ConfirmReplace("C:\\DATA\\ESITEA05.123");
        answer.join();
        EXPECT_EQ(c.replace, replace);
        EXPECT_EQ("Message", seen.caption);
        EXPECT_EQ("File C:\\DATA\\ESITEA05.123\n already exists.\nReplace existing file?", seen.text);
    }
}

}  // namespace
