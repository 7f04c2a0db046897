// The class-library layer on its own: response tables with base chaining,
// dialogs with transfer buffers, the filter validator, the status bar's
// hints.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "owl_application.h"
#include "owl_controls.h"
#include "owl_dialog.h"
#include "owl_gadget_window.h"
#include "owl_printer.h"
#include "owl_test_ids.h"
#include "seams.h"

using namespace owl;

namespace {

// The root of the two-level table chain: it answers commands 1 and 2 and has no enablers, so an
// enabler lookup that gets this far fails.
class Base : public TEventHandler {
public:
    int opened = 0, closed = 0;
    static const TResponseTableBase& Table() {
        using T = TResponseTable<Base>;
        static const T table(nullptr, {T::Command(1, &Base::Open), T::Command(2, &Base::Close)});
        return table;
    }
    void Open() { ++opened; }
    void Close() { ++closed; }

protected:
    const TResponseTableBase* ResponseTable() const override { return &Table(); }
};

// Overrides command 2 only, leaving command 1 to be found through the base table. Its enabler
// reports whatever the enabled field holds, which is false unless a test changes it.
class Derived : public Base {
public:
    int ownClose = 0;
    bool enabled = false;
    static const TResponseTableBase& Table() {
        using T = TResponseTable<Derived>;
        // Calling Base::Table() here builds the base table before this one, so the pointer kept in
        // the chain refers to a finished static object.
        static const T table(&Base::Table(), {
            T::Command(2, &Derived::OwnClose),
            T::Enabler(2, &Derived::CeClose),
            T::Registered("OWL_TEST_MESSAGE", &Derived::EvTest),
        });
        return table;
    }
    void OwnClose() { ++ownClose; }
    void CeClose(TCommandEnabler& enabler) { enabler.Enable(enabled); }
    // Returning wParam plus one shows that the parameter reached the handler and that its result
    // came back.
    LRESULT EvTest(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam) + 1; }

protected:
    const TResponseTableBase* ResponseTable() const override { return &Table(); }
};

TEST(ResponseTable, DerivedEntriesFirstThenTheBase) {
    Derived d;
    // Command 1 falls through to Base, 2 stops at Derived so that closed stays 0, and 3 runs off
    // the end of the chain and returns false.
    EXPECT_TRUE(d.HandleCommand(1));
    EXPECT_TRUE(d.HandleCommand(2));
    EXPECT_FALSE(d.HandleCommand(3));
    EXPECT_EQ(1, d.opened);
    EXPECT_EQ(0, d.closed);
    EXPECT_EQ(1, d.ownClose);

    // Nobody has an enabler for 1, so it keeps its initial enabled state; the one for 2 is
    // answered with false.
    TCommandEnabler unanswered(1), answered(2);
    EXPECT_FALSE(d.HandleEnabler(unanswered));
    EXPECT_TRUE(unanswered.Enabled());
    EXPECT_TRUE(d.HandleEnabler(answered));
    EXPECT_FALSE(answered.Enabled());

    LRESULT result = 0;
    // Registering the same name again yields the same message number, so this matches the entry
    // the table registered when it was built.
    EXPECT_TRUE(d.HandleMessage(RegisterWindowMessageA("OWL_TEST_MESSAGE"), 41, 0, result));
    EXPECT_EQ(42, result);
}

#pragma pack(push, 1)
// The transfer layout for TestDialog, 30 bytes in all: 20 + 4 + 2 + 2 + 2. The fields must keep
// the order and sizes of the dialog's control members, and number has room for three characters
// and the terminator.
struct Buffer {
    char label[20];
    char number[4];
    uint16_t check;
    uint16_t radioA;
    uint16_t radioB;
};
#pragma pack(pop)

struct ComboBuffer {
    TComboBoxData names;
};

