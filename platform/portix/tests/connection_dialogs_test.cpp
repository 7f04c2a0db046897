// The three connection dialogs, shown for real and driven as a person
// would: what they show at first, and what OK and Cancel
// leave in the records.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "list_text.h"
#include "modal_driver.h"
#include "portix.h"
#include "portix_ids.h"

namespace {
// What the driver saw of one drop-down list when the dialog came up.
struct ListState {
    std::string selected;
    int count = 0;
    bool enabled = false;
};

// A selection to make by list index, as CB_SETCURSEL takes it.
struct Pick {
    int control;
    int index;
};

ListState StateOf(HWND dialog, int control) {
    HWND combo = GetDlgItem(dialog, control);
    ListState state;
    state.count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    state.enabled = IsWindowEnabled(combo) != FALSE;
    LRESULT index = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives CB_ERR (-1) for a list without a selection; `selected` then stays empty.
    if (index >= 0) {
        char text[128] = "";
        SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        state.selected = text;
    }
    return state;
}

// Runs `query` (which shows a modal dialog titled `caption`) while the
// shared modal driver notes the state of `observe`, makes the `picks` and
// presses `button`. Returns what `query` returned.
int Drive(const std::function<int()>& query, const char* caption, const std::vector<int>& observe,
          const std::vector<Pick>& picks, int button, std::vector<ListState>& seen) {
    return static_cast<int>(DriveModal(
        caption, [&] { return static_cast<INT_PTR>(query()); },
        [&](HWND dialog) {
            // The states are noted before the picks are made, so `seen` holds what the dialog
            // showed at first, in the order of `observe`.
            for (int control : observe) seen.push_back(StateOf(dialog, control));
            // CB_SETCURSEL sends the dialog no CBN_SELCHANGE; that is enough here because the
            // dialogs read the selections from their lists in OnOK.
            for (const Pick& pick : picks) SendMessageA(GetDlgItem(dialog, pick.control), CB_SETCURSEL, pick.index, 0);
            // The button comes last, as it ends the dialog that `query` is waiting on.
            ClickButton(dialog, button);
        }));
}
}  // namespace

// Each case opens the dialog on a fresh record, then compares what the lists showed and what the
// record holds after the button. The list text is COM1, COM41, COM7, so index 2 is port 7: entries
// keep the order of the text and are not sorted by number.
TEST(ConnectionDialogs, CableDialogChoosesPortAndSpeed) {
    struct Case {
        const char* what;
        int port;
        int baud;
        int portOpen;
        std::vector<Pick> picks;
        int button;
        int result;
        ListState portSeen;
        ListState baudSeen;
        int portAfter;
        int baudAfter;
    };
    // The ten cable speeds put 57600 at index 8 and 115200 at index 9; 14400 is not among them and
    // makes the count 11. Port 9 is not in the list, so COM1 is selected and pressing OK alone
    // changes the record from 9 to 1.
    const Case cases[] = {
        {"another port and speed", 41, 19200, 0, {{IDC_PORTIX_PORT, 2}, {IDC_PORTIX_BAUD, 8}}, IDOK, 1,
         {"COM41", 3, true}, {"19200", 10, true}, 7, 57600},
        {"an open link keeps its port", 41, 9600, 1, {{IDC_PORTIX_BAUD, 9}}, IDOK, 1,
         {"COM41", 3, false}, {"9600", 10, true}, 41, 115200},
        {"a speed not in the list is offered and kept", 1, 14400, 0, {}, IDOK, 1,
         {"COM1", 3, true}, {"14400", 11, true}, 1, 14400},
        {"a port not in the list: the first is offered", 9, 9600, 0, {}, IDOK, 1,
         {"COM1", 3, true}, {"9600", 10, true}, 1, 9600},
        {"Cancel leaves the record", 41, 19200, 0, {{IDC_PORTIX_PORT, 2}, {IDC_PORTIX_BAUD, 8}}, IDCANCEL, 0,
         {"COM41", 3, true}, {"19200", 10, true}, 41, 19200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QelModemConnectionSettings settings;
        settings.port = c.port;
        settings.baud = c.baud;
        settings.portOpen = c.portOpen;
        std::vector<ListState> seen;
        int result = Drive([&] { return QueryCommParam("COM1;COM41;COM7", "Connect via Cable", &settings); },
                           "Connect via Cable", {IDC_PORTIX_PORT, IDC_PORTIX_BAUD}, c.picks, c.button, seen);
        EXPECT_EQ(result, c.result);
        // Ends the test here when the driver noted fewer lists, since the lines below index
        // `seen`.
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].selected, c.portSeen.selected);
        EXPECT_EQ(seen[0].count, c.portSeen.count);
        EXPECT_EQ(seen[0].enabled, c.portSeen.enabled);
        EXPECT_EQ(seen[1].selected, c.baudSeen.selected);
        EXPECT_EQ(seen[1].count, c.baudSeen.count);
        EXPECT_EQ(settings.port, c.portAfter);
        EXPECT_EQ(settings.baud, c.baudAfter);
        // The dialog touches nothing else of the record.
        EXPECT_EQ(settings.parity, 'N');
        EXPECT_EQ(settings.dataBits, 8);
        EXPECT_EQ(settings.stopBits, 1);
        // Of the three switches this one alone starts at 1, so a record reset to zeros would show
        // here.
        EXPECT_EQ(settings.handshake2, 1);
    }
}

