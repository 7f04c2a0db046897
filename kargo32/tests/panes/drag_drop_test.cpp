// Drag and drop between the two panes: the drop target's answers by pane,
// data and keys, drops onto directory items, moves, the right button's
// question, blocks that must be refused, and one drag made with the mouse.
#include "two_panes.h"

#include "engine_output_dir.h"
#include "pc_dir_view.h"
#include "window_driver.h"

#include <atomic>
#include <thread>

namespace {

// Most tests play the system's part of a drag by hand: they fill a COleDataSource, set
// left->dragSource as a running drag would, and call the right pane's drop target or DropItems
// directly. The files a.dat and b.dat on the left hold 'n' and r.dat on the right holds 'r', so
// contents tell where a file came from. The mouse tests at the end run a real drag instead.
class DragDrop : public TwoPanes {
protected:
    void SetUp() override {
        TwoPanes::SetUp();
        MakeFile(leftDir + "\\a.dat", 100, 'n');
        MakeFile(leftDir + "\\b.dat", 100, 'n');
        CreateDirectoryA((rightDir + "\\in").c_str(), nullptr);
        MakeFile(rightDir + "\\r.dat", 100, 'r');
        // The files were made behind the panes' backs, so the lists must be read again before a
        // test can select items by name.
        RefreshBoth();
        // A fatal failure in SetUp keeps the test body from running, so no test calls the
        // interface of a target that was not registered.
        ASSERT_TRUE(left->DropTarget().IsRegistered());
        ASSERT_TRUE(right->DropTarget().IsRegistered());
    }

    // A data source holding the left pane's selection, as a drag gives it.
    void HoldSelection(COleDataSource& source, std::initializer_list<const char*> names) {
        Select(left, names);
        HGLOBAL block = left->BuildItemsBlock();
        // ASSERT leaves this helper but not the test that called it. It also needs a void
        // function, which is why the source is filled through a reference and not returned.
        ASSERT_NE(block, nullptr);
        // The data source takes over the memory block here; freeing it afterwards would free it
        // twice.
        source.CacheGlobalData(ItemsClipboardFormat(), block);
    }
    // A block of the left pane's first item changed by `change`, offered
    // under the program's format.
    void OfferChangedBlock(COleDataSource& source, const std::function<void(char*, size_t&)>& change) {
        Select(left, {"a.dat"});
        HGLOBAL built = left->BuildItemsBlock();
        ASSERT_NE(built, nullptr);
        std::vector<char> bytes(GlobalSize(built));
        std::memcpy(bytes.data(), GlobalLock(built), bytes.size());
        GlobalUnlock(built);
        // This block was never handed to a data source, so the helper must free it. The bytes live
        // on in the vector.
        GlobalFree(built);
        size_t size = bytes.size();
        // The spare 1024 zero bytes let a change write behind the block or raise `size` without
        // leaving the buffer. The resize must come before the data pointer is passed on, because
        // it can move the bytes.
        bytes.resize(size + 1024, 0);
        change(bytes.data(), size);
        // Allocated after the change has run, since a change may alter `size`: the new block is
        // exactly as long as the change says, even if its contents promise more.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
        std::memcpy(GlobalLock(block), bytes.data(), size);
        GlobalUnlock(block);
        source.CacheGlobalData(ItemsClipboardFormat(), block);
    }
};

}  // namespace

