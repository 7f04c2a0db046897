// The facade's parts the converter and download programs use beyond the
// sheet: worker threads, semaphore locks, files, arrays, controls, owner
// draw with a four-bitmap button, file dialogs with "|" filters.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "afx_array.h"
#include "afx_controls.h"
#include "afx_ddx.h"
#include "afx_dialog.h"
#include "afx_file.h"
#include "afx_filedialog.h"
#include "afx_sync.h"
#include "afx_test_ids.h"
#include "afx_thread.h"
#include "message_box.h"
#include "test_files.h"

namespace {
// Shared between the test thread, which sets it, and the worker, which reads it, hence atomic. It
// outlives a test, so a test must clear it before starting a worker.
std::atomic<bool> g_release{false};

// Polls g_release every 5 ms, then returns the number behind its parameter, which becomes the
// thread's exit code. The parameter is a pointer to the caller's variable, so that variable must
// live until the thread has ended.
UINT WaitThenAnswer(LPVOID parameter) {
    while (!g_release) Sleep(5);
    return *static_cast<UINT*>(parameter);
}

// Draws the button off screen into a 16 by 12 bitmap and returns its centre pixel, (8, 6). No
// window is needed, because DrawItem gets its state, rectangle and device context from the
// hand-filled structure.
COLORREF ButtonColour(UINT state) {
    CBitmapButton button;
    EXPECT_TRUE(button.LoadBitmaps(IDB_AFX_NORMAL, IDB_AFX_SELECTED, IDB_AFX_FOCUS, IDB_AFX_DISABLED));
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // Made compatible with the screen and not with the memory context: a new memory context holds
    // a monochrome bitmap, and a target like that would lose the colours to be compared.
    HBITMAP target = CreateCompatibleBitmap(screen, 16, 12);
    HGDIOBJ old = SelectObject(memory, target);
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_BUTTON;
    item.itemState = state;
    item.hDC = memory;
    item.rcItem = {0, 0, 16, 12};
    button.DrawItem(&item);
    COLORREF colour = GetPixel(memory, 8, 6);
    // A bitmap cannot be deleted while it is selected into a context, so the old one goes back
    // first.
    SelectObject(memory, old);
    DeleteObject(target);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return colour;
}

// A dialog whose button is a bitmap button and whose list and combo are
// bound wrappers; it counts the owner-draw calls that reach the button.
class ControlsDialog : public CDialog {
public:
    ControlsDialog() : CDialog(IDD_AFX_TEST) {}

    class CountingButton : public CBitmapButton {
    public:
        int draws = 0;
        void DrawItem(const DRAWITEMSTRUCT* item) override {
            ++draws;
            CBitmapButton::DrawItem(item);
        }
    };

    CountingButton button;
    CListBox list;
    CComboBox combo;

protected:
    BOOL OnInitDialog() override {
        // The button needs its window and its bitmaps before SizeToContent can fit one to the
        // other. The test later expects a width of 16.
        button.SubclassDlgItem(IDC_AFX_BITMAP_BUTTON, this);
        button.LoadBitmaps(IDB_AFX_NORMAL, IDB_AFX_SELECTED, IDB_AFX_FOCUS, IDB_AFX_DISABLED);
        button.SizeToContent();
        list.SubclassDlgItem(IDC_AFX_LIST, this);
        combo.SubclassDlgItem(IDC_AFX_COMBO, this);
        // TRUE leaves it to the dialog manager to set the first focus.
        return TRUE;
    }
};
}  // namespace

