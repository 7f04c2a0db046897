// The thin core: routing of windows, subclassed controls and dialogs to
// their objects, the resource chain, the seams, the balloon notes on
// fields, locks and GDI owners.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core_test_ids.h"
#include "dialog_object.h"
#include "field_note.h"
#include "gdi_objects.h"
#include "help_key.h"
#include "locks.h"
#include "message_crack.h"
#include "resource_chain.h"
#include "seams.h"
#include "window_driver.h"
#include "window_object.h"

using namespace wincore;

namespace {
// Messages from WM_APP up are private to the application, so no system message can be taken for
// this one.
constexpr UINT kAsk = WM_APP + 1;

// Counts its creation and notes its detachment, so a test can check that the object was joined
// before WM_CREATE and parted from the window at its end.
class AnsweringWindow : public WindowObject {
public:
    int created = 0;
    bool detached = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CREATE) ++created;
        // Doubling gives an answer that the default procedure would not: 21 comes back as 42,
        // which shows the message reached this object and its result reached the sender.
        if (message == kAsk) return static_cast<LRESULT>(wParam) * 2;
        return CallDefault(message, wParam, lParam);
    }
    void OnDetach() override { detached = true; }
};

// Counts the characters typed into an edit and lets the edit have them.
class CountingEdit : public WindowObject {
public:
    int chars = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CHAR) ++chars;
        return CallDefault(message, wParam, lParam);
    }
};

// A dialog that works itself: it notes its caption, fills its edit and posts its own OK command,
// then reads the edit back and ends. A modal run therefore needs no user.
class EndingDialog : public DialogObject {
public:
    std::string caption;
    std::string editText;

protected:
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_INITDIALOG) {
            char text[100] = {};
            GetWindowTextA(Handle(), text, sizeof text);
            caption = text;
            SetDlgItemTextA(Handle(), IDC_CORE_EDIT, "abc");
            // Posted and not sent, so that the command is handled after WM_INITDIALOG has
            // returned, by the dialog's own message loop.
            PostMessageA(Handle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            return TRUE;
        }
        if (message == WM_COMMAND && CommandId(wParam) == IDOK) {
            char text[100] = {};
            GetDlgItemTextA(Handle(), IDC_CORE_EDIT, text, sizeof text);
            editText = text;
            // A number that differs from IDOK (1), so that the test sees the value given to End
            // and not the button's id.
            End(42);
            return TRUE;
        }
        return FALSE;
    }
};

// Presses F1 in its edit and ends with the command that arrives.
class HelpKeyDialog : public DialogObject {
protected:
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_INITDIALOG) {
            HWND edit = GetDlgItem(Handle(), IDC_CORE_EDIT);
            PostMessageA(edit, WM_KEYDOWN, VK_F1, 0);
            // Bits 30 and 31 are set as in a real key release: the key was down before and is now
            // going up.
            PostMessageA(edit, WM_KEYUP, VK_F1, 0xC0000000);
            SetTimer(Handle(), 1, 1000, nullptr);  // no command: end anyway
            return TRUE;
        }
        if (message == WM_COMMAND && CommandId(wParam) == 0xE146) {
            End(CommandId(wParam));
            return TRUE;
        }
        // Reached when no help command came within the second; the result 0 then tells the test
        // that F1 was not translated.
        if (message == WM_TIMER) {
            End(0);
            return TRUE;
        }
        return FALSE;
    }
};

// Stays until ended: a dialog the test works in.
class OpenDialog : public DialogObject {
protected:
    // FALSE for every message leaves the whole handling to the dialog manager, so the dialog
    // closes only when the test calls End.
    INT_PTR DialogProc(UINT, WPARAM, LPARAM) override { return FALSE; }
};

// Built from the program's own directory because LoadLanguageLibrary refuses a bare file name.
std::string LanguagePath() { return ModuleDirectory(nullptr) + "CoreTestLang.dll"; }
}  // namespace

