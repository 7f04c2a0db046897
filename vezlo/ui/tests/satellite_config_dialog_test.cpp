// The Satellite Configuration dialog driven through the client's command,
// on almanac files made by our own builder.
#include <gtest/gtest.h>

#include <string>

#include "almanac_file_builder.h"
#include "calculator.h"
#include "change_flags.h"
#include "modal_driver.h"
#include "planner_fixture.h"
#include "vezlo_ids.h"
#include "vz_mdi_client.h"

using namespace vezlo;

namespace {

constexpr char kCaption[] = "SATELLITE CONFIGURATION";
constexpr int kUnhealthyPrn = 5;

int GpsBox(int prn) { return IDC_FIRST_SATELLITE_BOX + prn - 1; }
int GlonassBox(int slot) { return IDC_FIRST_GLONASS_BOX + slot - 1; }

class SatelliteConfiguration : public ::testing::Test {
protected:
    void SetUp() override {
        // The almanacs of the fixture are of early July 2000: no age question.
        planner.app->client->interval.Set(0, 0, 24, 0, 5, 7, 2000);
        ChangeFlags = 0;
        boxesBefore = planner.boxes.Calls().size();  // the start-up age warning
    }
    // The next test's folder holds the fixture's one almanac again.
    void TearDown() override {
        for (const char* name : {"alm00.150", "alm00.170", "alm00.190"}) DeleteFileA(AlmanacPath(name).c_str());
        SpreadConstellation().Write(AlmanacPath("alm00.184"));
    }

    // Runs the dialog through its command with `drive` on it.
    void Run(const std::function<void(HWND)>& drive) {
        DriveModal(kCaption, [&] {
            planner.Command(CM_SAT_CONFIG);
            return IDOK;
        }, drive);
    }

    std::string AlmanacPath(const char* name) const { return planner.folder + name; }
    bool BoxShown(const char* text) const {
        std::vector<wincore::MessageBoxCall> calls = planner.boxes.Calls();
        for (size_t i = boxesBefore; i < calls.size(); ++i) {
            if (calls[i].text.find(text) != std::string::npos) return true;
        }
        return false;
    }
    size_t BoxesShown() const { return planner.boxes.Calls().size() - boxesBefore; }
    int Status(int index) const { return TheCalculator.satStatus[index]; }

