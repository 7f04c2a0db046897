// The main window's window-free rules: the splitter's first position, the
// status bar's texts, the tool bar's look and the help document's path.
#include "frame_rules.h"

#include <gtest/gtest.h>

#include "main_frame_placement.h"

TEST(FrameRules, FirstPaneWidthHalvesTheClientOrKeepsTheSavedOne) {
    struct Case {
        int saved, client, border, width;
    };
    const Case cases[] = {
        {-1, 808, 4, 396},   // first start: (808 - 16) / 2
        {-1, 809, 4, 396},   // rounded down
        {250, 808, 4, 250},  // a saved width is kept
        {0, 808, 4, 200},    // a stored 0
        {-1, 16, 4, 200},    // nothing left after the borders
        {-1, 10, 4, 200},    // less than nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(InitialPaneWidth(c.saved, c.client, c.border), c.width) << c.saved << " " << c.client;
}

TEST(FrameRules, SelectionTextsCountItemsAndScaleBytes) {
    EXPECT_EQ(ItemCountText("%u item(s) selected", 2), "2 item(s) selected");
    EXPECT_EQ(ItemCountText("%u item(s)", 0), "");
    struct Case {
        unsigned bytes;
        const char* text;
    };
    const Case cases[] = {
        {0, ""},
        {1, "1 Bytes"},
        {1023, "1023 Bytes"},
        {1024, "1.0 KB"},
        {3500, "3.4 KB"},  // 1,500 and 2,000 bytes selected
        {1048575, "1024.0 KB"},
        {1048576, "1.0 MB"},
        {4294967295u, "4096.0 MB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ByteCountText(c.bytes, "%u Bytes", "%.1f KB", "%.1f MB"), c.text) << c.bytes;
}

TEST(FrameRules, ConnectionPartsFollowTheOpenLink) {
    struct Case {
        bool serial, usb;
        int port;
        long baud;
        const char* portText;
        const char* baudText;
    };
    const Case cases[] = {
        {true, false, 0, 19200, "COM1", "19200"},
        {true, false, 49, 115200, "COM50", "115200"},
        {true, true, 2, 9600, "COM3", "9600"},  // the serial link is asked first
        {false, true, 2, 9600, "USB", ""},
        {false, false, 2, 9600, "", ""},
    };
    for (const Case& c : cases) {
        ConnectionTexts texts = ConnectionStatusTexts(c.serial, c.usb, c.port, c.baud);
        EXPECT_EQ(texts.port, c.portText);
        EXPECT_EQ(texts.baud, c.baudText);
    }
}

TEST(FrameRules, ToolBarIsFlatAboveVersion470) {
    EXPECT_FALSE(ToolBarIsFlat(4, 0));  // a library without a version function
    EXPECT_FALSE(ToolBarIsFlat(4, 70));
    EXPECT_TRUE(ToolBarIsFlat(4, 71));
    EXPECT_TRUE(ToolBarIsFlat(5, 0));
    EXPECT_TRUE(ToolBarIsFlat(6, 10));
}

TEST(FrameRules, HelpDocumentReplacesTheExtension) {
    EXPECT_EQ(HelpDocumentPath("C:\\Tools\\KARGO32.HLP"), "C:\\Tools\\KARGO32.pdf");
    EXPECT_EQ(HelpDocumentPath("C:\\My.Tools\\KARGO32"), "C:\\My.Tools\\KARGO32.pdf");
    EXPECT_EQ(HelpDocumentPath(""), "");
}

TEST(FrameRules, PlacementTextReadsBack) {
    const std::string text = MainFramePlacementText(10, 20, 810, 620, 3);
    EXPECT_EQ(text, "10,20,810,620,3");
    MainFramePlacement placement;
    ASSERT_TRUE(ParseMainFramePlacement(text, placement));
    EXPECT_EQ(placement.width, 800);
    EXPECT_EQ(placement.height, 600);
    EXPECT_EQ(placement.show, 3);
}
