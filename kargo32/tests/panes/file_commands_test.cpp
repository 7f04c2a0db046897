// Copy and move from the left pane to the right one, delete, new directory
// and the in-place rename, on two panes over temporary folders; the
// overwrite and rename prompts are answered as a user would.
#include "two_panes.h"

namespace {

// Each test makes its files, refreshes both panes, selects items and sends the menu command, then
// compares the disk, the lists and the recorded boxes. Files copied from the left are usually
// filled with 'n' and those already at the destination with 'o', so one byte tells whether a file
// was overwritten. The test panes also record what they were asked to copy or delete, and can be
// told to fail, cancel or run out of room.
class FileCommands : public TwoPanes {
protected:
    // Files of 100 bytes of `fill` in `dir`.
    static void MakeFiles(const std::string& dir, std::initializer_list<const char*> names, char fill) {
        for (const char* name : names) MakeFile(dir + "\\" + name, 100, fill);
    }
    std::string Right(const char* name) const { return ReadText(rightDir + "\\" + name); }
    // Copies the left pane's selection, answering the dialogs with `steps`.
    void CopyWith(const std::vector<ModalStep>& steps, UINT command = ID_COPY_TO) {
        // The command runs inside DriveModals because it blocks while a dialog is open; the steps
        // answer the dialogs in the order given.
        DriveModals([&] {
            Command(left, command);
            return INT_PTR{0};
        }, steps);
    }
};

// The enabled state a command's user-interface item gets.
class EnabledState : public CCmdUI {
public:
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    // Starts at -1, neither TRUE nor FALSE, so a command whose state nobody sets fails either
    // expectation.
    BOOL enabled = -1;

protected:
    void ShowEnabled(BOOL on) override { enabled = on; }
};

ModalStep Answer(const char* caption, int button) {
    // The button is captured by value, since the step runs long after this function has returned.
    return ModalStep{caption, [button](HWND dialog) { ClickButton(dialog, button); }};
}

ModalStep NewName(const char* name) {
    // Only the pointer is captured, so `name` must outlive the dialog; the string literals passed
    // by the tests do.
    return ModalStep{"Enter a new name", [name](HWND dialog) {
                         SetWindowTextA(GetDlgItem(dialog, IDC_NEW_NAME), name);
                         ClickButton(dialog, IDOK);
                     }};
}

}  // namespace