TEST(WindowObject, RoutesEveryMessageFromCreationAndDetachesAtDestruction) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    ASSERT_TRUE(WindowObject::RegisterWindowClass("CoreTestWindow", instance, 0, nullptr, nullptr, nullptr));
    AnsweringWindow window;
    HWND hwnd = window.Create(0, "CoreTestWindow", "t", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                              instance);
    ASSERT_NE(hwnd, nullptr);
    // WM_CREATE is sent inside CreateWindowEx, so a count of one before any message loop has run
    // proves that the object was attached during creation.
    EXPECT_EQ(window.created, 1);
    EXPECT_EQ(WindowObject::FromHandle(hwnd), &window);
    EXPECT_EQ(SendMessageA(hwnd, kAsk, 21, 0), 42);
    // DestroyWindow sends WM_NCDESTROY before it returns, so the detached state can be checked at
    // once without pumping messages.
    DestroyWindow(hwnd);
    EXPECT_TRUE(window.detached);
    EXPECT_EQ(window.Handle(), nullptr);
}

TEST(WindowObject, SubclassedControlSeesMessagesFirstAndKeepsItsBehaviour) {
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    CountingEdit counting;
    ASSERT_TRUE(counting.Subclass(edit));
    // The temporary finds the edit already joined to `counting` and refuses. It holds no window
    // then, so its destructor leaves the first subclassing in place.
    EXPECT_FALSE(CountingEdit().Subclass(edit));  // one object per window
    SendMessageA(edit, WM_CHAR, 'x', 0);
    SendMessageA(edit, WM_CHAR, 'y', 0);
    char text[10] = {};
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_EQ(counting.chars, 2);
    // Both characters are in the edit although the object saw them first: CallDefault passed them
    // on to the edit's previous procedure.
    EXPECT_STREQ(text, "xy");
    counting.Unsubclass();
    // The character now goes straight to the edit's own procedure, so the count stays at 2.
    SendMessageA(edit, WM_CHAR, 'z', 0);
    EXPECT_EQ(counting.chars, 2);
    EXPECT_EQ(WindowObject::FromHandle(edit), nullptr);
    DestroyWindow(edit);
}

TEST(DialogObject, ModalDialogFromOwnTemplateReturnsItsEndResult) {
    ResourceChain resources;
    EndingDialog dialog;
    EXPECT_EQ(dialog.RunModal(resources, IDD_CORE_TEST, nullptr), 42);
    EXPECT_EQ(dialog.caption, "Own dialog");
    EXPECT_EQ(dialog.editText, "abc");
    EXPECT_EQ(dialog.Handle(), nullptr);
    // No template has the number 999, so the dialog cannot be made and RunModal answers -1. The
    // same object can be used for this second run because the first one left its handle null.
    EXPECT_EQ(dialog.RunModal(resources, 999, nullptr), -1);
}