TEST_F(DragDrop, TheTargetAnswersByPaneDataAndKeys) {
    COleDataSource items, text;
    HoldSelection(items, {"a.dat"});
    // The four bytes are never filled in; this source is there for its format, which is not the
    // program's own.
    HGLOBAL other = GlobalAlloc(GMEM_MOVEABLE, 4);
    text.CacheGlobalData(CF_TEXT, other);
    left->dragSource = 1;  // the drag runs from the left pane

    struct Case {
        const char* what;
        bool onLeft;
        bool programsData;
        DWORD keys;
        DWORD expected;
    };
    // Control wins when it is held together with Alt: Alt alone turns the copy into a move, but
    // both keys give a copy again. The last two rows change one thing each against the first row,
    // the pane or the data, and both must be answered with no effect.
    const Case cases[] = {
        {"no key", false, true, MK_LBUTTON, DROPEFFECT_COPY},
        {"Control", false, true, MK_LBUTTON | MK_CONTROL, DROPEFFECT_COPY},
        {"Alt", false, true, MK_LBUTTON | MK_ALT, DROPEFFECT_MOVE},
        {"Control and Alt", false, true, MK_LBUTTON | MK_CONTROL | MK_ALT, DROPEFFECT_COPY},
        {"onto the source pane", true, true, MK_LBUTTON, DROPEFFECT_NONE},
        {"other data", false, false, MK_LBUTTON, DROPEFFECT_NONE},
    };
    for (const Case& c : cases) {
        FolderPane* pane = c.onLeft ? left : right;
        COleDataSource& source = c.programsData ? items : text;
        IDataObject* data = source.GetDataObject();
        IDropTarget* target = pane->DropTarget().GetInterface();
        // The effect goes both ways: on entry it holds what the source allows, on return the
        // target's answer. It is therefore set again before DragOver, which would otherwise be
        // offered just what DragEnter had answered.
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        target->DragEnter(data, c.keys, PointOver(pane, nullptr), &effect);
        EXPECT_EQ(effect, c.expected) << c.what << " (enter)";
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        target->DragOver(c.keys, PointOver(pane, nullptr), &effect);
        EXPECT_EQ(effect, c.expected) << c.what << " (over)";
        // Ends this round's visit, so that the next case begins with a fresh DragEnter and nothing
        // kept from this one.
        target->DragLeave();
        data->Release();
    }
    // Entering and moving over a pane must only answer; a copy belongs to the drop, which this
    // test never makes.
    EXPECT_TRUE(left->copied.empty());
}

TEST_F(DragDrop, ADirectoryItemUnderTheCursorIsTheDropTargetUntilTheCursorLeaves) {
    COleDataSource source;
    HoldSelection(source, {"a.dat"});
    IDataObject* data = source.GetDataObject();
    IDropTarget* target = right->DropTarget().GetInterface();
    DWORD effect = DROPEFFECT_COPY;
    target->DragEnter(data, MK_LBUTTON, PointOver(right, "in"), &effect);
    EXPECT_EQ(right->dropTargetIndex, ItemNamed(right, "in"));
    // Selected puts a space after each name, so one selected item reads "in " and no selection
    // reads as an empty string.
    EXPECT_EQ(Selected(right), "in ") << "highlighted";
    effect = DROPEFFECT_COPY;
    target->DragOver(MK_LBUTTON, PointOver(right, "r.dat"), &effect);
    EXPECT_EQ(right->dropTargetIndex, -1) << "a file is no drop target";
    // The highlight is made with the list's selection, so moving on to a file has to take it off
    // again as well as reset dropTargetIndex to -1.
    EXPECT_EQ(Selected(right), "");
    // Goes back over the directory first, so that DragLeave has a highlight to remove.
    target->DragOver(MK_LBUTTON, PointOver(right, "in"), &effect);
    target->DragLeave();
    EXPECT_EQ(right->dropTargetIndex, -1);
    EXPECT_EQ(Selected(right), "");
    // A directory the user had selected stays selected.
    Select(right, {"in"});
    target->DragEnter(data, MK_LBUTTON, PointOver(right, "in"), &effect);
    target->DragLeave();
    // The drag may take back only a selection it made itself. Here "in" was selected before the
    // pointer came, so leaving must not clear it.
    EXPECT_EQ(Selected(right), "in ");
    data->Release();
}

