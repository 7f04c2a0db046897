// The session-information sheet opened for real over one file entry and
// driven as the user drives it: what each page shows (and that it shows it
// whole), what OK writes back (and what Cancel or an unvisited page
// leaves), the weather units of the run, refusals, and the edited entry's
// site text from the engine.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "afx_app.h"
#include "current_application.h"
#include "kargo32_ids.h"
#include "layout_checks.h"
#include "message_box.h"
#include "modal_driver.h"
#include "program_state.h"
#include "session_info_sheet.h"
#include "wendel32.h"

namespace {

// A hidden main window that counts the help requests posted to it.
class HelpWindow : public CWnd {
public:
    HelpWindow() {
        RECT rect = {0, 0, 100, 100};
        CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP, rect, nullptr, 0);
    }
    ~HelpWindow() override { DestroyWindow(); }
    int helpRequests = 0;

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (message != WM_COMMANDHELP || wParam != 0 || lParam != 0) return FALSE;
        ++helpRequests;
        *result = 0;
        return TRUE;
    }
};

// Site PT01, session A: heights 1.532 and 1.6 m, 20 degrees, 50 %,
// 1013 mbar on both sides, and stored wet temperatures (99) that no
// reading gives.
FileEntry Session() {
    FileEntry entry;
    std::memset(&entry, 0, sizeof entry);
    std::memcpy(entry.site, "PT01", 4);
    entry.sessionLetter = 'A';
    std::strcpy(entry.receiverNumber, "123");
    std::strcpy(entry.antennaNumber, "456");
    std::strcpy(entry.operatorCode, "OPR");
    std::strcpy(entry.comment, "north pillar");
    entry.antennaHeightBefore = 1.532f;
    entry.antennaHeightAfter = 1.6f;
    entry.dryTemperatureBefore = entry.dryTemperatureAfter = 20;
    entry.wetTemperatureBefore = entry.wetTemperatureAfter = 99;
    entry.humidityBefore = entry.humidityAfter = 50;
    entry.pressureBefore = entry.pressureAfter = 1013.f;
    return entry;
}

constexpr char kCaption[] = "Site: PT01    Session: A";

class SessionSheet : public ::testing::Test {
protected:
    SessionSheet() { context.app.m_pMainWnd = &mainWindow; }
    ~SessionSheet() override {
        context.app.m_pMainWnd = nullptr;
        theProgramState.temperatureUnit = kCelsius;
        theProgramState.pressureUnit = kMillibar;
    }

    // Runs a sheet over `entry` with `drive` called on the sheet window.
    INT_PTR Run(FileEntry& entry, const std::function<void(HWND)>& drive, int beforeDownload = 0) {
        CSessinfoPropertySheet sheet(SessionInfoCaption(entry), entry, beforeDownload);
        return DriveModal(kCaption, [&] { return sheet.DoModal(); }, drive);
    }

    CurrentApplication<CWinApp> context{"Download"};
    HelpWindow mainWindow;
    wincore::MessageBoxRecorder boxes;
};

HWND ActivePage(HWND sheet) { return reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }

// Shows page `index` (the page being left is read and checked first).
HWND ShowPage(HWND sheet, int index) {
    SendMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
    return ActivePage(sheet);
}

double Shown(HWND page, int id) { return std::strtod(ItemText(page, id).c_str(), nullptr); }

// Typed as the user types: the old text selected and replaced key by key.
void Type(HWND page, int id, const char* text) {
    HWND edit = GetDlgItem(page, id);
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    for (const char* c = text; *c; ++c) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(*c), 1);
}

TEST_F(SessionSheet, OpensWithTheSiteInItsCaptionAndOkReadsDownloadBeforeADownload) {
    for (int beforeDownload : {0, 1}) {
        FileEntry entry = Session();
        mainWindow.helpRequests = 0;
        INT_PTR result = Run(entry, [&](HWND sheet) {
            EXPECT_EQ(beforeDownload ? "Download" : "OK", ItemText(sheet, IDOK));
            HWND apply = GetDlgItem(sheet, ID_APPLY_NOW);
            EXPECT_TRUE(!apply || !IsWindowVisible(apply));
            HWND page = ActivePage(sheet);
            EXPECT_EQ("1.532", ItemText(page, IDC_ANTENNA_HEIGHT_BEFORE));
            EXPECT_EQ("1.6", ItemText(page, IDC_ANTENNA_HEIGHT_AFTER));
            if (beforeDownload) SaveScreenshot(sheet, "kargo32_session_antenna");
            // Help asks the main window for the command's help.
            ClickButton(sheet, IDHELP);
            PumpFor(50);
            ClickButton(sheet, IDCANCEL);
        }, beforeDownload);
        EXPECT_EQ(IDCANCEL, result);
        EXPECT_EQ(1, mainWindow.helpRequests) << beforeDownload;
    }
}