TEST(DialogObject, ModelessDialogTakesKeyboardMessagesAndIsDestroyedByEnd) {
    ResourceChain resources;
    EndingDialog dialog;
    HWND hwnd = dialog.CreateModeless(resources, IDD_CORE_TEST, nullptr);
    ASSERT_NE(hwnd, nullptr);
    // A Tab key message built by hand for the dialog's edit. It goes straight to
    // RouteModelessMessage, so the test needs no message loop and the dialog's posted OK command
    // is not handled.
    MSG tab = {GetDlgItem(hwnd, IDC_CORE_EDIT), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    EXPECT_TRUE(RouteModelessMessage(&tab));
    dialog.End(0);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(dialog.Handle(), nullptr);
    // The same message now names a destroyed window and no modeless dialog is left to claim it, so
    // it must be reported as not handled.
    EXPECT_FALSE(RouteModelessMessage(&tab));
}

TEST(HelpKeyFilter, F1InADialogLoopSendsTheHelpCommandToItsWindow) {
    ResourceChain resources;
    {
        // The filter lives only in this block. The second dialog runs after its destruction, so
        // the 0 from its timer shows both that the filter makes the command and that its effect
        // ends with it.
        HelpKeyFilter filter(0xE146);
        HelpKeyDialog dialog;
        EXPECT_EQ(dialog.RunModal(resources, IDD_CORE_TEST, nullptr), 0xE146);
    }
    HelpKeyDialog unfiltered;
    EXPECT_EQ(unfiltered.RunModal(resources, IDD_CORE_TEST, nullptr), 0);
}

TEST(ResourceChain, LanguageLibraryFirstThenOwnResourcesPerString) {
    ResourceChain resources;
    // The same number is asked for before, during and after the library is loaded, so the test
    // shows the lookup changing over and back again.
    EXPECT_EQ(resources.String(IDS_CORE_TRANSLATED), "own text");
    ASSERT_TRUE(resources.LoadLanguageLibrary(LanguagePath().c_str()));
    EXPECT_EQ(resources.String(IDS_CORE_TRANSLATED), "translated text");
    EXPECT_EQ(resources.OwnString(IDS_CORE_TRANSLATED), "own text");
    // The library lacks this string, so the search falls through to the program for this one
    // number while others still come from the library.
    EXPECT_EQ(resources.String(IDS_CORE_OWN_ONLY), "only in the program");
    EXPECT_EQ(resources.String(4711), "");

    EndingDialog dialog;
    // The number is the one used in the plain dialog test; only the caption tells which module the
    // template came from.
    EXPECT_EQ(dialog.RunModal(resources, IDD_CORE_TEST, nullptr), 42);
    EXPECT_EQ(dialog.caption, "Translated dialog");

    resources.FreeLanguageLibrary();
    EXPECT_EQ(resources.String(IDS_CORE_TRANSLATED), "own text");
}

namespace {
// Takes over the menu: it reads the first item's text and destroys the menu, so callers can pass a
// freshly loaded one directly. The text is copied into the returned string.
std::string MenuText(HMENU menu) {
    char text[64] = {};
    GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION);
    DestroyMenu(menu);
    return text;
}

// Takes over the bitmap and deletes it after reading its size. The structure starts zeroed, so a
// bitmap that could not be loaded gives 0 and fails the comparison.
int BitmapWidth(HBITMAP bitmap) {
    BITMAP info = {};
    GetObjectA(bitmap, sizeof info, &info);
    DeleteObject(bitmap);
    return info.bmWidth;
}

// The image width a tool-bar record names (its second word).
int RecordWidth(const ResourceChain& resources) {
    DWORD size = 0;
    const auto* words = static_cast<const WORD*>(resources.Data(IDR_CORE_TRANSLATED, MAKEINTRESOURCEA(241), &size));
    // Two WORDs take 4 bytes, so a shorter record has no second word to read and gives 0, as a
    // missing record does.
    return words && size >= 4 ? words[1] : 0;
}
}  // namespace

// Both modules hold resources under the same number but with different contents, so each value
// names its source: bitmap width 3 and record width 20 from the library, 2 and 16 from the
// program.
TEST(ResourceChain, MenusBitmapsAndRecordsComeFromTheLanguageLibraryFirst) {
    ResourceChain resources;
    ASSERT_TRUE(resources.LoadLanguageLibrary(LanguagePath().c_str()));
    EXPECT_EQ(MenuText(resources.Menu(IDR_CORE_TRANSLATED)), "Translated item");
    EXPECT_EQ(BitmapWidth(resources.Bitmap(IDR_CORE_TRANSLATED)), 3);
    EXPECT_EQ(RecordWidth(resources), 20);
    EXPECT_EQ(resources.Holder(IDR_CORE_TRANSLATED, reinterpret_cast<LPCSTR>(RT_BITMAP)), resources.LanguageLibrary());
    // What the library lacks comes from the program.
    EXPECT_EQ(MenuText(resources.Menu(IDR_CORE_OWN_ONLY)), "Own only item");
    HACCEL accelerators = resources.Accelerators(IDR_CORE_OWN_ONLY);
    ASSERT_NE(accelerators, nullptr);
    // With no destination buffer the call copies nothing and returns the number of entries in the
    // table.
    EXPECT_EQ(CopyAcceleratorTableA(accelerators, nullptr, 0), 1);
    EXPECT_EQ(resources.Menu(4711), nullptr);
    EXPECT_EQ(resources.Data(4711, MAKEINTRESOURCEA(241)), nullptr);

    resources.FreeLanguageLibrary();
    EXPECT_EQ(MenuText(resources.Menu(IDR_CORE_TRANSLATED)), "Own item");
    EXPECT_EQ(BitmapWidth(resources.Bitmap(IDR_CORE_TRANSLATED)), 2);
    EXPECT_EQ(RecordWidth(resources), 16);
}

