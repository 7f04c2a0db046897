// Change flags, the recompute road and the Options command.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "change_flags.h"
#include "planner_dialogs.h"
#include "planner_fixture.h"
#include "owl_window.h"
#include "planner_views.h"
#include "vezlo_ids.h"
#include "vz_mdi_client.h"

using namespace vezlo;

namespace {

// A lower level is a stronger one. For 0x21 the bits 0x20 and 0x01 ask for levels 2 and 4 and the
// result is 2; for 0x1f the levels are 3 and 4 and the result is 3.
TEST(ChangeFlags, EachBitAsksForItsLevel) {
    struct Case {
        int32_t flags;
        int level;
    } cases[] = {
        {0x01, 4}, {0x02, 3}, {0x04, 3}, {0x08, 3}, {0x10, 3}, {0x20, 2}, {0x40, 1}, {0x80, 1}, {0x100, 1},
        // The strongest pending change wins.
        {0x21, 2}, {0x1f, 3}, {0x3f, 2}, {0x81, 1}, {0x1ff, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.level, RecomputeLevelFor(c.flags)) << std::hex << c.flags;
}

// Options answered by the test: OK with the given edit applied.
class ScriptedOptions : public PlannerDialogs {
public:
    INT_PTR RunOptions(HWND, OptionsBuffer& options) override {
        ++runs;
        // Fills the field with text, as a user typing into the dialog would; a null cutOff leaves
        // the value that the planner supplied. The copy is unchecked, so a test must keep its text
        // within the field.
        if (cutOff) std::strcpy(options.cutOff, cutOff);
        if (toggleObstructions) options.obstructions = options.obstructions ? 0 : 1;
        // Edits are applied whatever the answer, so a test that cancels with edits set would also
        // check that they are discarded.
        return answer;
    }
    int runs = 0;
    INT_PTR answer = IDOK;
    const char* cutOff = nullptr;
    bool toggleObstructions = false;
};

class Recompute : public ::testing::Test {
protected:
    // The planner is a member and has already started when SetUp runs, so the scripted dialogs
    // serve commands but not start-up. TearDown withdraws them before the members are destroyed.
    void SetUp() override { SetPlannerDialogs(&dialogs); }
    void TearDown() override { SetPlannerDialogs(nullptr); }

    // Opens the site list and the visibility view; the first computation
    // has run then.
    void OpenView() {
        // An ASSERT in this helper returns from the helper only, not from the calling test.
        // UpdateWindow at the end clears outstanding painting, so a repaint found later was caused
        // by the test itself.
        planner.OpenSiteList();
        planner.Command(CM_VIEW_VISIBILITY);
        ASSERT_NE(nullptr, planner.app->client->visibility);
        view = planner.app->client->visibility->GetHandle();
        UpdateWindow(view);
    }
    // Passing FALSE and no rectangle makes this a pure question: the update region is neither
    // erased nor validated and stays pending.
    bool RepaintPending() const { return GetUpdateRect(view, nullptr, FALSE) != FALSE; }

    // Declared before the planner and so destroyed after it.
    ScriptedOptions dialogs;
    PlannerApp planner;
    HWND view = nullptr;
};

TEST_F(Recompute, NoViewOpenKeepsThePendingChanges) {
    planner.OpenSiteList();
    // Opening a list marks everything as changed. With no view open nothing computes, so the flags
    // have to wait for the first view.
    EXPECT_EQ(kChangedEverything, ChangeFlags);
    // The null serves as a probe: a computation sets the site again, so finding it still null
    // shows that none has run.
    TheCalculator.site = nullptr;
    planner.Command(CM_RECOMPUTE);
    EXPECT_EQ(kChangedEverything, ChangeFlags);
    EXPECT_EQ(nullptr, TheCalculator.site);

    // The first view computes once for the current site.
    planner.Command(CM_VIEW_SKYPLOT);
    EXPECT_EQ(0, ChangeFlags);
    ASSERT_NE(nullptr, TheCalculator.site);
    EXPECT_STREQ("Quay", TheCalculator.site->name);
    EXPECT_NE(nullptr, planner.app->client->skyPlot);
}

TEST_F(Recompute, OptionsOkUnchangedRepaintsOnly) {
    ShowWindow(planner.frame, SW_SHOWNA);  // hidden windows collect no repaints
    OpenView();
    ASSERT_EQ(0, ChangeFlags);
    ASSERT_FALSE(RepaintPending());
    TheCalculator.site = nullptr;  // set again only by a computation
    // Sent directly and not through Command, which would pump everything and paint the view,
    // leaving no pending repaint to find. PumpPosted then runs the posted work and leaves the
    // paint waiting.
    SendMessageA(planner.frame, WM_COMMAND, CM_OPTIONS, 0);
    planner.PumpPosted();
    EXPECT_EQ(1, dialogs.runs);
    EXPECT_EQ(0, ChangeFlags);
    EXPECT_EQ(nullptr, TheCalculator.site);
    EXPECT_TRUE(RepaintPending());
}

TEST_F(Recompute, OptionsAppliesOnlyWhatChanged) {
    OpenView();
    float cutOffBefore = TheCalculator.cutOff;
    int stepBefore = TheCalculator.stepSeconds;
    // The planner started with 10 degrees, so this is a real change to one setting while the
    // others come back as they were.
    dialogs.cutOff = "15";
    SendMessageA(planner.frame, WM_COMMAND, CM_OPTIONS, 0);
    // SendMessage has returned, but the recompute is still in the queue. This is the moment when
    // the flags show exactly what the dialog changed.
    EXPECT_EQ(kChangedCutOff, ChangeFlags);  // posted recompute not yet run
    EXPECT_NE(cutOffBefore, TheCalculator.cutOff);
    EXPECT_EQ(stepBefore, TheCalculator.stepSeconds);
    EXPECT_EQ("Cut: 15\xB0", planner.app->client->statusBar->GetText(4));
    // Cleared between the command and the pump, so that only the posted recompute can set it
    // again.
    TheCalculator.site = nullptr;
    planner.PumpPosted();
    EXPECT_EQ(0, ChangeFlags);
    EXPECT_NE(nullptr, TheCalculator.site);

    // Back to null, so the second round changes the obstructions and nothing else. Its flag is
    // read before any pump, while it is still pending.
    dialogs.cutOff = nullptr;
    dialogs.toggleObstructions = true;
    SendMessageA(planner.frame, WM_COMMAND, CM_OPTIONS, 0);
    EXPECT_EQ(kChangedObstructions, ChangeFlags);
    EXPECT_EQ(1, TheCalculator.useObstructions);
    EXPECT_EQ("Obst", planner.app->client->statusBar->GetText(3));
}

TEST_F(Recompute, OptionsCancelledChangesNothing) {
    OpenView();
    dialogs.answer = IDCANCEL;
    SendMessageA(planner.frame, WM_COMMAND, CM_OPTIONS, 0);
    planner.PumpPosted();
    EXPECT_EQ(0, ChangeFlags);
    EXPECT_FALSE(RepaintPending());
}

TEST_F(Recompute, RedrawRequestPostsTheRecompute) {
    OpenView();
    ChangeFlags = kChangedTimeOfDay;
    TheCalculator.site = nullptr;
    // The client answers 1 and leaves the flag alone, which shows that it posts the recompute
    // instead of running it within the call.
    EXPECT_EQ(1, SendMessageA(planner.app->client->GetHandle(), RedrawMessage, 0, 0));
    EXPECT_EQ(kChangedTimeOfDay, ChangeFlags);
    planner.PumpPosted();
    EXPECT_EQ(0, ChangeFlags);
    EXPECT_NE(nullptr, TheCalculator.site);
    // Windows gives one id for one registered string, so both sides must use exactly this spelling
    // to understand each other.
    EXPECT_EQ(RegisterWindowMessageA("CM_REDROW_AND_PAR_FLOAT"), RedrawFloatMessage);
}

TEST_F(Recompute, WithoutAnAlmanacEveryViewCloses) {
    OpenView();
    planner.Command(CM_VIEW_DOP);
    // The calculator is global and outlives this planner, so the real status is saved and put back
    // once the command has run with the pretended failure.
    int loaded = TheCalculator.loadStatus;
    TheCalculator.loadStatus = kAlmanacOpenFailed;
    planner.Command(CM_RECOMPUTE);
    TheCalculator.loadStatus = loaded;
    EXPECT_FALSE(planner.app->client->AnyViewOpen());
    // The handle is checked as well, because a cleared pointer alone would not show that the
    // window was destroyed.
    EXPECT_FALSE(IsWindow(view));
}

TEST_F(Recompute, AViewCommandForAnOpenViewOnlyFocusesIt) {
    OpenView();
    TSatVisibilityWin* first = planner.app->client->visibility;
    planner.Command(CM_VIEW_DOP);
    planner.Command(CM_VIEW_VISIBILITY);
    // The same pointer means that the second command created no new view, although the DOP view
    // had been opened in between.
    EXPECT_EQ(first, planner.app->client->visibility);
    // The visibility view hands the keyboard focus to its scroll bar.
    EXPECT_EQ(first->ScrollBar(), GetFocus());
    planner.Command(CM_CLOSE_ALL);
    EXPECT_FALSE(planner.app->client->AnyViewOpen());
}

}  // namespace

namespace {

// A time bar of the test: a popup 30 pixels high.
class StripBar : public owl::TWindow {
public:
    explicit StripBar(owl::TWindow& client) : owl::TWindow(&client) {
        Attr.style = WS_POPUP;
        Attr.x = Attr.y = 0;
        Attr.w = 200;
        Attr.h = 30;
        // The object deletes itself when its window is destroyed. CreateTimeBar below can
        // therefore hand out a plain pointer that nobody else has to delete.
        SetDeleteOnDestroy(true);
    }
};

class ScriptedTimeBar : public PlannerDialogs {
public:
    owl::TWindow* CreateTimeBar(owl::TWindow& client, TimeInterval&) override {
        auto* bar = new StripBar(client);
        bar->Create();
        return bar;
    }
};

TEST(TimeBar, ClientMovesDownByTheBarAndBack) {
    ScriptedTimeBar dialogs;
    // Set before the planner starts and withdrawn after the inner scope has ended it, so the
    // planner never holds a pointer to dialogs that are gone.
    SetPlannerDialogs(&dialogs);
    {
        PlannerApp planner;
        VzMDIClient& client = *planner.app->client;
        auto* frame = static_cast<owl::TDecoratedMDIFrame*>(planner.app->GetMainWindow());
        // Position without the bar, in screen coordinates. The shift of 30 expected below is
        // measured against it.
        RECT before = {};
        GetWindowRect(client.GetHandle(), &before);
        HMENU menu = GetMenu(planner.frame);

        planner.Command(CM_TIME_BAR);
        ASSERT_NE(nullptr, client.timeBar);
        EXPECT_EQ(1, client.settings.settings.timeBar);
        EXPECT_TRUE(GetMenuState(menu, CM_TIME_BAR, MF_BYCOMMAND) & MF_CHECKED);
        EXPECT_EQ(30, frame->GetClientTopOffset());
        RECT after = {}, bar = {};
        GetWindowRect(client.GetHandle(), &after);
        GetWindowRect(client.timeBar->Handle(), &bar);
        EXPECT_EQ(before.top + 30, after.top);
        // The client gave up its top 30 pixels, so the bar begins where the client used to begin.
        // Its starting width of 200 has been replaced by the client's width.
        EXPECT_EQ(after.top - 30, bar.top);  // the bar lies over the strip left free
        EXPECT_EQ(after.left, bar.left);
        EXPECT_EQ(after.right - after.left, bar.right - bar.left);

        // The bar follows the frame.
        SetWindowPos(planner.frame, nullptr, 100, 90, 700, 500, SWP_NOZORDER | SWP_NOACTIVATE);
        GetWindowRect(client.GetHandle(), &after);
        GetWindowRect(client.timeBar->Handle(), &bar);
        EXPECT_EQ(after.top - 30, bar.top);
        EXPECT_EQ(after.right - after.left, bar.right - bar.left);

        // The same command switches the bar off again. The pointer, the stored setting, the menu
        // check mark and the frame's offset must all go back together.
        planner.Command(CM_TIME_BAR);
        EXPECT_EQ(nullptr, client.timeBar);
        EXPECT_EQ(0, client.settings.settings.timeBar);
        EXPECT_FALSE(GetMenuState(menu, CM_TIME_BAR, MF_BYCOMMAND) & MF_CHECKED);
        EXPECT_EQ(0, frame->GetClientTopOffset());
    }
    SetPlannerDialogs(nullptr);
}

// The views' rectangles in the client's client coordinates.
std::vector<RECT> ViewPlaces(VzMDIClient& client) {
    std::vector<RECT> places;
    for (HWND child = GetWindow(client.GetHandle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r = {};
        GetWindowRect(child, &r);
        // A RECT has the layout of two POINTs, so both corners are converted from screen to client
        // coordinates in one call.
        MapWindowPoints(nullptr, client.GetHandle(), reinterpret_cast<POINT*>(&r), 2);
        places.push_back(r);
    }
    return places;
}

TEST(TimeBar, ViewsSideBySideStillFillTheClientWhenTheBarComesAndGoes) {
    ScriptedTimeBar dialogs;
    SetPlannerDialogs(&dialogs);
    {
        PlannerApp planner;
        VzMDIClient& client = *planner.app->client;
        planner.OpenSiteList();
        for (int view : {CM_VIEW_VISIBILITY, CM_VIEW_DOP, CM_VIEW_SKYPLOT}) planner.Command(view);
        // Three views side by side over the whole client, as tiling leaves them.
        RECT area = {};
        GetClientRect(client.GetHandle(), &area);
        int i = 0;
        // The widths are differences between rounded edges, so no gap or overlap appears. A client
        // 1000 wide gives edges 0, 333, 666 and 1000, and widths 333, 333 and 334.
        for (HWND child = GetWindow(client.GetHandle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT), ++i)
            SetWindowPos(child, nullptr, area.right * i / 3, 0, area.right * (i + 1) / 3 - area.right * i / 3,
                         area.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
        // Confirms that the client's children are the three views and nothing else, since
        // ViewPlaces counts every child.
        ASSERT_EQ(3, i);

        // One command serves both steps: the first pass shows the bar and the second hides it.
        for (const char* step : {"bar shown", "bar hidden"}) {
            planner.Command(CM_TIME_BAR);
            // Read again on each pass, because the bar changes the height of the client and the
            // old rectangle would be wrong by 30 pixels.
            GetClientRect(client.GetHandle(), &area);
            std::vector<RECT> places = ViewPlaces(client);
            // The largest edges found. The limits in the loop show that no view sticks out, and
            // these two show that the views still reach the bottom and right edges.
            int lowest = 0, rightmost = 0;
            for (const RECT& r : places) {
                EXPECT_GE(r.left, 0) << step;
                EXPECT_GE(r.top, 0) << step;
                EXPECT_LE(r.right, area.right) << step;
                EXPECT_LE(r.bottom, area.bottom) << step << ": the view's bottom rows are cut off";
                lowest = std::max(lowest, static_cast<int>(r.bottom));
                rightmost = std::max(rightmost, static_cast<int>(r.right));
            }
            EXPECT_EQ(area.bottom, lowest) << step << ": the views fill the client";
            EXPECT_EQ(area.right, rightmost) << step;
        }
    }
    SetPlannerDialogs(nullptr);
}

}  // namespace

namespace {

class CountingDialogs : public PlannerDialogs {
public:
    void RunSplash(HWND) override { ++splashes; }
    INT_PTR RunSatelliteConfiguration(HWND, BufferForConfiguration&, AlmanacFileStamp&) override {
        ++configurations;
        // Cancelling leaves the planner without an almanac, so the first half of the test can look
        // at that state.
        return IDCANCEL;
    }
    int splashes = 0;
    int configurations = 0;
};

TEST(StartUp, SplashOnceThenTheConfigurationDialogWhenNoAlmanacLoads) {
    CountingDialogs dialogs;
    // Has to come before the planner is created, because the splash and the configuration dialog
    // run inside its constructor.
    SetPlannerDialogs(&dialogs);
    {
        PlannerApp planner(false);
        EXPECT_EQ(1, dialogs.splashes);
        EXPECT_EQ(1, dialogs.configurations);
        EXPECT_NE(kAlmanacLoaded, TheCalculator.loadStatus);
        EXPECT_TRUE(planner.app->client->almanacStamp.missing);
        EXPECT_TRUE(planner.boxes.Calls().empty());  // no age warning without an almanac
    }
    {
        PlannerApp planner;
        // The counters run on over both planners: a second splash brings the total to 2, while the
        // configuration count stays at 1 because this almanac loads.
        EXPECT_EQ(2, dialogs.splashes);
        EXPECT_EQ(1, dialogs.configurations);
        EXPECT_EQ(kAlmanacLoaded, TheCalculator.loadStatus);
        EXPECT_FALSE(planner.app->client->almanacStamp.missing);
        EXPECT_NE(std::string::npos, std::string(planner.app->client->almanacStamp.path).find("alm00.184"));
    }
    SetPlannerDialogs(nullptr);
}

}  // namespace