// The test dialog: the controls in buffer order; `script` runs once the
// dialog stands (posted), then the dialog ends by the button given.
class TestDialog : public TDialog {
public:
    TestDialog() : TDialog(nullptr, IDD_OWL_TEST) {}
    // Members are constructed in declaration order, which therefore fixes the order in which the
    // controls attach to the dialog. Moving one means moving its field in Buffer too.
    TStatic label{this, IDC_OWL_STATIC, 20};
    TEdit number{this, IDC_OWL_EDIT, 4};
    TCheckBox check{this, IDC_OWL_CHECK};
    TRadioButton radioA{this, IDC_OWL_RADIO_A};
    TRadioButton radioB{this, IDC_OWL_RADIO_B};
    std::function<void(TestDialog&)> script;
    // The id of the button that closes the dialog; a test sets IDCANCEL to take the other way out.
    int end = IDOK;
    int presses = 0;

    static const TResponseTableBase& Table() {
        using T = TResponseTable<TestDialog>;
        static const T table(&TDialog::Table(), {
            T::Notify(IDC_OWL_BUTTON, BN_CLICKED, &TestDialog::Pressed),
            T::Message(WM_APP, &TestDialog::EvRunScript),
        });
        return table;
    }

protected:
    const TResponseTableBase* ResponseTable() const override { return &Table(); }
    void SetupWindow() override {
        TDialog::SetupWindow();
        // Posting rather than sending delays the script until the message loop runs, after the
        // base setup above has finished.
        PostMessageA(GetHandle(), WM_APP, 0, 0);
    }
    void Pressed() { ++presses; }
    LRESULT EvRunScript(WPARAM, LPARAM) {
        // An empty std::function would throw when called, and tests may leave the script unset.
        // The closing click follows either way, so the dialog does not wait for a user.
        if (script) script(*this);
        SendDlgItemMessageA(GetHandle(), end, BM_CLICK, 0, 0);
        return 0;
    }
};

TEST(Dialog, TransferInOnSetupOutOnOkOnlyFieldsInOrder) {
    // Radio B starts selected and the check box starts in its third state, so a transfer that
    // handled only on and off would show up.
    Buffer buffer = {"first", "12", BST_INDETERMINATE, 0, 1};
    TestDialog dialog;
    dialog.SetTransferBuffer(&buffer);
    std::string shownLabel, shownNumber;
    UINT shownCheck = 0;
    // The script copies what the controls show before it edits them, because the windows are gone
    // by the time Execute returns.
    dialog.script = [&](TestDialog& d) {
        shownLabel = d.label.GetText();
        shownNumber = d.number.GetText();
        shownCheck = d.check.GetCheck();
        d.number.SetText("345");
        // Clicking A must also clear B, so the buffer's pair goes from 0, 1 to 1, 0.
        SendDlgItemMessageA(d.GetHandle(), IDC_OWL_RADIO_A, BM_CLICK, 0, 0);
        SendDlgItemMessageA(d.GetHandle(), IDC_OWL_BUTTON, BM_CLICK, 0, 0);
    };
    EXPECT_EQ(IDOK, dialog.Execute());
    EXPECT_EQ("first", shownLabel);
    EXPECT_EQ("12", shownNumber);
    EXPECT_EQ(static_cast<UINT>(BST_INDETERMINATE), shownCheck);
    EXPECT_STREQ("345", buffer.number);
    EXPECT_EQ(BST_INDETERMINATE, buffer.check);
    EXPECT_EQ(1, buffer.radioA);
    EXPECT_EQ(0, buffer.radioB);
    // The single click on the push button reached Pressed through the BN_CLICKED entry of the
    // dialog's own table.
    EXPECT_EQ(1, dialog.presses);
}

TEST(Dialog, CancelLeavesTheBuffer) {
    Buffer buffer = {"keep", "7", BST_CHECKED, 1, 0};
    Buffer before = buffer;
    TestDialog dialog;
    dialog.SetTransferBuffer(&buffer);
    dialog.end = IDCANCEL;
    // The edit changes to 99 while the buffer holds 7, so a transfer on Cancel would be caught by
    // the byte comparison below.
    dialog.script = [](TestDialog& d) { d.number.SetText("99"); };
    EXPECT_EQ(IDCANCEL, dialog.Execute());
    EXPECT_EQ(0, std::memcmp(&before, &buffer, sizeof buffer));
}