TEST(ResourceChain, LoadsOnlyByFullPath) {
    ResourceChain resources;
    // This file exists beside the program and loads by its full path in the other tests, so the
    // refusal is due to the missing directory alone.
    EXPECT_FALSE(resources.LoadLanguageLibrary("CoreTestLang.dll"));
    EXPECT_FALSE(resources.LoadLanguageLibrary((ModuleDirectory(nullptr) + "Missing.dll").c_str()));
    EXPECT_EQ(resources.LanguageLibrary(), nullptr);
}

TEST(ResourceChain, LanguageLibraryNameComesFromTheProgramName) {
    EXPECT_EQ(LanguageLibraryPath("C:\\TOOLS\\TRANZO.EXE"), "C:\\TOOLS\\TRANZOLang.DLL");
    // The dot belongs to a directory, so it is not taken as the start of an extension. In the next
    // case only the last extension goes: MY.PROG.EXE becomes MY.PROGLang.DLL.
    EXPECT_EQ(LanguageLibraryPath("C:\\A.B\\TRANZO"), "C:\\A.B\\TRANZOLang.DLL");
    EXPECT_EQ(LanguageLibraryPath("C:\\TOOLS\\MY.PROG.EXE"), "C:\\TOOLS\\MY.PROGLang.DLL");
    // Without a directory no full path can be formed, so the result is empty.
    EXPECT_EQ(LanguageLibraryPath("TRANZO.EXE"), "");
}

TEST(Seams, HelpRecorderTakesContextsAndControlIds) {
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // For a child window the menu argument is its control id, which ShowHelp reads back with
    // GetDlgCtrlID.
    HWND button = CreateWindowExA(0, "BUTTON", "", WS_CHILD, 0, 0, 10, 10, parent,
                                  reinterpret_cast<HMENU>(12321), nullptr, nullptr);
    static const DWORD kTable[] = {12321, 63, 2, 66, 0, 0};
    HelpRecorder recorder;
    ShowHelp(parent, "x.hlp", HELP_CONTEXT, 2001);
    // The button's id 12321 matches the first pair of the table, so 63 is recorded. The
    // HELP_CONTEXT call before it passes its number 2001 through unchanged.
    ShowHelp(button, "x.hlp", HELP_CONTEXTMENU, reinterpret_cast<ULONG_PTR>(kTable));
    auto requests = recorder.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(requests[0].context, 2001u);
    EXPECT_EQ(requests[0].file, "x.hlp");
    EXPECT_EQ(requests[1].command, static_cast<UINT>(HELP_CONTEXTMENU));
    EXPECT_EQ(requests[1].controlId, 12321);
    EXPECT_EQ(requests[1].context, 63u);
    // Destroying the parent destroys its child button too.
    DestroyWindow(parent);
}

TEST(Seams, BeepRecorderTakesEveryBeep) {
    BeepRecorder recorder;
    Beep(MB_OK);
    Beep(MB_ICONEXCLAMATION);
    EXPECT_EQ(recorder.Beeps(), (std::vector<UINT>{MB_OK, MB_ICONEXCLAMATION}));
}