    PlannerApp planner;
    size_t boxesBefore = 0;
};

TEST_F(SatelliteConfiguration, OkUnchangedAsksNothingAndSetsTheSelectionFlagOnly) {
    Run([](HWND dialog) {
        EXPECT_EQ("alm00.184", ItemText(dialog, IDC_ALMANAC_LIST));
        EXPECT_EQ(BST_CHECKED, CheckState(dialog, IDC_GPS_SYSTEM));
        EXPECT_EQ(BST_CHECKED, CheckState(dialog, GlonassBox(24)));
        // A click on a checked box unchecks it rather than leaving it indeterminate.
        ClickButton(dialog, GpsBox(3));
        EXPECT_EQ(BST_UNCHECKED, CheckState(dialog, GpsBox(3)));
        ClickButton(dialog, GpsBox(3));
        EXPECT_EQ(BST_CHECKED, CheckState(dialog, GpsBox(3)));
        ClickButton(dialog, GpsBox(7));
        SaveScreenshot(dialog, "satellite_configuration");
        ClickButton(dialog, IDOK);
    });
    EXPECT_EQ(kChangedSelection, ChangeFlags);
    EXPECT_EQ(0u, BoxesShown());
    EXPECT_EQ(kSatelliteDisabled, Status(6));
    EXPECT_EQ(0, planner.app->client->configBuffer.state[6]);
    EXPECT_EQ(kSatelliteUsable, Status(2));
}

TEST_F(SatelliteConfiguration, ChoosingAnotherAlmanacThenCancelReloadsTheStampsFile) {
    AlmanacFileBuilder gpsOnly = SpreadConstellation();
    gpsOnly.withGlonass = false;
    gpsOnly.Write(AlmanacPath("alm00.190"));
    // Satellite 2 disabled before the dialog: Cancel applies that again.
    TheCalculator.SetSatelliteState(2, 1);
    planner.app->client->configBuffer.state[1] = 0;

    Run([](HWND dialog) {
        HWND list = GetDlgItem(dialog, IDC_ALMANAC_LIST);
        ASSERT_EQ(2, SendMessageA(list, CB_GETCOUNT, 0, 0));
        EXPECT_EQ("alm00.184", ItemText(dialog, IDC_ALMANAC_LIST));
        SendMessageA(list, CB_SETCURSEL, 0, 0);  // the newest: alm00.190
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_ALMANAC_LIST, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        // GLONASS has no almanac in that file: its system box and boxes are off.
        EXPECT_EQ(kAlmanacLoaded, TheCalculator.loadStatus);
        EXPECT_FALSE(Enabled(dialog, IDC_GLONASS_SYSTEM));
        EXPECT_EQ(BST_UNCHECKED, CheckState(dialog, IDC_GLONASS_SYSTEM));
        EXPECT_FALSE(Enabled(dialog, GlonassBox(1)));
        EXPECT_EQ(BST_INDETERMINATE, CheckState(dialog, GlonassBox(1)));
        EXPECT_TRUE(Enabled(dialog, IDC_GPS_SYSTEM));
        EXPECT_EQ(BST_CHECKED, CheckState(dialog, GpsBox(2)));
        // A box without almanac stays indeterminate: the group buttons pass it.
        ClickButton(dialog, IDC_GLONASS_ALL_ON);
        EXPECT_EQ(BST_INDETERMINATE, CheckState(dialog, GlonassBox(1)));
        ClickButton(dialog, IDCANCEL);
    });
    EXPECT_NE(0, ChangeFlags & kChangedAlmanacOrStep);
    EXPECT_EQ(0, ChangeFlags & kChangedSelection);
    EXPECT_EQ(kAlmanacLoaded, TheCalculator.loadStatus);
    EXPECT_EQ(kSatelliteUsable, Status(kFirstGlonassIndex));  // the GLONASS block is back
    EXPECT_EQ(kSatelliteDisabled, Status(1));                  // the selection from before
    EXPECT_NE(std::string::npos, std::string(planner.app->client->almanacStamp.path).find("alm00.184"));
}

TEST_F(SatelliteConfiguration, UnhealthySatelliteIsLeftBySystemBoxButTakenByAllOn) {
    AlmanacFileBuilder sick = SpreadConstellation();
    sick.gps[kUnhealthyPrn - 1].healthWord = 0x3f;
    sick.Write(AlmanacPath("alm00.184"));
    TheCalculator.LoadAlmanac(AlmanacPath("alm00.184").c_str());
    planner.app->client->almanacStamp.Record(AlmanacPath("alm00.184").c_str());
    planner.app->client->configBuffer.UpdateFromCalculator(TheCalculator);
    ASSERT_EQ(kSatelliteUnhealthyDisabled, Status(kUnhealthyPrn - 1));

    Run([this](HWND dialog) {
        // The health mark under the unhealthy box is coloured, the others not.
        HDC dc = GetDC(dialog);
        auto colour = [&](int prn) {
            HWND mark = GetDlgItem(dialog, IDC_FIRST_HEALTH_MARK + prn - 1);
            return SendMessageA(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(mark));
        };
        LRESULT sickBrush = colour(kUnhealthyPrn);
        EXPECT_NE(0, sickBrush);
        EXPECT_NE(sickBrush, colour(1));
        ReleaseDC(dialog, dc);

        EXPECT_EQ(BST_UNCHECKED, CheckState(dialog, GpsBox(kUnhealthyPrn)));
        ClickButton(dialog, IDC_GPS_SYSTEM);  // off: every box unchecked
        EXPECT_EQ(BST_UNCHECKED, CheckState(dialog, GpsBox(1)));
        // No satellite while the system is off, and a word on why: after a
        // click on its box and after All SVs On; All SVs Off finds them off.
        const char* kSwitchedOff = "GPS is switched off: check its box under System to choose its satellites.";
        size_t shown = BoxesShown();
        ClickButton(dialog, GpsBox(1));
        EXPECT_EQ(BST_UNCHECKED, CheckState(dialog, GpsBox(1)));
        EXPECT_EQ(shown + 1, BoxesShown());
        EXPECT_EQ(kSwitchedOff, planner.boxes.Calls().back().text);
        ClickButton(dialog, IDC_GPS_ALL_ON);
        EXPECT_EQ(BST_UNCHECKED, CheckState(dialog, GpsBox(1)));
        EXPECT_EQ(shown + 2, BoxesShown());
        EXPECT_EQ(kSwitchedOff, planner.boxes.Calls().back().text);
        EXPECT_EQ("Warning", planner.boxes.Calls().back().caption);
        ClickButton(dialog, IDC_GPS_ALL_OFF);
        EXPECT_EQ(shown + 2, BoxesShown());
        ClickButton(dialog, IDC_GPS_SYSTEM);  // on: the healthy ones only
        EXPECT_EQ(BST_CHECKED, CheckState(dialog, GpsBox(1)));
        EXPECT_EQ(BST_UNCHECKED, CheckState(dialog, GpsBox(kUnhealthyPrn)));
        ClickButton(dialog, IDC_GPS_ALL_ON);
        EXPECT_EQ(BST_CHECKED, CheckState(dialog, GpsBox(kUnhealthyPrn)));
        SaveScreenshot(dialog, "satellite_configuration_unhealthy");
        ClickButton(dialog, IDOK);
    });
    EXPECT_EQ(kSatelliteUnhealthyEnabled, Status(kUnhealthyPrn - 1));
    EXPECT_EQ(kChangedSelection, ChangeFlags);
}

TEST_F(SatelliteConfiguration, ReplacedAlmanacFileIsNoticedOnOpening) {
    std::string path = AlmanacPath("alm00.184");
    // The same name, made again a second later: another creation time (the
    // stamp compares whole seconds).
    DeleteFileA(path.c_str());
    Sleep(1100);
    SpreadConstellation().Write(path);
    AlmanacFileStamp now;
    now.Record(path.c_str());
    ASSERT_FALSE(now.SameFileAs(planner.app->client->almanacStamp)) << "creation time not changed";

    Run([](HWND dialog) { ClickButton(dialog, IDOK); });
    EXPECT_TRUE(BoxShown("Change current almanac!"));
    EXPECT_TRUE(planner.app->client->almanacStamp.SameFileAs(now));
    EXPECT_EQ(kChangedAlmanacOrStep | kChangedSelection, ChangeFlags);
}

TEST_F(SatelliteConfiguration, StampsFileGoneSelectsTheNewest) {
    SpreadConstellation().Write(AlmanacPath("alm00.150"));
    SpreadConstellation().Write(AlmanacPath("alm00.170"));
    DeleteFileA(AlmanacPath("alm00.184").c_str());
    Run([](HWND dialog) {
        EXPECT_EQ("alm00.170", ItemText(dialog, IDC_ALMANAC_LIST));
        ClickButton(dialog, IDCANCEL);
    });
    EXPECT_TRUE(BoxShown("Change current almanac!"));
    EXPECT_NE(std::string::npos, std::string(planner.app->client->almanacStamp.path).find("alm00.170"));
    EXPECT_NE(0, ChangeFlags & kChangedAlmanacOrStep);
}

TEST_F(SatelliteConfiguration, DirectoryWithoutAlmanacOpensEmptyAndRefusesOk) {
    DeleteFileA(AlmanacPath("alm00.184").c_str());
    Run([&](HWND dialog) {
        EXPECT_EQ(0, SendDlgItemMessageA(dialog, IDC_ALMANAC_LIST, CB_GETCOUNT, 0, 0));
        EXPECT_FALSE(Enabled(dialog, IDC_GPS_SYSTEM));
        EXPECT_FALSE(Enabled(dialog, GpsBox(1)));
        ClickButton(dialog, IDOK);
        EXPECT_TRUE(BoxShown("No almanac has been selected!"));
        EXPECT_TRUE(IsWindow(dialog));
        ClickButton(dialog, IDCANCEL);
    });
    // The client was told (its "No files" message) and the Calculator has no almanac.
    EXPECT_TRUE(BoxShown("No files"));
    EXPECT_NE(kAlmanacLoaded, TheCalculator.loadStatus);
}

TEST_F(SatelliteConfiguration, ChangeDirToAFolderWithoutAlmanacKeepsTheList) {
    std::string empty = PlannerApp::ScratchFolder("no_almanac");
    owl::TOpenSaveDialog::SetRunner([&](HWND, owl::TOpenSaveDialog::TData& data, owl::TOpenSaveDialog::Kind) {
        EXPECT_EQ("Change Almanac Directory", data.title);
        EXPECT_EQ("ALMANAC Files (ALM*.*)|alm*.*|", data.filter);
        data.fileName = empty + "alm99.001";
        return IDOK;
    });
    Run([&](HWND dialog) {
        ClickButton(dialog, IDC_CHANGE_DIRECTORY);
        EXPECT_EQ(1, SendDlgItemMessageA(dialog, IDC_ALMANAC_LIST, CB_GETCOUNT, 0, 0));
        EXPECT_EQ(planner.folder, ItemText(dialog, IDC_ALMANAC_DIRECTORY));
        ClickButton(dialog, IDOK);
    });
    owl::TOpenSaveDialog::SetRunner(nullptr);
    EXPECT_TRUE(BoxShown("No files"));
    EXPECT_EQ(kChangedSelection, ChangeFlags);
}

}  // namespace