TEST_F(DragDrop, ADropOnADirectoryItemCopiesIntoItAndLeavesThePaneWhereItWas) {
    COleDataSource source;
    HoldSelection(source, {"a.dat", "b.dat"});
    IDataObject* data = source.GetDataObject();
    left->dragSource = 1;
    // Forgets the folder changes recorded during setup, because the exact list is compared below.
    right->changes.clear();
    EXPECT_EQ(DropOn(right, data, MK_LBUTTON, PointOver(right, "in")), DROPEFFECT_COPY);
    data->Release();
    EXPECT_EQ(ReadText(rightDir + "\\in\\a.dat"), std::string(100, 'n'));
    EXPECT_EQ(ReadText(rightDir + "\\in\\b.dat"), std::string(100, 'n'));
    // The pane's own folder must stay without the file: a copy that ignored the item under the
    // pointer would land here and not in "in".
    EXPECT_FALSE(FileExists(rightDir + "\\a.dat"));
    EXPECT_EQ(rightSettings.currentDir, rightDir);
    // The pane really goes into the directory for the copy and then returns. Checking currentDir
    // alone would miss a pane that never went there.
    EXPECT_EQ(right->changes, (std::vector<std::string>{rightDir + "\\in", rightDir})) << "into it and back";
    EXPECT_EQ(right->dropTargetIndex, -1);
    EXPECT_EQ(Selected(right), "");
    EXPECT_TRUE(FileExists(leftDir + "\\a.dat")) << "a copy";
}

TEST_F(DragDrop, AnAltDropMovesAndEmptiesTheClipboard) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 6);
    std::memcpy(GlobalLock(text), "hello", 6);
    GlobalUnlock(text);
    SetClipboardData(CF_TEXT, text);
    CloseClipboard();

    COleDataSource source;
    HoldSelection(source, {"a.dat"});
    IDataObject* data = source.GetDataObject();
    left->dragSource = 1;
    // The point lies over a file, which is no drop target, so the items go into the folder the
    // pane shows.
    EXPECT_EQ(DropOn(right, data, MK_LBUTTON | MK_ALT, PointOver(right, "r.dat")), DROPEFFECT_MOVE);
    data->Release();
    EXPECT_EQ(ReadText(rightDir + "\\a.dat"), std::string(100, 'n'));
    EXPECT_FALSE(FileExists(leftDir + "\\a.dat"));
    // The moved file has to leave the left list too, not just the disk.
    EXPECT_EQ(Joined(left), ".. b.dat ");
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

TEST_F(DragDrop, TheRightButtonsDropAsksWhatToDo) {
    struct Case {
        UINT choice;
        bool copied, moved;
    };
    // A move is expected to give copied and moved together: the file is at the destination and
    // gone from the source. Cancel gives neither, so a.dat stays on the left alone.
    const Case cases[] = {{ID_DROP_COPY, true, false}, {ID_DROP_MOVE, true, true}, {ID_DROP_CANCEL, false, false}};
    for (const Case& c : cases) {
        // The move round takes a.dat from the left and the copy round leaves one on the right.
        // Both are put back to the start, so each round begins without a clash and with the file
        // there to select.
        MakeFile(leftDir + "\\a.dat", 100, 'n');
        ::DeleteFileA((rightDir + "\\a.dat").c_str());
        RefreshBoth();
        COleDataSource source;
        HoldSelection(source, {"a.dat"});
        IDataObject* data = source.GetDataObject();
        left->dragSource = 1;
        // The test pane gives this choice as the answer to the question, and dropQuestions counts
        // how often it was asked.
        right->dropChoice = c.choice;
        right->dropQuestions = 0;
        DropOn(right, data, MK_RBUTTON, PointOver(right, "r.dat"));
        data->Release();
        EXPECT_EQ(right->dropQuestions, 1) << c.choice;
        EXPECT_EQ(FileExists(rightDir + "\\a.dat"), c.copied) << c.choice;
        EXPECT_EQ(FileExists(leftDir + "\\a.dat"), !c.moved) << c.choice;
    }
    // The left button's drop asks nothing.
    COleDataSource source;
    // Uses b.dat, which the rounds above did not touch, so it is still on the left and has no
    // namesake on the right.
    HoldSelection(source, {"b.dat"});
    IDataObject* data = source.GetDataObject();
    right->dropQuestions = 0;
    DropOn(right, data, MK_LBUTTON, PointOver(right, "r.dat"));
    data->Release();
    EXPECT_EQ(right->dropQuestions, 0);
    EXPECT_TRUE(FileExists(rightDir + "\\b.dat"));
}

