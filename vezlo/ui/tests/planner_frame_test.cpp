// The planner's application and frame: size from the screen, bars,
// language library, help and the sibling notification at exit.
#include <gtest/gtest.h>

#include <string>

#include "owl_file_dialog.h"
#include "owl_gadget_window.h"
#include "planner_fixture.h"
#include "sibling_notify.h"
#include "status_texts.h"
#include "vezlo_ids.h"
#include "vz_mdi_client.h"

using namespace vezlo;

namespace {

std::string Caption(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string LanguagePath() { return LanguageLibraryPath(nullptr); }

TEST(FrameGeometry, ThirtySixByThirtyFourFortiethsCentred) {
    // Each side is divided by 40 in whole numbers first: 1024 / 40 = 25 and 36 * 25 = 900; 768 /
    // 40 = 19 and 34 * 19 = 646. Half of what remains goes before the frame: (1024 - 900) / 2 = 62
    // and (768 - 646) / 2 = 61.
    RECT r = FrameRectForScreen(1024, 768);
    EXPECT_EQ(62, r.left);
    EXPECT_EQ(61, r.top);
    EXPECT_EQ(900, r.right - r.left);
    EXPECT_EQ(646, r.bottom - r.top);
    r = FrameRectForScreen(1279, 1023);  // 31 and 25 fortieths: the remainders are dropped
    EXPECT_EQ(36 * 31, r.right - r.left);
    EXPECT_EQ(34 * 25, r.bottom - r.top);
}

// The same rectangle as the calculation above, now read from the real window. It depends on the
// fixture's screen size, so the result does not vary with the display the test runs on.
TEST(FrameGeometry, FrameAt1024x768Is900x646At62x61) {
    PlannerApp planner;
    ASSERT_NE(nullptr, planner.frame);
    RECT r = {};
    GetWindowRect(planner.frame, &r);
    EXPECT_EQ(62, r.left);
    EXPECT_EQ(61, r.top);
    EXPECT_EQ(900, r.right - r.left);
    EXPECT_EQ(646, r.bottom - r.top);
}

TEST(MainWindow, StatusGadgetsAndToolBarsFollowTheSiteList) {
    PlannerApp planner;
    VzMDIClient& client = *planner.app->client;
    ASSERT_NE(nullptr, client.statusBar);
    EXPECT_EQ(5, client.statusBar->GadgetCount());
    EXPECT_EQ("Cut: 10\xB0", client.statusBar->GetText(4));
    EXPECT_EQ("", client.statusBar->GetText(3));  // obstructions off in the settings
    EXPECT_EQ("", client.statusBar->GetText(0));
    // Five gadgets make up the tool bar without a site list. Opening a list below raises the count
    // to 13.
    EXPECT_EQ(5, planner.app->controlBar->GadgetCount());
    // The almanac of 2000 is far older than 60 days: warned once at start.
    auto boxes = planner.boxes.Calls();
    // An ASSERT, because boxes[0] is read next and a failed EXPECT would go on to index an empty
    // vector.
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Information", boxes[0].caption);
    EXPECT_NE(std::string::npos, boxes[0].text.find("OVER 60 DAYS OLD"));

    planner.OpenSiteList();
    ASSERT_NE(nullptr, TheProject);
    EXPECT_EQ(13, planner.app->controlBar->GadgetCount());
    EXPECT_NE(std::string::npos, Caption(planner.frame).find(" - quay.SPL"));
    // The latitude is stored as -33.5: the sign selects S, and the half degree becomes 0.5 * 60 =
    // 30 minutes with no seconds left.
    EXPECT_EQ("Quay  Lat: 33\xB0" "30' 0\"S  Lon: 20\xB0 0' 0\"E", client.statusBar->GetText(0));
}

TEST(MainWindow, ViewCommandsWaitForASiteListAndAnAlmanac) {
    PlannerApp planner;
    auto* frame = static_cast<owl::TDecoratedMDIFrame*>(planner.app->GetMainWindow());
    // Asks the enablers directly, so these checks do not depend on a menu having been opened.
    EXPECT_FALSE(frame->IsCommandEnabled(CM_VIEW_VISIBILITY));
    EXPECT_FALSE(frame->IsCommandEnabled(CM_SITELIST_SAVE));
    EXPECT_FALSE(frame->IsCommandEnabled(CM_CLOSE_ALL));
    EXPECT_TRUE(frame->IsCommandEnabled(CM_OPTIONS));
    // A view command that arrives anyway opens nothing.
    planner.Command(CM_VIEW_VISIBILITY);
    EXPECT_EQ(nullptr, planner.app->client->visibility);

    planner.OpenSiteList();
    EXPECT_TRUE(frame->IsCommandEnabled(CM_VIEW_VISIBILITY));
    EXPECT_TRUE(frame->IsCommandEnabled(CM_SITELIST_SAVE));
    // An open list does not enable printing by itself. The command becomes available once the DOP
    // view below is open.
    EXPECT_FALSE(frame->IsCommandEnabled(CM_PRINT_GRAPH));
    planner.Command(CM_VIEW_DOP);
    EXPECT_TRUE(frame->IsCommandEnabled(CM_PRINT_GRAPH));
    EXPECT_TRUE(frame->IsCommandEnabled(CM_WINDOW_TILE));
    // Tool-bar buttons follow the same enablers at idle time.
    bool viewButtonEnabled = false;
    // Command ended with a pump, whose idle step has already run the enablers. Gadgets that are
    // not buttons fail the cast and are skipped, and the flag stays false if the button is missing
    // altogether, so that case fails the test too.
    for (int i = 0; i < planner.app->controlBar->GadgetCount(); ++i) {
        auto* button = dynamic_cast<owl::TButtonGadget*>(planner.app->controlBar->GadgetAt(i));
        if (button && button->GetCommand() == CM_VIEW_SKYPLOT) viewButtonEnabled = button->IsEnabled();
    }
    EXPECT_TRUE(viewButtonEnabled);
}

TEST(MainWindow, MenuHintsShowOverTheSiteText) {
    PlannerApp planner;
    owl::TStatusBar* status = planner.app->client->statusBar;
    // Sets a known text first, so that the end of the test can tell a restored text from an empty
    // one.
    status->SetText(0, "site text");
    HMENU menu = GetMenu(planner.frame);
    SendMessageA(planner.frame, WM_MENUSELECT, MAKEWPARAM(CM_OPTIONS, MF_STRING), reinterpret_cast<LPARAM>(menu));
    // Reads the gadget itself, since that holds what is displayed while the hint is up. The status
    // bar's own GetText is compared after the hint has gone.
    EXPECT_EQ("Edit configuration ", dynamic_cast<owl::TTextGadget*>(status->GadgetAt(0))->GetText());
    // Flags of 0xFFFF with a null menu handle are how Windows reports that the menu has closed.
    // The hint must then give way to the site text.
    SendMessageA(planner.frame, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ("site text", status->GetText(0));
    EXPECT_EQ("site text", dynamic_cast<owl::TTextGadget*>(status->GadgetAt(0))->GetText());
}

TEST(Help, MenuItemsByTheirContextElseTheGeneralTopic) {
    PlannerApp planner;
    struct Case {
        int command;
        DWORD context;
    } cases[] = {{CM_SITES, 10005}, {CM_SAT_CONFIG, 10521}, {CM_APP_EXIT, 10010}, {CM_RECOMPUTE, 12003}};
    // The general topic is requested only while a window is active, and CM_RECOMPUTE in the table
    // relies on it.
    SetActiveWindow(planner.frame);
    for (const Case& c : cases) {
        // Cleared for each case, so the count of one below belongs to this command alone.
        planner.help.Clear();
        HELPINFO info = {sizeof info, HELPINFO_MENUITEM, c.command, nullptr, 0, {0, 0}};
        SendMessageA(planner.frame, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        auto requests = planner.help.Requests();
        ASSERT_EQ(1u, requests.size()) << c.command;
        EXPECT_EQ(static_cast<UINT>(HELP_CONTEXT), requests[0].command);
        EXPECT_EQ(c.context, requests[0].context) << c.command;
        EXPECT_NE(std::string::npos, requests[0].file.find("VEZLO.HLP"));
    }
    EXPECT_TRUE(IsHelpedCommand(CM_ABOUT));
    // CM_RECOMPUTE has no context of its own, which is why the loop above expects it to end at the
    // general topic 12003.
    EXPECT_FALSE(IsHelpedCommand(CM_RECOMPUTE));
}

TEST(Help, ControlsByTheContextsTheirWindowRegisteredTopicsAndPrintSetup) {
    PlannerApp planner;
    HWND client = planner.app->client->GetHandle();
    // For a child window the menu argument carries the control's id. The 164 here has to match the
    // id in the table row and in the HELPINFO below.
    HWND control = CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 10, 10, client, reinterpret_cast<HMENU>(164), nullptr,
                                 nullptr);
    // The row ties control 164 to context 10200. The table is passed without a length, so the row
    // of zeros marks its end.
    const owl::THelpContext table[] = {{10200, 0, 164}, {0, 0, 0}};
    planner.app->AddHelpContexts(client, table);
    HELPINFO info = {sizeof info, HELPINFO_WINDOW, 164, control, 0, {0, 0}};
    SendMessageA(planner.frame, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    // The same request is sent again after the removal. It may now reach the general topic but
    // must no longer find 10200.
    planner.app->RemoveHelpContexts(client);
    SendMessageA(planner.frame, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    auto requests = planner.help.Requests();
    // At least one request, not exactly two: the second depends on whether a window of this thread
    // is active when the test runs.
    ASSERT_GE(requests.size(), 1u);
    EXPECT_EQ(10200u, requests[0].context);
    if (requests.size() > 1) {  // the general topic, only while a window is active
        EXPECT_EQ(12003u, requests[1].context);
    }

    planner.help.Clear();
    planner.Command(CM_HELP_TOPICS);
    HWND setupOwner = nullptr;
    // The runner stands in for the system's print dialog and returns FALSE, as a cancelled dialog
    // does. The setup flag is tested so that an ordinary print dialog would leave setupOwner null
    // and fail the comparison. The runner holds a reference to a local variable and is therefore
    // removed right after the command.
    owl::TPrinter::SetDialogRunner([&setupOwner](PRINTDLGA& dialog) {
        if (dialog.Flags & PD_PRINTSETUP) setupOwner = dialog.hwndOwner;
        return FALSE;
    });
    planner.Command(CM_PRINT_SETUP);
    owl::TPrinter::SetDialogRunner(nullptr);
    EXPECT_EQ(planner.app->client->GetHandle(), setupOwner);
    requests = planner.help.Requests();
    // Exactly one request since the recorder was cleared: the topics command asked for the finder,
    // and print setup asked for no help.
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(static_cast<UINT>(HELP_FINDER), requests[0].command);
    DestroyWindow(control);
}

// A sibling program's main window that counts the notifications.
struct Sibling {
    // Shared by all Sibling windows and kept from test to test, so each test that counts must set
    // both slots to zero first.
    static int received[2];
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        // A message with other parameters is not counted, so the tests also check that both are
        // zero.
        if (message == SiblingNotifyMessage && wParam == 0 && lParam == 0) {
            // The window's user data holds its slot number, which lets one static procedure serve
            // several windows.
            ++received[GetWindowLongPtrA(hwnd, GWLP_USERDATA)];
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    Sibling(const char* windowClass, const char* title, int slot) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Procedure;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = windowClass;
        // The result is ignored on purpose: two siblings may use the same class name, and the
        // second registration then fails while the class from the first remains usable.
        RegisterClassA(&wc);
        hwnd = CreateWindowA(windowClass, title, WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, wc.hInstance, nullptr);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, slot);
    }
    ~Sibling() { DestroyWindow(hwnd); }
    HWND hwnd;
};
int Sibling::received[2];

// Empties the thread's queue without needing a planner, since the notification is posted and
// arrives after the application has been destroyed.
void PumpAll() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

TEST(Exit, TheFirstSiblingFoundGetsMessage1801Once) {
    Sibling::received[0] = Sibling::received[1] = 0;
    // Slot 1 collects notifications that should not happen. This window has the right title under
    // the wrong class, as does the Kalder window below, leaving the one in slot 0 as the match.
    Sibling second("Owl_Window_Later", "VALTOMERA", 1);  // not in the search: wrong class
    Sibling first("Owl_Window", "VALTOMERA", 0);
    Sibling kalder("OwlWindow_Unused", "Kalder for Windows", 1);
    {
        PlannerApp planner;
        planner.OpenSiteList();
        PostMessageA(planner.frame, WM_CLOSE, 0, 0);
        planner.Pump();
        EXPECT_FALSE(IsWindow(planner.frame));
        // Delivers anything already posted, so the zero below means that nothing was sent and not
        // merely that it was still waiting.
        PumpAll();
        EXPECT_EQ(0, Sibling::received[0]);  // nothing while the program runs
    }
    PumpAll();
    // The notification came from ending the application at the close of the inner scope, not from
    // closing the frame.
    EXPECT_EQ(1, Sibling::received[0]);
    EXPECT_EQ(0, Sibling::received[1]);
}

TEST(Exit, SearchOrderPrefersKalderUnderOwl_Window) {
    // Both windows have the class that is searched for, so the title decides. The VALTOMERA window
    // is created first to show that order of creation does not.
    Sibling::received[0] = Sibling::received[1] = 0;
    Sibling valtomera("Owl_Window", "VALTOMERA", 1);
    Sibling kalder("Owl_Window", "Kalder for Windows", 0);
    EXPECT_EQ(kalder.hwnd, NotifySiblingProgram());
    PumpAll();
    EXPECT_EQ(1, Sibling::received[0]);
    EXPECT_EQ(0, Sibling::received[1]);
}

TEST(Exit, NoSiblingNothingPosted) { EXPECT_EQ(nullptr, NotifySiblingProgram()); }

TEST(Language, LibraryBesideTheProgramFirstThenTheProgram) {
    // The test needs the library to be present at the start, since it moves the file away and
    // back. Without it both halves would run in the same state.
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(LanguagePath().c_str())) << LanguagePath();
    {
        PlannerApp planner;
        EXPECT_TRUE(planner.app->HasLanguageModule());
        EXPECT_EQ("Orvanta (language library)", Caption(planner.frame));
        // Texts the library lacks come from the program.
        EXPECT_EQ("Cut: 10\xB0", planner.app->client->statusBar->GetText(4));
    }
    std::string parked = LanguagePath() + ".parked";
    // Renaming takes the library out of reach for the second planner. The checks up to the move
    // back are EXPECTs, which do not leave the test, so a failed one still lets the file return
    // for the tests that follow.
    ASSERT_TRUE(MoveFileA(LanguagePath().c_str(), parked.c_str()));
    {
        PlannerApp planner;
        EXPECT_FALSE(planner.app->HasLanguageModule());
        EXPECT_EQ("Orvanta", Caption(planner.frame));
    }
    ASSERT_TRUE(MoveFileA(parked.c_str(), LanguagePath().c_str()));
}

TEST(StatusTexts, HemispheresAndRemainders) {
    const char* pattern = "%s  Lat: %d\xB0%2d'%2d\"%s  Lon: %d\xB0%2d'%2d\"%s";
    // Degrees, minutes and seconds are cut in turn, each from the remainder of the one before. For
    // 10.26 below, 0.26 * 60 = 15.6 gives 15 minutes, and 0.6 * 60 gives 36 seconds.
    EXPECT_EQ("A  Lat: 33\xB0" "30' 0\"S  Lon: 20\xB0 0' 0\"E", SiteStatusText(pattern, "NSWE", "A", -33.5, 200.0));
    EXPECT_EQ("B  Lat: 10\xB0" "15'36\"N  Lon: 5\xB0" "30' 0\"W", SiteStatusText(pattern, "NSWE", "B", 10.26, -5.5));
    // The cut-off angle is passed in radians: 15 degrees is about 0.2618, and the text shows whole
    // degrees.
    EXPECT_EQ("Cut: 15\xB0", CutOffText("Cut: %d\xB0", static_cast<float>(15 * 0.017453292519943295)));
}

}  // namespace

namespace {

TEST(SiteListOpen, AFileThatFailsToLoadKeepsTheOpenList) {
    PlannerApp planner;
    planner.OpenSiteList();
    // The pointer is kept so that the check at the end proves the same object is still open, not
    // an equal one loaded again.
    project* open = TheProject;
    ASSERT_NE(nullptr, open);
    std::string damaged = planner.folder + "damaged.SPL";
    // Opened without sharing, so the handle has to be closed before the planner tries to read the
    // file.
    HANDLE file = CreateFileA(damaged.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, "no site list", 12, &written, nullptr);
    CloseHandle(file);
    owl::TOpenSaveDialog::SetRunner([damaged](HWND, owl::TOpenSaveDialog::TData& data, owl::TOpenSaveDialog::Kind) {
        data.fileName = damaged;
        return IDOK;
    });
    // The recorder already holds the age warning from start-up, so the test counts from here and
    // expects one more box.
    size_t before = planner.boxes.Calls().size();
    planner.Command(CM_SITELIST_OPEN);
    EXPECT_EQ(open, TheProject);
    auto boxes = planner.boxes.Calls();
    ASSERT_EQ(before + 1, boxes.size());
    EXPECT_EQ("Incorrect file format !", boxes.back().text);
    EXPECT_EQ("Error", boxes.back().caption);
}

}  // namespace
