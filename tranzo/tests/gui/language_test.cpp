// The language library beside the program: its texts first, the program's
// own for every number it lacks, and nothing of it once freed.
#include <gtest/gtest.h>

#include <windows.h>

#include "main_sheet.h"
#include "program_paths.h"
#include "test_application.h"
#include "tranzo_ids.h"
#include "window_driver.h"

// The same two texts are checked twice, through LoadStr and on the buttons of a real sheet.
// IDS_EXIT comes back translated, while IDS_ABOUT keeps the program's own text.
TEST(LanguageLibrary, TranslatesWhatItHasAndFallsBackPerString) {
    TestApplication application;
    application.app.LoadLanguageDll();
    ASSERT_NE(application.app.languageLibrary, nullptr);
    EXPECT_EQ(LoadStr(IDS_EXIT), "&Beenden");
    EXPECT_EQ(LoadStr(IDS_ABOUT), "&About");

    ConverterSettings settings;
    settings.SetDefaults();
    CMyPropertySheet sheet(settings);
    std::string exitText, aboutText;
    // The button texts are copied out while the window exists and compared after DoModal has
    // returned. The posted click on Exit is what ends the modal loop.
    RunModalWithDriver([&] { return sheet.DoModal(); },
                       [&] {
                           HWND hwnd = WaitForWindow("Roraz Eraruvuvo");
                           ASSERT_NE(hwnd, nullptr);
                           exitText = TextOf(GetDlgItem(hwnd, IDC_SHEET_EXIT));
                           aboutText = TextOf(GetDlgItem(hwnd, IDC_SHEET_ABOUT));
                           PostClick(hwnd, IDC_SHEET_EXIT);
                       });
    EXPECT_EQ(exitText, "&Beenden");
    EXPECT_EQ(aboutText, "&About");

    // Freeing must also clear the pointer, and the same LoadStr call then gives "E&xit" where it
    // gave "&Beenden" before.
    application.app.FreeLanguageDll();
    EXPECT_EQ(application.app.languageLibrary, nullptr);
    EXPECT_EQ(LoadStr(IDS_EXIT), "E&xit");
}