TEST_F(DragDrop, NothingHappensOntoTheSourcePaneOrFromTheRightPane) {
    COleDataSource source;
    HoldSelection(source, {"a.dat"});
    IDataObject* data = source.GetDataObject();
    left->dragSource = 1;
    EXPECT_EQ(DropOn(left, data, MK_LBUTTON, PointOver(left, "b.dat")), static_cast<DWORD>(DROPEFFECT_NONE));
    // A block of the right pane's own dropped onto it.
    COleDataSource own;
    Select(right, {"r.dat"});
    own.CacheGlobalData(ItemsClipboardFormat(), right->BuildItemsBlock());
    COleDataObject ownData;
    // Attach takes over the reference that GetDataObject returned, so unlike `data` this one needs
    // no Release.
    ownData.Attach(own.GetDataObject());
    // Calls DropItems without asking the drop target first: the function has to refuse the pane's
    // own items by itself, and it returns 0 for nothing taken.
    EXPECT_EQ(right->DropItems(&ownData, FALSE), 0);
    EXPECT_EQ(beeps.Beeps(), (std::vector<UINT>{MB_ICONEXCLAMATION}));
    // Drags start from the left pane only.
    right->StartDrag(false, POINT{10, 10});
    // StartDrag was called directly, without any mouse input, and must return with no drag marked
    // as running.
    EXPECT_EQ(right->dragSource, 0);
    data->Release();
    EXPECT_TRUE(left->copied.empty());
    EXPECT_TRUE(right->copied.empty());
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(DragDrop, BlocksThatAreNotOursOrDoNotHoldWhatTheySayAreRefused) {
    struct Case {
        const char* what;
        std::function<void(char*, size_t&)> change;
        const char* reason;
    };
    // The offsets show the block's layout: an int32 at 0 that ties it to its pane, the item count
    // at 4, then 256 bytes of folder name from 8, so the entries begin at 8 + 256 = 264. An
    // entry's place in the source's list is kept 268 bytes into it. The first case flips one bit,
    // which differs from the right value whatever that is, and filling all 256 folder bytes leaves
    // no terminating zero.
    const Case cases[] = {
        {"another program's pane", [](char* b, size_t&) { *reinterpret_cast<int32_t*>(b) ^= 0x10000; },
         "they come from another program"},
        {"a count beyond the block", [](char* b, size_t&) { *reinterpret_cast<int32_t*>(b + 4) = 2; },
         "the data is shorter than its item count says"},
        {"a block cut short", [](char*, size_t& size) { size -= 1; }, "the data is shorter than its item count says"},
        {"an entry outside the source's list", [](char* b, size_t&) { *reinterpret_cast<int32_t*>(b + 264 + 268) = 500; },
         "they are not in the source pane's list"},
        {"a folder without its end", [](char* b, size_t&) { std::memset(b + 8, 'd', 256); },
         "a folder or item name in the data has no end"},
    };
    for (const Case& c : cases) {
        // Boxes and beeps pile up over the rounds; cleared here, the checks below see one box and
        // one beep for this case alone.
        boxes.Clear();
        beeps.Clear();
        COleDataSource source;
        OfferChangedBlock(source, c.change);
        COleDataObject data;
        data.Attach(source.GetDataObject());
        EXPECT_EQ(right->DropItems(&data, FALSE), 0) << c.what;
        EXPECT_EQ(BoxTexts(), std::string("The dropped items cannot be copied: ") + c.reason + ".\n") << c.what;
        EXPECT_EQ(beeps.Beeps().size(), 1u) << c.what;
    }
    EXPECT_TRUE(left->copied.empty());
    EXPECT_FALSE(FileExists(rightDir + "\\a.dat"));
    // The unchanged block is taken.
    COleDataSource source;
    // Goes through the same copying helper with a change that does nothing. Its success shows that
    // the refusals above came from the changed bytes and not from the rebuilt block.
    OfferChangedBlock(source, [](char*, size_t&) {});
    COleDataObject data;
    data.Attach(source.GetDataObject());
    EXPECT_EQ(right->DropItems(&data, FALSE), 1);
    EXPECT_TRUE(FileExists(rightDir + "\\a.dat"));
}

namespace {

// Mouse input as the user makes it, at a screen point.
void SendMouse(DWORD flags, POINTL at) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    // Absolute mouse input runs from 0 to 65535 across the primary screen. On a screen 1920 wide,
    // x = 960 gives 960 * 65535 / 1919 = 32784, and the last pixel, 1919, gives 65535. The LL
    // constant makes the product 64 bits wide, so it cannot overflow.
    input.mi.dx = static_cast<LONG>((at.x * 65535LL) / (width - 1));
    input.mi.dy = static_cast<LONG>((at.y * 65535LL) / (height - 1));
    // Each event carries its position, so a press or release happens at `at` even without a move
    // before it; flags of 0 make a plain move.
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
}

}  // namespace