TEST_F(SessionSheet, AntennaHeightsOutsideTenKilometresAreRefusedWhereTheyWereTyped) {
    FileEntry entry = Session();
    INT_PTR result = Run(entry, [&](HWND sheet) {
        HWND page = ActivePage(sheet);
        Type(page, IDC_ANTENNA_HEIGHT_BEFORE, "10000.5");
        // Neither another page nor OK takes it; the focus comes back.
        EXPECT_EQ(page, ShowPage(sheet, 2));
        ClickButton(sheet, IDOK);
        EXPECT_TRUE(IsWindow(sheet));
        ASSERT_EQ(2u, boxes.Calls().size());
        EXPECT_NE(std::string::npos, boxes.Calls()[1].text.find("-10000 and 10000")) << boxes.Calls()[1].text;
        EXPECT_EQ(GetDlgItem(page, IDC_ANTENNA_HEIGHT_BEFORE), GetFocus());
        Type(page, IDC_ANTENNA_HEIGHT_BEFORE, "10000");
        Type(page, IDC_ANTENNA_HEIGHT_AFTER, "-10000");
        ClickButton(sheet, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(10000.f, entry.antennaHeightBefore);
    EXPECT_EQ(-10000.f, entry.antennaHeightAfter);
}

TEST_F(SessionSheet, CommentFieldsTakeNoMoreCharactersThanTheEntryHolds) {
    FileEntry entry = Session();
    std::memset(entry.comment, 'x', sizeof entry.comment);  // no terminating zero from the engine
    INT_PTR result = Run(entry, [&](HWND sheet) {
        HWND page = ShowPage(sheet, 2);
        EXPECT_EQ("xxxxxxxxxxxxx", ItemText(page, IDC_COMMENT));
        EXPECT_EQ("OPR", ItemText(page, IDC_OPERATOR));
        Type(page, IDC_RECEIVER_NUMBER, "7890");
        Type(page, IDC_OPERATOR, "JK");
        Type(page, IDC_COMMENT, "14 characters!");
        EXPECT_EQ("14 characters", ItemText(page, IDC_COMMENT));
        SaveScreenshot(sheet, "kargo32_session_comment");
        ClickButton(sheet, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(0, std::memcmp(entry.receiverNumber, "789", 4));
    EXPECT_EQ(0, std::memcmp(entry.antennaNumber, "456", 4));
    EXPECT_EQ(0, std::memcmp(entry.operatorCode, "JK\0", 4));
    EXPECT_EQ(0, std::memcmp(entry.comment, "14 characters", 14));
}

TEST_F(SessionSheet, PagesNeverShownAndCancelWriteNothing) {
    const FileEntry original = Session();
    FileEntry entry = original;
    EXPECT_EQ(IDOK, Run(entry, [](HWND sheet) { ClickButton(sheet, IDOK); }));
    EXPECT_EQ(0, std::memcmp(&original, &entry, sizeof entry));  // stored wet temperatures included

    EXPECT_EQ(IDCANCEL, Run(entry, [](HWND sheet) {
        HWND page = ShowPage(sheet, 1);
        ClickButton(page, IDC_FAHRENHEIT);
        ClickButton(page, IDC_INCH_OF_MERCURY);
        Type(page, IDC_DRY_BEFORE, "50");
        page = ShowPage(sheet, 2);
        Type(page, IDC_COMMENT, "changed");
        ClickButton(sheet, IDCANCEL);
    }));
    EXPECT_EQ(0, std::memcmp(&original, &entry, sizeof entry));
    EXPECT_EQ(kCelsius, theProgramState.temperatureUnit);
    EXPECT_EQ(kMillibar, theProgramState.pressureUnit);
}

TEST_F(SessionSheet, MeteoPageLinksWetBulbAndHumidityAndStoresTruncatedValues) {
    // Confirmed unchanged: the computed wet temperatures replace the stored
    // ones, truncated.
    FileEntry entry = Session();
    EXPECT_EQ(IDOK, Run(entry, [](HWND sheet) {
        HWND page = ShowPage(sheet, 1);
        EXPECT_NEAR(13.809, Shown(page, IDC_WET_BEFORE), 0.0005);
        EXPECT_NEAR(13.809, Shown(page, IDC_WET_AFTER), 0.0005);
        EXPECT_EQ("\xB0" "C", ItemText(page, IDC_DRY_BEFORE_UNIT));
        EXPECT_EQ("mb", ItemText(page, IDC_PRESSURE_AFTER_UNIT));
        EXPECT_EQ(static_cast<UINT>(BST_CHECKED), CheckState(page, IDC_CELSIUS));
        EXPECT_EQ(static_cast<UINT>(BST_CHECKED), CheckState(page, IDC_MILLIBAR));
        SaveScreenshot(sheet, "kargo32_session_meteo");
        ClickButton(sheet, IDOK);
    }));
    EXPECT_EQ(13, entry.wetTemperatureBefore);
    EXPECT_EQ(13, entry.wetTemperatureAfter);
    EXPECT_EQ(50, entry.humidityBefore);
    EXPECT_EQ(1013.f, entry.pressureAfter);

    // The initial display marked every edit changed: entering and leaving
    // the wet edit untouched works the humidity out again. A humidity of 0
    // gives a wet temperature of 0; values are truncated toward zero.
    entry = Session();
    entry.humidityAfter = 0;
    EXPECT_EQ(IDOK, Run(entry, [](HWND sheet) {
        HWND page = ShowPage(sheet, 1);
        EXPECT_EQ("0", ItemText(page, IDC_WET_AFTER));
        SetFocus(GetDlgItem(page, IDC_WET_BEFORE));
        SetFocus(GetDlgItem(page, IDC_CELSIUS));
        EXPECT_NEAR(50.254, Shown(page, IDC_HUMIDITY_BEFORE), 0.0005);
        // Typed without leaving the edits: nothing recomputed.
        SetDlgItemTextA(page, IDC_HUMIDITY_AFTER, "49.7");
        SetDlgItemTextA(page, IDC_WET_AFTER, "-2.9");
        ClickButton(sheet, IDOK);
    }));
    EXPECT_EQ(50, entry.humidityBefore);
    EXPECT_EQ(49, entry.humidityAfter);
    EXPECT_EQ(-2, entry.wetTemperatureAfter);

    // A value no signed byte holds is refused, not wrapped.
    entry = Session();
    const FileEntry original = entry;
    EXPECT_EQ(IDCANCEL, Run(entry, [&](HWND sheet) {
        HWND page = ShowPage(sheet, 1);
        SetFocus(GetDlgItem(page, IDC_CELSIUS));
        SetDlgItemTextA(page, IDC_DRY_AFTER, "130");
        ClickButton(sheet, IDOK);
        EXPECT_TRUE(IsWindow(sheet));
        ASSERT_EQ(1u, boxes.Calls().size());
        EXPECT_NE(std::string::npos, boxes.Calls()[0].text.find("-128 and 127")) << boxes.Calls()[0].text;
        EXPECT_EQ(GetDlgItem(page, IDC_DRY_AFTER), GetFocus());
        ClickButton(sheet, IDCANCEL);
    }));
    EXPECT_EQ(0, std::memcmp(&original, &entry, sizeof entry));
}

TEST_F(SessionSheet, AReadingWorkedOutAfterThePageWasLeftIsRefusedOnItsPage) {
    // A wet temperature above the dry one, and the sheet moved on to the
    // next page with the wet edit still holding the focus: the humidity
    // it gives (about 190 %) is worked out only when OK takes the focus,
    // after the page was read, and no signed byte holds it.
    FileEntry entry = Session();
    const FileEntry original = entry;
    EXPECT_EQ(IDCANCEL, Run(entry, [&](HWND sheet) {
        HWND meteo = ShowPage(sheet, 1);
        Type(meteo, IDC_WET_BEFORE, "30");
        ShowPage(sheet, 2);
        ClickButton(sheet, IDOK);
        ASSERT_TRUE(IsWindow(sheet));
        EXPECT_GT(Shown(meteo, IDC_HUMIDITY_BEFORE), 127);
        ASSERT_EQ(1u, boxes.Calls().size());
        EXPECT_NE(std::string::npos, boxes.Calls()[0].text.find("-128 and 127")) << boxes.Calls()[0].text;
        EXPECT_EQ(meteo, ActivePage(sheet));
        EXPECT_EQ(GetDlgItem(meteo, IDC_HUMIDITY_BEFORE), GetFocus());
        ClickButton(sheet, IDCANCEL);
    }));
    EXPECT_EQ(0, std::memcmp(&original, &entry, sizeof entry));
}

// What the sheet shows of its pages: its tab control's display area
// (screen coordinates).
RECT PageArea(HWND sheet) {
    HWND tabs = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
    RECT area = {};
    GetWindowRect(tabs, &area);
    SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    return area;
}

TEST_F(SessionSheet, MeteoPageShowsItsComputedValuesWholeInsideTheirFrames) {
    // The readings keep their 15 significant digits: a stored float
    // pressure widened to a double, wet temperatures worked out.
    struct Case {
        const char* what;
        int temperatureUnit;
        int pressureUnit;
        signed char dry;
        signed char humidity;
        float pressure;
        const char* wetShown;
        const char* pressureShown;
    };
    const Case cases[] = {
        {"Celsius, millibar", kCelsius, kMillibar, 20, 50, 1013.2f, "13.8095443821146", "1013.20001220703"},
        {"below freezing", kCelsius, kMillibar, -25, 35, 987.6f, "-25.7580862184916", "987.599975585938"},
        {"Fahrenheit, inch of mercury", kFahrenheit, kInchOfMercury, -25, 35, 1013.2f, "-14.3333447938161",
         "29.9197837036178"},
    };
    for (const Case& c : cases) {
        theProgramState.temperatureUnit = c.temperatureUnit;
        theProgramState.pressureUnit = c.pressureUnit;
        FileEntry entry = Session();
        entry.dryTemperatureBefore = entry.dryTemperatureAfter = c.dry;
        entry.humidityBefore = entry.humidityAfter = c.humidity;
        entry.pressureBefore = entry.pressureAfter = c.pressure;
        Run(entry, [&](HWND sheet) {
            HWND page = ShowPage(sheet, 1);
            EXPECT_EQ(c.wetShown, ItemText(page, IDC_WET_BEFORE)) << c.what;
            EXPECT_EQ(c.wetShown, ItemText(page, IDC_WET_AFTER)) << c.what;
            EXPECT_EQ(c.pressureShown, ItemText(page, IDC_PRESSURE_AFTER)) << c.what;
            EXPECT_EQ(std::vector<std::string>(), wincore::ClippedEditTexts(page)) << c.what;
            EXPECT_EQ(std::vector<std::string>(), wincore::ClippedControlTexts(page)) << c.what;
            EXPECT_EQ(std::vector<std::string>(), wincore::ControlsAcrossGroupBoxes(page)) << c.what;
            EXPECT_EQ(std::vector<std::string>(), wincore::ControlsOutside(page, PageArea(sheet))) << c.what;
            if (c.temperatureUnit == kFahrenheit) SaveScreenshot(sheet, "kargo32_session_meteo_cold");
            ClickButton(sheet, IDCANCEL);
        });
    }
}

TEST_F(SessionSheet, UnitsChosenWithOkHoldForTheRunAndLeaveTheProfile) {
    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    const std::string profile = std::string(folder) + "kargo32_session_units.ini";
    context.app.SetProfileName(profile.c_str());
    context.app.WriteProfileInt("General", "TempUnits", 1);
    context.app.WriteProfileInt("General", "PressureUnits", 1);

    FileEntry entry = Session();
    EXPECT_EQ(IDOK, Run(entry, [](HWND sheet) {
        HWND page = ShowPage(sheet, 1);
        EXPECT_EQ(static_cast<UINT>(BST_CHECKED), CheckState(page, IDC_CELSIUS));  // the profile is not read
        ClickButton(page, IDC_FAHRENHEIT);
        ClickButton(page, IDC_INCH_OF_MERCURY);
        EXPECT_EQ("68", ItemText(page, IDC_DRY_BEFORE));
        EXPECT_EQ("\xB0" "F", ItemText(page, IDC_WET_AFTER_UNIT));
        EXPECT_EQ("\"Hg", ItemText(page, IDC_PRESSURE_BEFORE_UNIT));
        EXPECT_NEAR(MillibarToInchOfMercury(1013), Shown(page, IDC_PRESSURE_AFTER), 1e-9);
        SaveScreenshot(sheet, "kargo32_session_meteo_inches");
        SetFocus(GetDlgItem(page, IDC_CELSIUS));
        SetDlgItemTextA(page, IDC_DRY_BEFORE, "50");
        SetDlgItemTextA(page, IDC_PRESSURE_BEFORE, "29.92");
        ClickButton(sheet, IDOK);
    }));
    EXPECT_EQ(10, entry.dryTemperatureBefore);
    EXPECT_NEAR(1013.207, entry.pressureBefore, 0.0005);
    EXPECT_EQ(20, entry.dryTemperatureAfter);
    EXPECT_EQ(kFahrenheit, theProgramState.temperatureUnit);
    EXPECT_EQ(kInchOfMercury, theProgramState.pressureUnit);

    entry = Session();
    EXPECT_EQ(IDCANCEL, Run(entry, [](HWND sheet) {
        HWND page = ShowPage(sheet, 1);
        EXPECT_EQ(static_cast<UINT>(BST_CHECKED), CheckState(page, IDC_FAHRENHEIT));
        EXPECT_EQ(static_cast<UINT>(BST_CHECKED), CheckState(page, IDC_INCH_OF_MERCURY));
        EXPECT_EQ("68", ItemText(page, IDC_DRY_AFTER));
        ClickButton(sheet, IDCANCEL);
    }));
    EXPECT_EQ(1, context.app.GetProfileInt("General", "TempUnits", -1));
    EXPECT_EQ(1, context.app.GetProfileInt("General", "PressureUnits", -1));
    DeleteFileA(profile.c_str());

    // A new run starts with Celsius and millibar.
    ProgramState fresh;
    EXPECT_EQ(kCelsius, fresh.temperatureUnit);
    EXPECT_EQ(kMillibar, fresh.pressureUnit);
}

TEST_F(SessionSheet, EditedEntryGivesTheEngineItsNewSiteText) {
    ASSERT_EQ(1, LoadDWL());
    ASSERT_EQ(0, SetReceiverType(kReceiverQXvi));
    // A listed file gives the engine's table its first entry.
    const std::string line = "OK,1,PT02C02.233,143005.00,15,01,03,100000,6000*";
    AnalyzeResponse(kActionFileList, 0, nullptr, 0, nullptr, nullptr, -1, 1);
    AnalyzeResponse(kActionFileList, 1, line.data(), static_cast<int>(line.size()), nullptr, nullptr, -1, 1);
    unsigned char count[4] = {};
    AnalyzeResponse(kActionFileList, 2, "", 0, count, nullptr, -1, 1);

    FileEntry entry = Session();
    std::strcpy(entry.outputBaseName, "PT02C02.233");
    std::strcpy(entry.sizeText, "   3000");
    std::strcpy(entry.dateText, "08/21/02");
    std::memcpy(entry.sessionType, WENDEL32_TYPE_GEODETIC, 8);
    ASSERT_EQ(IDOK, Run(entry, [](HWND sheet) {
        HWND page = ActivePage(sheet);
        Type(page, IDC_ANTENNA_HEIGHT_BEFORE, "2.25");
        page = ShowPage(sheet, 1);
        SetFocus(GetDlgItem(page, IDC_CELSIUS));
        SetDlgItemTextA(page, IDC_PRESSURE_AFTER, "1001.5");
        page = ShowPage(sheet, 2);
        Type(page, IDC_OPERATOR, "JKL");
        ClickButton(sheet, IDOK);
    }, 1));
    OutputDescriptor piece;
    std::memset(&piece, 0, sizeof piece);
    ASSERT_EQ(0, SetFileInfo(0, 0, &entry, &piece));
    ASSERT_GT(piece.length, 0);
    const std::string text(piece.data, static_cast<size_t>(piece.length));
    EXPECT_NE(std::string::npos, text.find(" JKL  north pillar ")) << text;
    EXPECT_NE(std::string::npos, text.find("BEFORE  2.2500   20    13     50      1013.0 \r\n")) << text;
    EXPECT_NE(std::string::npos, text.find("AFTER   1.6000   20    13     50      1001.5 \r\n")) << text;
    FreeDWL();
}

}  // namespace
