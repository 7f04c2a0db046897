/*
 * Shows the harness sheet modally on the calling thread while a second callback finds its window,
 * picks one page and hands that page's window to the test. The sheet lives on the stack of the
 * run, so the pointer that the set accessors read is valid only inside the drive callback and is
 * cleared afterwards. The free functions read controls by page window and id.
 */
#include "harness_fixture.h"

#include <commctrl.h>

#include "window_driver.h"

namespace {
const char kCaption[] = "Handheld pages test";
}  // namespace

std::string HandheldHarnessTest::Upper(std::string text) {
    if (!text.empty()) CharUpperBuffA(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

void HandheldHarnessTest::Run(const std::function<void(HWND page)>& drive, bool page4) {
    HandheldHarnessSheet harness(kCaption, handheldIn.Dir().c_str(), rinexOut.Dir().c_str(), rinexIn.Dir().c_str(),
                                 handheldOut.Dir().c_str());
    ASSERT_TRUE(harness.binding.Loaded()) << "the fake handheld library lies beside the test program";
    sheet = &harness;
    RunModalWithDriver([&] { return harness.DoModal(); },
                       [&] {
                           HWND window = WaitForWindow(kCaption);
                           // Tab index 1 is the second page added. The page is selected before the
                           // wait below because a property sheet creates a page's window only when
                           // it is first shown.
                           if (window && page4) SendMessageA(window, PSM_SETCURSEL, 1, 0);
                           CPropertyPage& page = page4 ? static_cast<CPropertyPage&>(harness.page4)
                                                       : static_cast<CPropertyPage&>(harness.page3);
                           if (window && WaitUntil([&] { return page.m_hWnd != nullptr; })) {
                               // A sent message returns only after the window's own thread has
                               // handled it, so the driver starts once that thread is taking
                               // messages again.
                               SendMessageA(page.m_hWnd, WM_NULL, 0, 0);
                               drive(page.m_hWnd);
                           } else {
                               ADD_FAILURE() << "the sheet did not come up";
                           }
                           // Cancel is posted on the failure path too, since otherwise the modal
                           // loop would never end and the test would hang.
                           if (window) PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
                       });
    sheet = nullptr;
}

std::string ItemText(HWND page, int id) { return TextOf(GetDlgItem(page, id)); }

bool ItemEnabled(HWND page, int id) { return IsWindowEnabled(GetDlgItem(page, id)) != FALSE; }