TEST_F(DragDrop, ADragWithTheMouseCopiesTheSelection) {
    Select(left, {"a.dat", "b.dat"});
    // This is real input that goes to whatever window lies under the pointer, so the panes must be
    // in front before the hand starts.
    SetForegroundWindow(host.m_hWnd);
    PumpFor(200);
    const POINTL from = PointOver(left, "a.dat"), to = PointOver(right, "r.dat");
    // Written by the hand's thread and read by the program's, hence atomic.
    std::atomic<bool> released{false};
    // The user's hand, on its own thread: the program's thread keeps
    // pumping (and runs the drag's own loop) meanwhile.
    std::thread hand([&] {
        SendMouse(0, from);
        Sleep(150);
        SendMouse(MOUSEEVENTF_LEFTDOWN, from);
        Sleep(150);
        for (int step = 1; step <= 20; ++step) {
            // Integer steps along the line: from x = 100 to 300 the first step is 100 + 200 * 1 /
            // 20 = 110, and step 20 lands exactly on `to`. Multiplying before dividing keeps short
            // distances from being rounded to nothing.
            const POINTL at = {from.x + (to.x - from.x) * step / 20, from.y + (to.y - from.y) * step / 20};
            SendMouse(0, at);
            Sleep(40);
        }
        Sleep(200);
        SendMouse(MOUSEEVENTF_LEFTUP, to);
        released = true;
    });
    // Waits for b.dat, the second of the two files, and gives up after ten seconds, so a drag that
    // never starts fails the checks below and does not hang the test.
    PumpMessagesUntil([&] { return released && FileExists(rightDir + "\\b.dat"); }, 10000);
    // Joined only after the pumping: waiting here earlier would stop the thread that has to handle
    // the mouse messages.
    hand.join();
    PumpFor(300);
    EXPECT_EQ(ReadText(rightDir + "\\a.dat"), std::string(100, 'n'));
    EXPECT_EQ(ReadText(rightDir + "\\b.dat"), std::string(100, 'n'));
    EXPECT_TRUE(FileExists(leftDir + "\\a.dat")) << "a drag without keys copies";
    EXPECT_EQ(left->dragSource, 0) << "the drag has ended";
    EXPECT_TRUE(boxes.Calls().empty());
}