TEST(WorkerThread, CreatedSuspendedKeptAfterItEndsWithItsExitCode) {
    g_release = false;
    UINT answer = 42;
    CWinThread* thread = AfxBeginThread(WaitThenAnswer, &answer, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    // Set while the thread is still suspended, so it cannot end first. The object and its handle
    // then stay usable for the wait and the exit code, and the test must delete the object itself.
    thread->m_bAutoDelete = FALSE;
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(thread->m_hThread, &code));
    // A suspended thread has not ended, so the system reports STILL_ACTIVE. The later 42 therefore
    // has to come from the worker's return.
    EXPECT_EQ(code, STILL_ACTIVE);
    g_release = true;
    thread->ResumeThread();
    ASSERT_EQ(WaitForSingleObject(thread->m_hThread, 5000), WAIT_OBJECT_0);
    ASSERT_TRUE(GetExitCodeThread(thread->m_hThread, &code));
    EXPECT_EQ(code, 42u);
    delete thread;
}

TEST(SingleLock, SemaphoreOfOneAdmitsOneHolder) {
    CSemaphore semaphore(1, 1);
    // Starts as true, so the expected false can only come from the other thread's failed attempt.
    bool otherGotIt = true;
    {
        // The inner block sets how long the single count is held. The other thread tries for 50 ms
        // and is joined inside the block, so its attempt falls wholly within the hold.
        CSingleLock lock(&semaphore, TRUE);
        EXPECT_TRUE(lock.IsLocked());
        std::thread other([&] { otherGotIt = semaphore.Lock(50) != FALSE; });
        other.join();
    }
    EXPECT_FALSE(otherGotIt);
    CSingleLock again(&semaphore);
    // A zero timeout does not wait, so success shows that the end of the block had already given
    // the count back.
    EXPECT_TRUE(again.Lock(0));
}

TEST(File, CreatesAppendsAndMeasures) {
    ScratchDir dir;
    std::string path = dir.Path("a.log");
    CFile file;
    EXPECT_FALSE(file.Open(path.c_str(), CFile::modeWrite));  // no create: no file
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    EXPECT_TRUE(file.Write("one\r\n", 5));
    file.Close();
    // modeNoTruncate keeps the five bytes already written. SeekToEnd then returns 5, and five more
    // bytes make the length 10.
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite));
    EXPECT_EQ(file.SeekToEnd(), 5);
    EXPECT_TRUE(file.Write("two\r\n", 5));
    EXPECT_EQ(file.GetLength(), 10);
    file.Close();
    EXPECT_EQ(ReadText(path), "one\r\ntwo\r\n");
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    // One byte more than is read: the zero left in the fourth place ends the string for the
    // comparison.
    char head[4] = {};
    EXPECT_EQ(file.Read(head, 3), 3u);
    EXPECT_STREQ(head, "one");
}

TEST(Arrays, GrowInsertAndRemove) {
    CStringArray names;
    EXPECT_EQ(names.Add("b"), 0);
    EXPECT_EQ(names.Add("c"), 1);
    // The array goes from b, c to a, b, c, and removing index 1 leaves a, c.
    names.InsertAt(0, "a");
    names.RemoveAt(1);
    ASSERT_EQ(names.GetSize(), 2);
    EXPECT_STREQ(names[0], "a");
    EXPECT_STREQ(names.GetAt(1), "c");
    CArray<int, int> numbers;
    numbers.SetSize(3);
    numbers[2] = 7;
    EXPECT_EQ(numbers.GetAt(2), 7);
}

TEST(BitmapButton, DrawsTheBitmapOfItsState) {
    EXPECT_EQ(ButtonColour(0), RGB(255, 0, 0));
    // Selected and focused together must show the selected bitmap, so selection is ranked above
    // focus.
    EXPECT_EQ(ButtonColour(ODS_SELECTED | ODS_FOCUS), RGB(0, 255, 0));
    EXPECT_EQ(ButtonColour(ODS_FOCUS), RGB(0, 0, 255));
    EXPECT_EQ(ButtonColour(ODS_DISABLED), RGB(128, 128, 128));
}