// A note says what the field takes in a balloon at the field, gives it the
// focus with its text selected, and goes when the user types, leaves the
// field, waits, or the window closes.
TEST(FieldNote, BalloonAtTheFieldGoesWhenTheFieldIsTouchedOrItsTimeIsUp) {
    const std::string kText = "Please enter a whole number from 0 to 89.";
    // Each row is one way for a note to end: what to call it in a failure, how long the note may
    // stay, and the action taken once it is shown. The last row does nothing and lets a short time
    // run out.
    struct Ending {
        const char* what;
        DWORD shownMs;
        std::function<void(HWND dialog, HWND field)> act;
    } endings[] = {
        {"typed into", kFieldNoteShownMs, [](HWND, HWND field) { SendMessageA(field, WM_CHAR, '7', 0); }},
        {"left", kFieldNoteShownMs, [](HWND dialog, HWND) { SetFocus(GetDlgItem(dialog, IDOK)); }},
        {"time up", 300, [](HWND, HWND) {}},
    };
    ResourceChain resources;
    OpenDialog dialog;
    HWND hwnd = dialog.CreateModeless(resources, IDD_CORE_TEST, nullptr);
    ASSERT_NE(hwnd, nullptr);
    ShowWindow(hwnd, SW_SHOW);
    HWND field = GetDlgItem(hwnd, IDC_CORE_EDIT);
    FieldNoteRecorder notes;
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.what);
        SetWindowTextA(field, "89");
        // The focus is put on the button first, so finding it in the field afterwards proves that
        // the note moved it there. It also undoes what the previous round left.
        SetFocus(GetDlgItem(hwnd, IDOK));
        ShowFieldNote(field, kText, ending.shownMs);
        EXPECT_EQ(GetFocus(), field);
        DWORD start = 0, end = 0;
        SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, 2u) << "the whole text selected";
        HWND balloon = ExpectBalloonAt(field, kText);
        ASSERT_NE(balloon, nullptr);
        ending.act(hwnd, field);
        // Messages are pumped until the balloon's window is gone, because its end may depend on a
        // timer or on messages still waiting.
        EXPECT_TRUE(PumpMessagesUntil([&] { return !IsWindow(balloon); }));
    }
    const auto calls = notes.Calls();
    // One call for each of the three endings; the notes shown further down come after this copy
    // was taken.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].field, field);
    EXPECT_EQ(calls[0].controlId, IDC_CORE_EDIT);
    EXPECT_EQ(calls[0].text, kText);

    // While the focus is in another window (a message box, another
    // program) the note waits hidden, and comes back with the focus.
    HWND other = CreateWindowExA(0, "EDIT", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 20, nullptr, nullptr, nullptr,
                                 nullptr);
    ShowFieldNote(field, "first");
    ShowFieldNote(field, kText);  // replaces the first
    HWND balloon = ExpectBalloonAt(field, kText);
    SetFocus(other);
    EXPECT_TRUE(PumpMessagesUntil([&] { return !IsWindowVisible(balloon); }));
    // Hidden but not destroyed: the same window must be there to reappear when the focus returns.
    EXPECT_TRUE(IsWindow(balloon));
    SetFocus(field);
    EXPECT_TRUE(PumpMessagesUntil([&] { return IsWindowVisible(balloon) != FALSE; }));
    DestroyWindow(other);

    // Closing the window takes the note along.
    dialog.End(0);
    EXPECT_FALSE(IsWindow(balloon));
}

TEST(Locks, SemaphoreOfOneIsHeldForTheScope) {
    Semaphore semaphore(1, 1);
    {
        ScopedLock<Semaphore> held(semaphore);
        EXPECT_TRUE(held.IsLocked());
        // The single count is taken, and a wait of 0 ms fails at once instead of blocking the
        // test.
        EXPECT_FALSE(semaphore.Lock(0));
    }
    // Succeeds only if leaving the block gave the count back. The lock is taken by hand here, so
    // the next line must release it by hand.
    EXPECT_TRUE(semaphore.Lock(0));
    semaphore.Unlock();
    CriticalSection section;
    ScopedLock<CriticalSection> guard(section);
    EXPECT_TRUE(guard.IsLocked());
}

TEST(GdiObjects, OwnerDeletesItsObject) {
    HBRUSH raw = CreateSolidBrush(RGB(1, 2, 3));
    {
        Brush brush(raw);
        MemoryContext memory(nullptr);
        // Locals are destroyed in reverse order, so the selection ends first, then the memory
        // context, then the brush. GDI does not delete a brush that is still selected into a
        // device context.
        SelectedObject selected(memory.Dc(), brush.Get());
        EXPECT_EQ(GetCurrentObject(memory.Dc(), OBJ_BRUSH), raw);
    }
    // GetObjectType gives 0 for a handle that is no longer valid, which shows that the owner
    // deleted the brush.
    EXPECT_EQ(GetObjectType(raw), 0u);
}