// The list notices a drag only when the pointer has moved on, sometimes a
// long way: the image must still hang from the point the user took the
// items by, and follow the pointer from there.
TEST_F(DragDrop, TheDragImageHangsFromThePointTheItemsWereTakenBy) {
    struct Case {
        const char* what;
        UINT view;  // the View menu's command
        std::initializer_list<const char*> names;
    };
    const Case cases[] = {
        {"one item, brief", ID_VIEW_BRIEF, {"a.dat"}},
        {"two items, brief", ID_VIEW_BRIEF, {"a.dat", "b.dat"}},
        {"one item, full", ID_VIEW_FULL, {"a.dat"}},
        {"two items, full", ID_VIEW_FULL, {"a.dat", "b.dat"}},
    };
    for (const Case& c : cases) {
        Command(left, c.view);
        Select(left, c.names);
        SetForegroundWindow(host.m_hWnd);
        PumpFor(200);
        // The image's top-left corner: the selected items' bounds.
        RECT bounds = {};
        // With two items selected the image covers both, so its corner is that of their united
        // rectangles and not that of the item under the pointer.
        for (const char* name : c.names) {
            RECT item = {};
            left->List().GetItemRect(ItemNamed(left, name), &item, LVIR_BOUNDS);
            if (IsRectEmpty(&bounds)) bounds = item;
            else UnionRect(&bounds, &bounds, &item);
        }
        POINT corner = {bounds.left, bounds.top};
        // GetItemRect answers in the list's client coordinates, while the mouse points are screen
        // points; the corner must be converted before the two are subtracted.
        ClientToScreen(left->List().m_hWnd, &corner);
        const POINTL from = PointOver(left, "a.dat"), to = PointOver(right, "r.dat");
        std::atomic<bool> released{false};
        POINT hotSpot = {-1, -1}, imageAt = {}, cursor = {};
        std::thread hand([&] {
            SendMouse(0, from);
            Sleep(150);
            SendMouse(MOUSEEVENTF_LEFTDOWN, from);
            Sleep(150);
            // One long first move, as a quick hand makes it.
            SendMouse(0, POINTL{from.x + 60, from.y + 30});
            Sleep(150);
            for (int step = 1; step <= 10; ++step) {
                SendMouse(0, POINTL{from.x + (to.x - from.x) * step / 10, from.y + (to.y - from.y) * step / 10});
                Sleep(40);
            }
            Sleep(200);
            // Both are read while the button is still down and the pointer has rested for 200 ms,
            // because the drag image exists only during the drag.
            GetCursorPos(&cursor);
            ImageList_GetDragImage(&imageAt, &hotSpot);
            // Back onto the source pane, which takes no drop.
            SendMouse(0, from);
            Sleep(200);
            SendMouse(MOUSEEVENTF_LEFTUP, from);
            released = true;
        });
        // No file arrives in this test, so the end of the drag is told by dragSource going back to
        // 0. `released` is asked first because dragSource is also 0 before the drag starts.
        PumpMessagesUntil([&] { return released && !left->dragSource; }, 10000);
        hand.join();
        PumpFor(200);
        // If a.dat is taken 12 pixels right of the corner, the hot spot must be 12. An image hung
        // from the place where the long first move ended would give 12 + 60 = 72, far outside the
        // two pixels allowed.
        EXPECT_NEAR(hotSpot.x, from.x - corner.x, 2) << c.what;
        EXPECT_NEAR(hotSpot.y, from.y - corner.y, 2) << c.what;
        // The image's point is the pointer's, in the main window's outer
        // coordinates.
        RECT outer = {};
        GetWindowRect(host.m_hWnd, &outer);
        // Compared without slack, as both values were read from the same resting pointer. With the
        // window's left edge at 200 and the image at 340, the cursor must be at 540.
        EXPECT_EQ(imageAt.x + outer.left, cursor.x) << c.what;
        EXPECT_EQ(imageAt.y + outer.top, cursor.y) << c.what;
        EXPECT_EQ(left->dragSource, 0) << c.what;
    }
    EXPECT_TRUE(left->copied.empty());
    EXPECT_TRUE(boxes.Calls().empty());
}