TEST(Controls, BoundWrappersAndOwnerDrawReachTheirObjects) {
    ControlsDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_AFX_TEST));
    ShowWindow(dialog.m_hWnd, SW_SHOW);
    // This test runs no message loop, so the painting is forced here, before the draw count is
    // read. The count is checked as at least one because the system may ask for drawing more than
    // once.
    UpdateWindow(dialog.m_hWnd);
    EXPECT_GE(dialog.button.draws, 1);
    RECT rect;
    GetWindowRect(dialog.button.m_hWnd, &rect);
    EXPECT_EQ(rect.right - rect.left, 16);

    dialog.list.AddString("first");
    dialog.list.AddString("second");
    dialog.list.SetSel(1);
    EXPECT_EQ(dialog.list.GetSelCount(), 1);
    CString text;
    dialog.list.GetText(1, text);
    EXPECT_STREQ(text, "second");

    dialog.combo.AddString("(B*.*)");
    dialog.combo.AddString("(*.*)");
    dialog.combo.SetCurSel(1);
    dialog.combo.GetLBText(dialog.combo.GetCurSel(), text);
    EXPECT_STREQ(text, "(*.*)");
    // The handle must lead back to the very object that was bound, not to another wrapper for the
    // same window.
    EXPECT_EQ(CWnd::FromHandle(GetDlgItem(dialog.m_hWnd, IDC_AFX_COMBO)), &dialog.combo);
    dialog.DestroyWindow();
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST(FileDialog, BarFilterBecomesTheSystemList) {
    std::string system = CFileDialog::SystemFilter("Obs (*.*O)|*.*O|All files (*.*)|*.*||");
    // Each bar becomes a null and two more nulls follow, so the text ends in four. The length is
    // given explicitly because the nulls inside would cut the string short; the minus one drops
    // the literal's own terminator.
    const char expected[] = "Obs (*.*O)\0*.*O\0All files (*.*)\0*.*\0\0\0\0";
    EXPECT_EQ(system, std::string(expected, sizeof expected - 1));
}