TEST(Dialog, FilterValidatorDropsOtherCharactersWithABeep) {
    wincore::BeepRecorder beeps;
    Buffer buffer = {"", "", 0, 1, 0};
    TestDialog dialog;
    dialog.number.SetValidator(new TFilterValidator("0-9"));
    dialog.SetTransferBuffer(&buffer);
    dialog.script = [](TestDialog& d) {
        // Each character is sent as a separate WM_CHAR, as typing would deliver it. The filter
        // keeps 4 and 2 and refuses x and the dash, hence two beeps.
        for (char c : std::string("4x2-")) SendMessageA(d.number.GetHandle(), WM_CHAR, c, 0);
    };
    EXPECT_EQ(IDOK, dialog.Execute());
    EXPECT_STREQ("42", buffer.number);
    EXPECT_EQ(2u, beeps.Beeps().size());

    // The trailing dash is a literal here, so a minus sign passes while the comma fails the whole
    // text.
    TFilterValidator signedDecimal("0-9.-");
    EXPECT_TRUE(signedDecimal.IsValid("-3.5"));
    EXPECT_FALSE(signedDecimal.IsValid("3,5"));
}

// A control object freed before its dialog (an edit made for a while)
// must leave the dialog: a later notification of its id would otherwise
// reach freed memory. One that outlives its dialog forgets it.
TEST(Dialog, ControlObjectsLeaveTheirDialogWhenEitherGoes) {
    // Makes the inherited lookup callable from the test. The dialog is not executed, so only the
    // links between the objects are exercised, without windows.
    struct Lookup : TDialog {
        Lookup() : TDialog(nullptr, IDD_OWL_TEST) {}
        using TDialog::ControlById;
    };
    auto dialog = std::make_unique<Lookup>();
    auto early = std::make_unique<TEdit>(dialog.get(), IDC_OWL_EDIT, 4);
    // The static's id merely serves as a second, distinct key; no real control has to match the
    // TEdit type.
    auto late = std::make_unique<TEdit>(dialog.get(), IDC_OWL_STATIC, 4);
    EXPECT_EQ(early.get(), dialog->ControlById(IDC_OWL_EDIT));
    early.reset();
    EXPECT_EQ(nullptr, dialog->ControlById(IDC_OWL_EDIT));
    EXPECT_EQ(late.get(), dialog->ControlById(IDC_OWL_STATIC));
    // Resetting explicitly reverses the usual order, in which late, declared after the dialog,
    // would be destroyed before it.
    dialog.reset();
    EXPECT_EQ(nullptr, late->GetDialog());
}

// Handles the posted message in DialogProc instead of a response table. It counts the list
// entries, picks the third one and presses OK, which brings the selection back to the buffer.
class ComboDialog : public TDialog {
public:
    ComboDialog() : TDialog(nullptr, IDD_OWL_TEST) {}
    TComboBox names{this, IDC_OWL_COMBO, 20};

protected:
    void SetupWindow() override {
        TDialog::SetupWindow();
        PostMessageA(GetHandle(), WM_APP, 0, 0);
    }
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_APP) {
            count = static_cast<int>(SendMessageA(names.GetHandle(), CB_GETCOUNT, 0, 0));
            SendMessageA(names.GetHandle(), CB_SETCURSEL, 2, 0);
            SendDlgItemMessageA(GetHandle(), IDOK, BM_CLICK, 0, 0);
            return TRUE;
        }
        return TDialog::DialogProc(message, wParam, lParam);
    }

public:
    // Kept in the object so that the test can read it after the dialog and its combo box window
    // are gone.
    int count = 0;
};