TEST_F(FileCommands, CopyStopsBeforeTheFirstFileWithoutRoom) {
    MakeFiles(leftDir, {"a.dat", "b.dat", "c.dat"}, 'n');
    RefreshBoth();
    // Room for two of the three files: a.dat and b.dat take 200 bytes, and c.dat needs 100 where
    // 50 are left.
    right->freeBytes = 250;
    Select(left, {"a.dat", "b.dat", "c.dat"});
    Command(left, ID_COPY_TO);
    EXPECT_EQ(Right("a.dat").size(), 100u);
    EXPECT_EQ(Right("b.dat").size(), 100u);
    EXPECT_FALSE(FileExists(rightDir + "\\c.dat"));
    EXPECT_EQ(BoxTexts(), "Not enough room to copy 'c.dat' !\n");
    EXPECT_EQ(boxes.Calls()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(Selected(left), "c.dat ") << "the copied items leave the selection";
    EXPECT_EQ(Joined(right), ".. a.dat b.dat ") << "the destination is listed again";
    // Two copying texts for three selected files: the room is checked before the status line names
    // a file, so c.dat never gets one. The ready text must follow even though the run stopped
    // early.
    EXPECT_EQ(host.statusTexts, (std::vector<UINT>{IDS_COPYING_FILE, IDS_COPYING_FILE, IDS_READY}));
    // An early stop has to undo what the run set up: a busy counter left raised would make the
    // commands that follow be refused.
    EXPECT_FALSE(theBusyCounter.Busy());
    EXPECT_EQ(theProgramState.progressDialog, nullptr) << "the progress dialog is gone";
}

TEST_F(FileCommands, DirectoriesAreRefusedAndTheOtherItemsCopied) {
    CreateDirectoryA((leftDir + "\\sub").c_str(), nullptr);
    MakeFiles(leftDir, {"a.dat", "b.dat"}, 'n');
    RefreshBoth();
    Select(left, {"sub", "a.dat", "b.dat"});
    Command(left, ID_COPY_TO);
    // One box for the directory, and the run goes on: the refusal is for the item, not for the
    // whole selection.
    EXPECT_EQ(BoxTexts(), "You can copy or move files only, not directories.\n");
    EXPECT_EQ(left->copied, (std::vector<std::string>{"a.dat", "b.dat"}));
    EXPECT_FALSE(FileExists(rightDir + "\\sub"));
}

TEST_F(FileCommands, TheFirstClashsAnswerDecidesTheLaterOnes) {
    struct Case {
        int answer;
        int prompts;              // overwrite questions asked
        const char* contents;     // a, b, c at the destination afterwards: n new, o old, - none
        const char* leftSelected;
    };
    // Skip all keeps the old a.dat and b.dat but still copies c.dat, which has no clash, giving
    // "oon" and no selection left. Cancel ends the whole run, so c.dat is missing and all three
    // items stay selected.
    const Case cases[] = {
        {IDC_SKIP_ALL, 1, "oon", ""},
        {IDC_YES_TO_ALL, 1, "nnn", ""},
        {IDCANCEL, 1, "oo-", "a.dat b.dat c.dat "},
    };
    MakeFiles(leftDir, {"a.dat", "b.dat", "c.dat"}, 'n');
    for (const Case& c : cases) {
        // The second answer overwrites the old files and some rounds leave a c.dat behind, so the
        // destination is built anew. The left files are only copied and can be made once, before
        // the loop.
        RemoveTree(rightDir);
        CreateDirectoryA(rightDir.c_str(), nullptr);
        MakeFiles(rightDir, {"a.dat", "b.dat"}, 'o');
        RefreshBoth();
        left->copied.clear();
        Select(left, {"a.dat", "b.dat", "c.dat"});
        int prompts = 0;
        CopyWith({ModalStep{"Confirmation", [&](HWND dialog) {
            ++prompts;
            // The question must name a.dat; being asked about b.dat would mean that the first
            // answer was not kept.
            EXPECT_EQ(ItemText(dialog, IDC_OVERWRITE_MESSAGE), "File 'a.dat' already exists.\nWould you like to overwrite it ?");
            ClickButton(dialog, c.answer);
        }}});
        PumpFor(100);  // a second question would have been asked by now
        EXPECT_EQ(prompts, c.prompts) << c.answer;
        std::string contents;
        for (const char* name : {"a.dat", "b.dat", "c.dat"}) {
            const std::string data = Right(name);
            // The first byte is read only if the file exists, as a missing file has no contents to
            // index.
            contents += FileExists(rightDir + "\\" + name) ? data[0] : '-';
        }
        EXPECT_EQ(contents, c.contents) << c.answer;
        EXPECT_EQ(Selected(left), c.leftSelected) << c.answer;
    }
}

TEST_F(FileCommands, ASessionRenamedToATakenNameIsAskedAgainAndStoredInCapitals) {
    MakeFile(leftDir + "\\sitea03.123", 100, 'n');
    // Marks the entry as a session, the kind whose new name is stored in capitals; the test
    // expects its source name in capitals as well.
    left->kinds["sitea03.123"] = kEntryGeodetic;
    MakeFiles(rightDir, {"sitea03.123", "siteb03.123"}, 'o');
    RefreshBoth();
    Select(left, {"sitea03.123"});
    // The first new name is taken, so a warning box appears and the name is asked for again. The
    // overwrite question itself does not come back, hence one answer for it and two names.
    CopyWith({Answer("Confirmation", IDC_OVERWRITE_RENAME), NewName("siteb03.123"), NewName("sitec03.123")});
    EXPECT_EQ(BoxTexts(), "File/dir 'siteb03.123' already exists\nPlease enter another name.\n");
    EXPECT_EQ(boxes.Calls()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_EQ(left->targetName, "SITEC03.123");
    EXPECT_EQ(left->itemName, "SITEA03.123");
    EXPECT_EQ(ReadText(rightDir + "\\SITEC03.123").substr(0, 1), "n");
    EXPECT_EQ(Right("sitea03.123").substr(0, 1), "o") << "the clashing session is kept";
    EXPECT_EQ(Right("siteb03.123").substr(0, 1), "o");
    WIN32_FIND_DATAA found;
    // Opening "SITEC03.123" above would succeed in any case of letters; the name found in the
    // directory is what proves the capitals.
    HANDLE find = FindFirstFileA((rightDir + "\\sitec03.123").c_str(), &found);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    FindClose(find);
    EXPECT_STREQ(found.cFileName, "SITEC03.123");
}

TEST_F(FileCommands, RenamePromptCancelledSkipsTheItem) {
    MakeFiles(leftDir, {"a.dat", "b.dat"}, 'n');
    MakeFiles(rightDir, {"a.dat"}, 'o');
    RefreshBoth();
    Select(left, {"a.dat", "b.dat"});
    CopyWith({Answer("Confirmation", IDC_OVERWRITE_RENAME), Answer("Enter a new name", IDCANCEL)});
    // Cancelling the name prompt gives up a.dat alone, and b.dat is still copied. Cancelling the
    // overwrite question, by contrast, ends the whole run.
    EXPECT_EQ(left->copied, (std::vector<std::string>{"b.dat"}));
    EXPECT_EQ(Right("a.dat").substr(0, 1), "o");
    EXPECT_EQ(Selected(left), "");
}

TEST_F(FileCommands, ACopyOntoItselfIsRefusedWhenBothPanesShowOneFolder) {
    // With the left pane marked as a PC folder, equal paths in the two panes mean the same files.
    theProgramState.leftPaneIsPcFolder = 1;
    MakeFiles(leftDir, {"a.dat"}, 'n');
    rightSettings.currentDir = leftDir;
    RefreshBoth();
    Select(left, {"a.dat"});
    for (UINT command : {ID_COPY_TO, ID_MOVE_TO}) {
        boxes.Clear();
        Command(left, command);
        EXPECT_EQ(BoxTexts(), "You cannot copy a file to itself !\n") << command;
        EXPECT_TRUE(left->copied.empty());
        // The contents are checked for both commands, since opening the file as its own
        // destination could empty it, and a move would then delete it.
        EXPECT_EQ(ReadText(leftDir + "\\a.dat"), std::string(100, 'n'));
    }
}

TEST_F(FileCommands, ErrorsAreShownItemByItemAndTheRestCopied) {
    MakeFiles(leftDir, {"a.dat", "b.dat", "c.dat"}, 'n');
    RefreshBoth();
    left->failCopyOf = "b.dat";
    Select(left, {"a.dat", "b.dat", "c.dat"});
    Command(left, ID_COPY_TO);
    EXPECT_EQ(BoxTexts(), "Error writing 'b.dat' - disk is full !\n");
    // `copied` records attempts, not successes: b.dat is in it although its copy failed. That
    // c.dat follows shows that the run went on after the error.
    EXPECT_EQ(left->copied, (std::vector<std::string>{"a.dat", "b.dat", "c.dat"}));
    EXPECT_EQ(Selected(left), "b.dat ") << "the failed item stays selected";
}

TEST_F(FileCommands, MoveDeletesEachSourceAfterItsCopy) {
    MakeFiles(leftDir, {"a.dat", "b.dat", "c.dat"}, 'n');
    RefreshBoth();
    Select(left, {"a.dat", "c.dat"});
    // Taken after the refresh, so the expected count needs no knowledge of whether \"..\" is
    // counted.
    const unsigned before = left->itemCount;
    Command(left, ID_MOVE_TO);
    EXPECT_EQ(Right("a.dat").size(), 100u);
    EXPECT_EQ(Right("c.dat").size(), 100u);
    EXPECT_FALSE(FileExists(leftDir + "\\a.dat"));
    EXPECT_FALSE(FileExists(leftDir + "\\c.dat"));
    EXPECT_EQ(Joined(left), ".. b.dat ");
    EXPECT_EQ(left->itemCount, before - 2);
    // Only b.dat's 100 bytes are left. The pane has to subtract the moved files from its totals,
    // as it does from its item count.
    EXPECT_EQ(left->totalBytes, 100u);
    EXPECT_EQ(Focused(left), "b.dat");
    EXPECT_EQ(host.statusTexts, (std::vector<UINT>{IDS_MOVING_FILE, IDS_MOVING_FILE, IDS_READY}));
}

TEST_F(FileCommands, DeleteAsksAndLeavesTheFocusOnTheItemTakingThePlace) {
    struct Case {
        std::initializer_list<const char*> selected;
        int answer;
        const char* left;     // the list afterwards
        const char* focused;
    };
    // After a delete the focus goes to the item that moved up into the place: c.dat once b.dat is
    // gone. When the end of the list is deleted nothing moves up, so the focus falls back to the
    // new last item, b.dat. In the last row null means that the focus is not checked.
    const Case cases[] = {
        {{"b.dat"}, IDYES, ".. a.dat c.dat d.dat ", "c.dat"},
        {{"c.dat", "d.dat"}, IDYES, ".. a.dat b.dat ", "b.dat"},
        {{"a.dat"}, IDNO, ".. a.dat b.dat c.dat d.dat ", nullptr},
    };
    for (const Case& c : cases) {
        // Puts back what the round before deleted, so every case starts from the same four files.
        MakeFiles(leftDir, {"a.dat", "b.dat", "c.dat", "d.dat"}, 'n');
        RefreshBoth();
        Select(left, c.selected);
        boxes.Clear();
        // Queued before the command, which asks and needs its answer before it returns.
        boxes.QueueAnswers({c.answer});
        Command(left, ID_DELETE);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].text, "Do you really want to delete the " + std::to_string(c.selected.size()) +
                                             " selected item(s)?");
        EXPECT_EQ(Joined(left), c.left);
        if (c.focused) {
            EXPECT_EQ(Focused(left), c.focused);
        }
        for (const char* name : c.selected) EXPECT_EQ(FileExists(leftDir + "\\" + name), c.answer != IDYES) << name;
    }
}