// The same with the program's PC panes on both sides (a PC folder as the
// data source on the left).
class PcPaneDrops : public PanePair<CPCDirView> {
protected:
    void SetUp() override {
        PanePair<CPCDirView>::SetUp();
        MakeFile(leftDir + "\\bsitea03.123", 3, 'n');
        CreateDirectoryA((rightDir + "\\in").c_str(), nullptr);
        MakeFile(rightDir + "\\bsitea03.123", 3, 'o');
        MakeFile(rightDir + "\\bsiteb03.123", 3, 'o');
        PumpFor(20);  // the refreshes the panes posted themselves
        // Refreshed once more after the posted refreshes have run, so that the lists show the new
        // files and no late refresh rebuilds them in the middle of a test.
        left->Refresh(nullptr, nullptr);
        right->Refresh(nullptr, nullptr);
    }
};

TEST_F(PcPaneDrops, ADropIntoADirectoryOfThePcPaneGoesThereAndTheEngineFollowsBack) {
    EngineOutputDirRecorder outputDirs;
    COleDataSource source;
    Select(left, {"bsitea03.123"});
    source.CacheGlobalData(ItemsClipboardFormat(), left->BuildItemsBlock());
    IDataObject* data = source.GetDataObject();
    left->dragSource = 1;
    EXPECT_EQ(DropOn(right, data, MK_LBUTTON, PointOver(right, "in")), DROPEFFECT_COPY);
    data->Release();
    EXPECT_EQ(ReadText(rightDir + "\\in\\bsitea03.123"), "nnn");
    // A file of the same name waits in the pane's own folder. It must keep its "ooo", and no
    // overwrite question may come up, since the clash is not in the directory dropped on.
    EXPECT_EQ(ReadText(rightDir + "\\bsitea03.123"), "ooo");
    EXPECT_EQ(rightSettings.currentDir, rightDir);
    // The free-space question makes the pane's folder current first.
    EXPECT_EQ(outputDirs.Dirs(), (std::vector<std::string>{rightDir, rightDir + "\\in", rightDir}))
        << "the engine's output directory follows the right pane there and back";
    EXPECT_TRUE(boxes.Calls().empty()) << BoxTexts();
}

TEST_F(PcPaneDrops, AFileRenamedAtTheOverwritePromptArrivesUnderItsNewName) {
    Select(left, {"bsitea03.123"});
    DriveModals(
        [&] {
            // The command does not return until its dialogs are closed, so DriveModals answers
            // them meanwhile: first the overwrite question, then the prompt for the name.
            Command(left, ID_COPY_TO);
            return INT_PTR{0};
        },
        {ModalStep{"Confirmation", [](HWND dialog) { ClickButton(dialog, IDC_OVERWRITE_RENAME); }},
         ModalStep{"Enter a new name", [](HWND dialog) {
                       SetWindowTextA(GetDlgItem(dialog, IDC_NEW_NAME), "bsitec03.123");
                       ClickButton(dialog, IDOK);
                   }}});
    EXPECT_EQ(ReadText(rightDir + "\\bsitec03.123"), "nnn");
    EXPECT_EQ(ReadText(rightDir + "\\bsitea03.123"), "ooo") << "the file the user kept";
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((rightDir + "\\bsitec03.123").c_str(), &found);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    FindClose(find);
    // The name was typed in small letters but is stored in capitals. ReadText cannot show this,
    // because Windows opens files without regard to case; FindFirstFile returns the name as the
    // disk holds it.
    EXPECT_STREQ(found.cFileName, "BSITEC03.123");
    EXPECT_TRUE(boxes.Calls().empty()) << BoxTexts();
}