TEST(Dialog, ComboBoxDataBothWays) {
    ComboBuffer buffer;
    // The names are not in alphabetical order on purpose of the check below: index 2 is alm23.365
    // only while the list keeps insertion order; sorted, that name would be at index 0.
    for (const char* name : {"alm24.100", "alm24.090", "alm23.365"}) buffer.names.AddString(name);
    buffer.names.Select(0);
    ComboDialog dialog;
    dialog.SetTransferBuffer(&buffer);
    EXPECT_EQ(IDOK, dialog.Execute());
    EXPECT_EQ(3, dialog.count);
    EXPECT_EQ(2, buffer.names.selIndex);
    EXPECT_EQ("alm23.365", buffer.names.selString);
}

TEST(StatusBar, MessageGadgetTakesTheRestAndHintsGiveItBack) {
    TWindow parent;
    parent.Attr.style = WS_OVERLAPPEDWINDOW;
    ASSERT_TRUE(parent.Create());
    TStatusBar status(&parent, 10);
    // The inserted gadget lands at index 1, since the bar already holds its message gadget at
    // index 0.
    status.Insert(new TTextGadget(1, TGadget::Recessed, TTextGadget::Center, 5, "Cut"));
    ASSERT_TRUE(status.Create());
    // With a fixed width of 400, the expected edges can be given as numbers: the last gadget ends
    // within 10 pixels of the right side.
    MoveWindow(status.GetHandle(), 0, 0, 400, status.DesiredHeight(), FALSE);
    status.LayoutSession();
    RECT message = status.GadgetAt(0)->GetBounds();
    RECT cut = status.GadgetAt(1)->GetBounds();
    // The message gadget stretches until it touches its neighbour, leaving no gap between them.
    EXPECT_EQ(message.right, cut.left);
    EXPECT_GE(cut.right, 390);
    EXPECT_LE(cut.right, 400);

    status.SetText(0, "site");
    status.SetHintText("hint");
    // The text must be remembered without replacing the visible hint. Clearing the hint then shows
    // the newer text, not the one that was there when the hint began.
    status.SetText(0, "new site");  // written while the hint shows
    EXPECT_EQ("hint", dynamic_cast<TTextGadget*>(status.GadgetAt(0))->GetText());
    status.SetHintText(nullptr);
    EXPECT_EQ("new site", status.GetText(0));
}

}  // namespace