TEST_F(FileCommands, DeleteKeepsAListedFileThatIsStillThereInAPlainPcPane) {
    MakeFiles(rightDir, {"a.dat", "b.dat"}, 'n');
    RefreshBoth();
    right->plainPcPane = true;
    // The test pane now notes the delete without removing the file, as if the disk had refused it.
    // The list must go by what is still there, so both names stay although both deletes were
    // tried.
    right->keepOnDelete = true;
    Select(right, {"a.dat", "b.dat"});
    boxes.QueueAnswers({IDYES});
    Command(right, ID_DELETE);
    EXPECT_EQ(right->deleted, (std::vector<std::string>{"a.dat", "b.dat"}));
    EXPECT_EQ(Joined(right), ".. a.dat b.dat ");
}

TEST_F(FileCommands, NewDirectoryTakesTheNextFreeNameAndEditsIt) {
    CreateDirectoryA((rightDir + "\\NewDir").c_str(), nullptr);
    CreateDirectoryA((rightDir + "\\NewDir1").c_str(), nullptr);
    RefreshBoth();
    Command(right, ID_NEW_DIRECTORY);
    // NewDir and NewDir1 exist already, so the first free name is NewDir2.
    EXPECT_TRUE(FileExists(rightDir + "\\NewDir2"));
    const int item = ItemNamed(right, "NewDir2");
    ASSERT_GE(item, 0);
    HWND edit = right->List().GetEditControl();
    ASSERT_NE(edit, nullptr) << "its name is being edited";
    char text[64] = "";
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ(text, "NewDir2");
    // Ends the edit without a rename before the test finishes.
    right->List().SendMessage(LVM_CANCELEDITLABEL);
}