TEST(FileDialog, SaveDialogReturnsThePathAccepted) {
    ScratchDir dir;
    CFileDialog dialog(FALSE, nullptr, "out.txt", OFN_HIDEREADONLY, "Text (*.txt)|*.txt||");
    dialog.m_ofn.lpstrTitle = "Facade save test";
    dialog.m_ofn.lpstrInitialDir = dir.Dir().c_str();
    // DoModal blocks this thread, so a second one has to press the button. It looks for the title
    // every 20 ms, up to 250 times or about five seconds, and posts the command so that it does
    // not wait on the dialog.
    std::thread driver([] {
        HWND window = nullptr;
        for (int i = 0; i < 250 && !window; ++i, Sleep(20)) window = FindWindowA(nullptr, "Facade save test");
        ASSERT_NE(window, nullptr);
        Sleep(200);
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    driver.join();
    // Compared without regard to case, as Windows file names are.
    EXPECT_STRCASEEQ(std::string(dialog.GetPathName()).c_str(), dir.Path("out.txt").c_str());
    EXPECT_STREQ(dialog.GetFileName(), "out.txt");
}

namespace {
// Four members with their checks: an integer from 5 to 10, a float, a
// double from 0.5 to 999 and a text of at most 3 characters.
class DataDialog : public CDialog {
public:
    DataDialog() : CDialog(IDD_AFX_DATA) {}
    int number = 7;
    // A third has no exact binary form, so the text shows how many digits each type gets: six for
    // the float, fifteen for the double.
    float single = 1.0f / 3;
    double precise = 1.0 / 3;
    CString text = "abc";

protected:
    // Serves both directions, members to controls and back. Each check stands right after the
    // transfer of its own field, so that a refusal concerns that field; the test expects the focus
    // to land there.
    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Text(exchange, IDC_AFX_INT, number);
        DDV_MinMaxInt(exchange, number, 5, 10);
        DDX_Text(exchange, IDC_AFX_FLOAT, single);
        DDX_Text(exchange, IDC_AFX_DOUBLE, precise);
        DDV_MinMaxDouble(exchange, precise, 0.5, 999);
        DDX_Text(exchange, IDC_AFX_TEXT, text);
        DDV_MaxChars(exchange, text, 3);
    }
};

std::string DialogText(HWND dialog, int id) {
    char text[64] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}
}  // namespace

TEST(DataExchange, ShowsMembersWithTheirDigitsAndRefusesWhatTheChecksDoNotAllow) {
    DataDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_AFX_DATA));
    ShowWindow(dialog.m_hWnd, SW_SHOW);
    EXPECT_EQ("7", DialogText(dialog.m_hWnd, IDC_AFX_INT));
    EXPECT_EQ("0.333333", DialogText(dialog.m_hWnd, IDC_AFX_FLOAT));
    EXPECT_EQ("0.333333333333333", DialogText(dialog.m_hWnd, IDC_AFX_DOUBLE));
    EXPECT_EQ("abc", DialogText(dialog.m_hWnd, IDC_AFX_TEXT));

    struct Case {
        int id;
        const char* typed;
        const char* refusal;  // null: taken
    };
    // Blanks around a number are accepted, trailing letters are not. 1e400 is too large for a
    // double and is refused as no number at all, before the range matters. 999 shows that the
    // upper limit itself is allowed.
    const Case cases[] = {
        {IDC_AFX_INT, " 9 ", nullptr},
        {IDC_AFX_INT, "9x", "Please enter an integer."},
        {IDC_AFX_INT, "11", "Please enter an integer between 5 and 10."},
        {IDC_AFX_FLOAT, "2.5e3", nullptr},
        {IDC_AFX_FLOAT, "two", "Please enter a number."},
        {IDC_AFX_DOUBLE, "0.4", "Please enter a number between 0.5 and 999."},
        {IDC_AFX_DOUBLE, "1e400", "Please enter a number."},
        {IDC_AFX_DOUBLE, "999", nullptr},
        {IDC_AFX_TEXT, "abcd", "Please enter no more than 3 characters."},
    };
    // Takes the place of real message boxes, which would stop the test until someone answered.
    wincore::MessageBoxRecorder boxes;
    for (const Case& c : cases) {
        // Every field gets a valid value first, so that the one typed afterwards is the sole
        // possible cause of a refusal.
        SetDlgItemTextA(dialog.m_hWnd, IDC_AFX_INT, "7");
        SetDlgItemTextA(dialog.m_hWnd, IDC_AFX_FLOAT, "1");
        SetDlgItemTextA(dialog.m_hWnd, IDC_AFX_DOUBLE, "1");
        SetDlgItemTextA(dialog.m_hWnd, IDC_AFX_TEXT, "ab");
        SetDlgItemTextA(dialog.m_hWnd, c.id, c.typed);
        // The focus is put on a different field, so finding it on the refused one proves that
        // UpdateData moved it.
        SetFocus(GetDlgItem(dialog.m_hWnd, IDC_AFX_TEXT == c.id ? IDC_AFX_INT : IDC_AFX_TEXT));
        boxes.Clear();
        BOOL taken = dialog.UpdateData(TRUE);
        EXPECT_EQ(c.refusal == nullptr, taken != FALSE) << c.typed;
        if (c.refusal) {
            ASSERT_EQ(1u, boxes.Calls().size()) << c.typed;
            EXPECT_EQ(c.refusal, boxes.Calls()[0].text) << c.typed;
            EXPECT_EQ(GetDlgItem(dialog.m_hWnd, c.id), GetFocus()) << c.typed;
        } else {
            EXPECT_TRUE(boxes.Calls().empty()) << c.typed;
            if (c.id == IDC_AFX_INT) {
                EXPECT_EQ(9, dialog.number);
            }
            if (c.id == IDC_AFX_FLOAT) {
                EXPECT_EQ(2500.0f, dialog.single);
            }
            if (c.id == IDC_AFX_DOUBLE) {
                EXPECT_EQ(999.0, dialog.precise);
            }
        }
    }
    dialog.DestroyWindow();
}