// Each case starts from port 41 at 57600 with the constructor's 'N', so the lists must show the
// same selections at first whichever case runs; only the port list's enabled state differs.
TEST(ConnectionDialogs, InfraredDialogChoosesPortSpeedAndParity) {
    struct Case {
        const char* what;
        int portOpen;
        std::vector<Pick> picks;
        int button;
        int result;
        int port;
        char parity;
        int baud;
    };
    // 57600 is in the infrared table, so no speed is added and index 1 is 9600. Parity indexes 1
    // and 2 are Even and Odd. The open link gives port -1, while Cancel keeps 41.
    const Case cases[] = {
        {"port, speed and parity", 0, {{IDC_PORTIX_PORT, 0}, {IDC_PORTIX_BAUD, 1}, {IDC_PORTIX_PARITY, 1}}, IDOK, 1,
         1, 'E', 9600},
        {"an open link: the port is unchanged", 1, {{IDC_PORTIX_PARITY, 2}}, IDOK, 1, -1, 'O', 57600},
        {"Cancel", 0, {{IDC_PORTIX_PARITY, 1}}, IDCANCEL, 0, 41, 'N', 57600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QelIRParam param;
        EXPECT_EQ(param.parity, 'N');
        param.port = 41;
        param.baud = 57600;
        param.portOpen = c.portOpen;
        std::vector<ListState> seen;
        int result = Drive([&] { return QueryIRParam("COM1;COM41", "Connect via IR", &param); }, "Connect via IR",
                           {IDC_PORTIX_PORT, IDC_PORTIX_BAUD, IDC_PORTIX_PARITY}, c.picks, c.button, seen);
        EXPECT_EQ(result, c.result);
        ASSERT_EQ(seen.size(), 3u);
        EXPECT_EQ(seen[0].selected, "COM41");
        EXPECT_EQ(seen[0].enabled, c.portOpen == 0);
        EXPECT_EQ(seen[1].selected, "57600");
        EXPECT_EQ(seen[2].selected, "None");
        EXPECT_EQ(param.port, c.port);
        EXPECT_EQ(param.parity, c.parity);
        EXPECT_EQ(param.baud, c.baud);
    }
}

TEST(ConnectionDialogs, UsbDialogChoosesADevice) {
    struct Case {
        const char* what;
        const char* list;
        std::vector<Pick> picks;
        int button;
        int result;
        int index;
    };
    // An empty list text gives an empty list, whose missing selection OK stores as -1; the result
    // is still 1.
    const Case cases[] = {
        {"the second device", "Receiver 1007;Receiver 2291", {{IDC_PORTIX_DEVICE, 1}}, IDOK, 1, 1},
        {"no device listed", "", {}, IDOK, 1, -1},
        {"Cancel", "Receiver 1007", {}, IDCANCEL, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QelUSBParam param;
        EXPECT_LT(param.deviceIndex, 0);
        // 5 is neither the constructor's value nor an index these lists can give, so a record
        // still at 5 was not written: OK replaces it with 1 or -1, Cancel leaves it.
        param.deviceIndex = 5;
        std::vector<ListState> seen;
        int result = Drive([&] { return QueryUSBParam(c.list, "Connect via USB", &param); }, "Connect via USB",
                           {IDC_PORTIX_DEVICE}, c.picks, c.button, seen);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(param.deviceIndex, c.index);
    }
}

// Checks the helpers without a window: blank entries are dropped, digits must run to the end of a
// port name, and a speed is added only when it is positive and new.
TEST(ConnectionDialogs, ListTextsAndSpeeds) {
    EXPECT_EQ(ListEntries(" COM1 ;;COM41;"), (std::vector<std::string>{"COM1", "COM41"}));
    EXPECT_TRUE(ListEntries("").empty());
    EXPECT_TRUE(ListEntries(nullptr).empty());
    EXPECT_EQ(PortNumber("com12"), 12);
    EXPECT_EQ(PortNumber("COM"), 0);
    EXPECT_EQ(PortNumber("COM1x"), 0);
    EXPECT_EQ(PortNumber("LPT1"), 0);
    EXPECT_EQ(BaudChoices({2400, 9600}, 4800), (std::vector<long>{2400, 4800, 9600}));
    EXPECT_EQ(BaudChoices({2400, 9600}, 9600), (std::vector<long>{2400, 9600}));
    EXPECT_EQ(BaudChoices({2400, 9600}, 0), (std::vector<long>{2400, 9600}));
}