TEST_F(FileCommands, InPlaceRename) {
    MakeFiles(rightDir, {"a.dat", "b.dat"}, 'n');
    MakeFiles(leftDir, {"l.dat"}, 'n');
    RefreshBoth();
    // The edit starts for a file of the right pane, never for ".." or in the left pane.
    EXPECT_NE(right->List().EditLabel(ItemNamed(right, "a.dat")), nullptr);
    right->List().SendMessage(LVM_CANCELEDITLABEL);
    EXPECT_EQ(right->List().EditLabel(ItemNamed(right, "..")), nullptr);
    EXPECT_EQ(left->List().EditLabel(ItemNamed(left, "l.dat")), nullptr);

    struct Case {
        const char* typed;  // null: the edit was cancelled
        const char* box;
        const char* list;
    };
    // The order matters: each round looks for a.dat, so the one rename that succeeds has to come
    // last. Typing the old name again counts as no change and must not be reported as a clash with
    // itself.
    const Case cases[] = {
        {nullptr, "", ".. a.dat b.dat "},
        {"a.dat", "", ".. a.dat b.dat "},
        {"b.dat", "File/dir 'b.dat' already exists\nPlease enter another name.\n", ".. a.dat b.dat "},
        {"z.dat", "", ".. z.dat b.dat "},
    };
    for (const Case& c : cases) {
        boxes.Clear();
        const int item = ItemNamed(right, "a.dat");
        ASSERT_GE(item, 0);
        // The list's notifications are built by hand, so that typed text and a cancelled edit can
        // be given without keyboard input. The begin message must come first, as it does in a real
        // edit.
        NMLVDISPINFOA info = {};
        info.hdr.hwndFrom = right->List().m_hWnd;
        info.hdr.idFrom = IDC_DIR_LIST;
        info.hdr.code = LVN_BEGINLABELEDITA;
        info.item.iItem = item;
        // FALSE is the answer that allows the edit to begin.
        EXPECT_EQ(right->SendMessage(WM_NOTIFY, IDC_DIR_LIST, reinterpret_cast<LPARAM>(&info)), FALSE);
        info.hdr.code = LVN_ENDLABELEDITA;
        char typed[MAX_PATH] = "";
        if (c.typed) std::strcpy(typed, c.typed);
        // A null text is how the list reports a cancelled edit; otherwise it must point to a
        // writable buffer, which is why the typed name is copied.
        info.item.pszText = c.typed ? typed : nullptr;
        right->SendMessage(WM_NOTIFY, IDC_DIR_LIST, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(BoxTexts(), c.box) << (c.typed ? c.typed : "cancelled");
        // The renamed item keeps its place: z.dat stands before b.dat, because the list is not
        // sorted again after a rename.
        EXPECT_EQ(Joined(right), c.list) << (c.typed ? c.typed : "cancelled");
    }
    EXPECT_TRUE(FileExists(rightDir + "\\z.dat"));
    EXPECT_FALSE(FileExists(rightDir + "\\a.dat"));
    const PaneEntry* renamed = right->EntryOfItem(ItemNamed(right, "z.dat"));
    ASSERT_NE(renamed, nullptr);
    // The entry behind the item has to follow the rename too. Its short name is the name without
    // extension, in capitals: "z.dat" gives "Z".
    EXPECT_STREQ(renamed->shortName, "Z");
}

TEST_F(FileCommands, CommandsAreRefusedWhileBusyOrWithoutSelection) {
    MakeFiles(leftDir, {"a.dat"}, 'n');
    RefreshBoth();
    Command(left, ID_COPY_TO);  // nothing selected
    Command(left, ID_DELETE);
    // One beep for each refused command: two without a selection here, and two more while busy
    // make the four checked below.
    EXPECT_EQ(beeps.Beeps().size(), 2u);
    Select(left, {"a.dat"});
    theBusyCounter.Enter();
    Command(left, ID_COPY_TO);
    Command(left, ID_NEW_DIRECTORY);
    // Must match the Enter above, or the program would stay busy for the checks that follow.
    theBusyCounter.Leave();
    EXPECT_EQ(beeps.Beeps().size(), 4u);
    EXPECT_TRUE(left->copied.empty());
    EXPECT_TRUE(boxes.Calls().empty());
    // The right pane never copies: the destination is always the PC folder.
    for (UINT command : {ID_COPY_TO, ID_MOVE_TO}) {
        // Made anew for each command, so a state left from the first cannot pass for the second.
        EnabledState onRight, onLeft;
        right->OnCmdMsg(command, &onRight);
        left->OnCmdMsg(command, &onLeft);
        EXPECT_EQ(onRight.enabled, FALSE) << command;
        EXPECT_EQ(onLeft.enabled, TRUE) << command;
    }
}

TEST_F(FileCommands, ACancelledProgressOrAClosedProgramEndsTheRunAfterTheItem) {
    MakeFiles(leftDir, {"a.dat", "b.dat", "c.dat"}, 'n');
    RefreshBoth();
    left->cancelDuring = "b.dat";
    Select(left, {"a.dat", "b.dat", "c.dat"});
    Command(left, ID_COPY_TO);
    // b.dat is recorded because the cancel arrives during its copy; the run ends after it and
    // c.dat is never tried.
    EXPECT_EQ(left->copied, (std::vector<std::string>{"a.dat", "b.dat"}));
    EXPECT_EQ(left->progressLines, (std::vector<std::string>{"a.dat", "b.dat"}));
    EXPECT_TRUE(boxes.Calls().empty()) << "a cancel was shown already";
    EXPECT_EQ(Joined(right), ".. a.dat ") << "what was copied is listed";

    // The main window went while the first item was copied: nothing more
    // is copied or shown, and the destination is not listed again.
    RemoveTree(rightDir);
    CreateDirectoryA(rightDir.c_str(), nullptr);
    RefreshBoth();
    CWnd main;
    RECT rect = {0, 0, 100, 100};
    main.CreateEx(0, AfxRegisterWndClass(0, nullptr, nullptr), "Download", WS_OVERLAPPED, rect, nullptr, 0);
    // A spare window stands in as the main window, because the copy is going to destroy it; the
    // host must survive, as the panes are still needed afterwards.
    context.app.m_pMainWnd = &main;
    left->copied.clear();
    // Without this the second run could also end by the cancel, and the test would not show what
    // closing the window does.
    left->cancelDuring.clear();
    left->closeMainDuring = "a.dat";
    Select(left, {"a.dat", "b.dat", "c.dat"});
    Command(left, ID_COPY_TO);
    // Points the program back at the host before the local window object goes out of scope.
    context.app.m_pMainWnd = &host;
    EXPECT_EQ(left->copied, (std::vector<std::string>{"a.dat"}));
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(Joined(right), ".. ");
    // Even with the main window gone, the run must take down its progress dialog and leave the
    // busy counter at rest.
    EXPECT_EQ(theProgramState.progressDialog, nullptr);
    EXPECT_FALSE(theBusyCounter.Busy());
}

TEST_F(FileCommands, TheHandheldIsDisconnectedAfterACopyFromIt) {
    MakeFiles(leftDir, {"a.dat"}, 'n');
    RefreshBoth();
    struct Case {
        int receiverType;
        bool disconnect;
    };
    for (const Case& c : {Case{kReceiverEv36, true}, Case{kReceiverNone, false}}) {
        // The same copy is made twice with only the receiver type changed, so the type alone
        // decides whether a disconnect follows.
        theProgramState.receiverType = c.receiverType;
        ::DeleteFileA((rightDir + "\\a.dat").c_str());
        RefreshBoth();
        Select(left, {"a.dat"});
        Command(left, ID_COPY_TO);
        MSG message;
        bool posted = false;
        // The disconnect is posted, not carried out during the copy, so it waits in the pane's
        // queue. Taking the messages out reads it, keeps it from running, and leaves the queue
        // empty for the next round.
        while (PeekMessageA(&message, left->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            posted = posted || LOWORD(message.wParam) == ID_DISCONNECT;
        EXPECT_EQ(posted, c.disconnect) << c.receiverType;
    }
}