namespace {

// A print device over a memory device context that records the calls.
class MemoryPrintDevice : public TPrintDevice {
public:
    // A null argument gives a memory context compatible with the screen, so the inherited PageSize
    // reports the screen's resolution and no printer is needed.
    MemoryPrintDevice() : dc_(CreateCompatibleDC(nullptr)) {}
    ~MemoryPrintDevice() override { DeleteDC(dc_); }
    HDC Dc() override { return dc_; }
    bool BeginDocument(const char* title) override {
        calls += std::string("doc(") + title + ")";
        return true;
    }
    bool BeginPage() override {
        calls += "[";
        // The bracket is logged even for a failing start. The count is tested before it drops, so
        // pagesLeft = 1 allows one page and refuses the second.
        return pagesLeft-- > 0;
    }
    bool FinishPage() override {
        calls += "]";
        return true;
    }
    void FinishDocument() override { calls += "end"; }
    void AbortDocument() override { calls += "abort"; }
    std::string calls;
    int pagesLeft = 100;

private:
    HDC dc_;
};

// Offers pages 1 to 3 but has only two, so the loop has to stop on HasPage and not on the maximum.
class PagesPrintout : public TPrintout {
public:
    PagesPrintout() : TPrintout("_Print") {}
    void GetDialogInfo(int& minPage, int& maxPage) override {
        minPage = 1;
        maxPage = 3;
    }
    bool HasPage(int page) override { return page <= 2; }
    void PrintPage(HDC dc, int page, SIZE) override {
        printed += std::to_string(page);
        EXPECT_NE(nullptr, dc);
    }
    std::string printed;
};

TEST(Printer, PagesOfThePrintoutOnTheDevice) {
    MemoryPrintDevice device;
    // The override is used in place of the dialog, so the prompt argument passed below has no
    // effect.
    TPrinter::SetDeviceOverride(&device);
    TPrinter printer;
    PagesPrintout printout;
    EXPECT_TRUE(printer.Print(nullptr, printout, true));
    EXPECT_EQ("12", printout.printed);
    EXPECT_EQ("doc(_Print)[][]end", device.calls);

    device.calls.clear();
    device.pagesLeft = 1;  // the second page fails to start
    PagesPrintout failing;
    EXPECT_FALSE(printer.Print(nullptr, failing, true));
    EXPECT_EQ("1", failing.printed);
    // The unmatched bracket is the second page's refused start; the document is then aborted and
    // "end" is absent.
    EXPECT_EQ("doc(_Print)[][abort", device.calls);
    // The global pointer must be cleared before the local device goes out of scope, or a later
    // Print would use a dangling device.
    TPrinter::SetDeviceOverride(nullptr);
}

// No page range: the printout's HasPage ends the document; its hooks run
// around the pages with the device's page size.
class OpenEndedPrintout : public TPrintout {
public:
    OpenEndedPrintout() : TPrintout("Table") {}
    // A maximum of 0 makes Print replace the range by 1 to INT_MAX, so page numbers still begin at
    // 1.
    void GetDialogInfo(int& minPage, int& maxPage) override { minPage = maxPage = 0; }
    void SetPrintParams(HDC, SIZE pageSize) override { events += "params(" + std::to_string(pageSize.cx) + ")"; }
    void BeginDocument() override { events += "begin"; }
    void EndDocument() override { events += "end"; }
    bool HasPage(int) override { return pagesLeft > 0; }
    void PrintPage(HDC, int page, SIZE) override {
        events += std::to_string(page);
        // HasPage is asked before each page and this count drops after each one, so four pages
        // print and the fifth question ends the loop.
        --pagesLeft;
    }
    std::string events;
    int pagesLeft = 4;
};

TEST(Printer, WithoutAPageRangeThePrintoutEndsTheDocument) {
    MemoryPrintDevice device;
    TPrinter::SetDeviceOverride(&device);
    TPrinter printer;
    OpenEndedPrintout printout;
    EXPECT_TRUE(printer.Print(nullptr, printout, true));
    SIZE page = device.PageSize();
    // The width is read from the device because it depends on the display. The parameters arrive
    // before begin, since Print sets them before it starts the document.
    EXPECT_EQ("params(" + std::to_string(page.cx) + ")begin1234end", printout.events);
    EXPECT_EQ("doc(Table)[][][][]end", device.calls);
    TPrinter::SetDeviceOverride(nullptr);
}

TEST(Printer, SetupAndCancelledPrintDialogThroughTheSeam) {
    std::vector<DWORD> flags;
    // The runner stands in for both dialogs and records the flags of each call. It holds a
    // reference to the local vector, so it must be removed before the test returns.
    TPrinter::SetDialogRunner([&flags](PRINTDLGA& dialog) {
        flags.push_back(dialog.Flags);
        return FALSE;  // cancelled
    });
    TPrinter printer;
    printer.Setup(nullptr);
    PagesPrintout printout;
    // No device override is set here, which is what makes Print reach the dialog; the refusal ends
    // it before a page is drawn.
    EXPECT_FALSE(printer.Print(nullptr, printout, true));
    EXPECT_EQ("", printout.printed);
    ASSERT_EQ(2u, flags.size());
    EXPECT_TRUE(flags[0] & PD_PRINTSETUP);
    EXPECT_TRUE(flags[1] & PD_RETURNDC);
    // A null runner is an empty function, which makes later dialogs go to PrintDlgA again.
    TPrinter::SetDialogRunner(nullptr);
}

}  // namespace
