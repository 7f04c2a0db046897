/*
 * Serves the pane tests as a fixture: SetUp makes LEFT and RIGHT folders under a fresh root,
 * creates the host window and both panes, enters them in the application object and opens them. A
 * test then makes files, calls RefreshBoth, selects items and sends a command or a drop. The pane
 * base class answers these through the overrides of FolderPane, which do the work with Win32 calls
 * on settings->currentDir and log it; the public fields of the pane make a step fail, cancel or
 * answer differently. Results are read from the lists, the logs, the host's status texts and the
 * recorded message boxes. TearDown puts back the process-wide state that SetUp and the panes
 * changed.
 */
#pragma once
// The program's two panes side by side in a real window, each over a
// temporary folder of the PC through a plain test pane: what the file
// commands and drag and drop run on. The host window records the status
// texts the commands send to the main frame.
#include <gtest/gtest.h>

#include <windows.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "afx_app.h"
#include "busy_counter.h"
#include "current_application.h"
#include "dir_view.h"
#include "kargo32_ids.h"
#include "message_box.h"
#include "modal_driver.h"
#include "program_messages.h"
#include "program_panes.h"
#include "program_state.h"
#include "progress_dlg.h"
#include "seams.h"
#include "short_name.h"
#include "downloader_app.h"
#include "temp_folders.h"
#include "test_files.h"

// A pane over a folder of the PC with the file system's plain calls.
class FolderPane : public CDirView {
public:
    explicit FolderPane(PaneSettings* settings) : CDirView(settings) {}

    void ListDrives() override {
        DriveRecord record;
        std::strcpy(record.drive, "C:");
        AppendDrive(record);
    }
    void ListDirectory() override {
        const std::string dir = ::DirectoryPath(settings->currentDir);
        WIN32_FIND_DATAA found;
        // The pattern, like the paths built from Here(), puts a name straight after the folder, so
        // DirectoryPath has to end in a backslash; currentDir itself is set without one.
        HANDLE find = FindFirstFileA((dir + "*").c_str(), &found);
        bool up = false;
        if (find != INVALID_HANDLE_VALUE) {
            do {
                const std::string name = found.cFileName;
                // continue in a do-while still evaluates the condition, so the search moves on to
                // the next file.
                if (name == ".") continue;
                if (name == "..") up = true;
                const bool directory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
                Add(name, directory ? (name == ".." ? kEntryUpDirectory : kEntryDirectory) : KindOf(name),
                    directory ? (name == ".." ? kUpDirectorySize : kDirectorySize) : static_cast<int32_t>(found.nFileSizeLow));
            } while (FindNextFileA(find, &found));
            FindClose(find);
        }
        // A drive's root reports no "..", and a failed search reports nothing; both still get this
        // entry, so the list is never empty.
        if (!up) Add("..", kEntryUpDirectory, kUpDirectorySize);
    }
    int GetCurrentDirectory(CString* out) override {
        *out = settings->currentDir.c_str();
        return 0;
    }
    // Only checks that the path is an existing folder and logs it; settings->currentDir and the
    // process's directory stay as they are. As in the other file operations here, 0 means success
    // and a failure is the string id of its message.
    int ChangeDirectory(const char* path) override {
        const DWORD attributes = GetFileAttributesA(path);
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return IDS_DRIVE_ACCESS_ERROR;
        changes.push_back(path);
        return 0;
    }
    int GetFreeSpace(double* bytes) override {
        *bytes = freeBytes;
        return 0;
    }
    int NameExists(const char* name, int) override { return FileExists(Here() + name) ? 1 : 0; }
    // A name that is not there counts as success; only an existing file that cannot be deleted is
    // an error.
    int DeleteExisting(const char* name, int) override {
        if (FileExists(Here() + name) && !::DeleteFileA((Here() + name).c_str())) return IDS_CANNOT_OPEN_FILE;
        return 0;
    }
    int DeleteFile(int, const char* name, int isDirectory) override {
        // Logged before the attempt, so `deleted` also holds names that were kept or could not be
        // deleted.
        deleted.push_back(name);
        if (keepOnDelete) return 0;  // as when the user declined the shell's own question
        const std::string path = Here() + name;
        // RemoveDirectoryA removes only an empty folder, so one with contents gives the error. The
        // :: is needed because windows.h defines DeleteFile as a macro, and the member it renames
        // would hide the API function.
        const BOOL done = isDirectory ? RemoveDirectoryA(path.c_str()) : ::DeleteFileA(path.c_str());
        return done ? 0 : IDS_CANNOT_OPEN_FILE;
    }
    // Copies one item from this pane's folder to the other pane's, under targetName. The name is
    // logged first, so `copied` also lists items whose copy was cancelled or failed.
    int CopyFileOut(int, const DragItem* item, CProgressDlg* progress, int) override {
        CDirView* other = OtherPane(this);
        if (!other) return IDS_CANNOT_OPEN_FILE;
        copied.push_back(item->name);
        // Without a live progress window no line is recorded, so progressLines can be shorter than
        // `copied`.
        if (progress && ::IsWindow(progress->m_hWnd)) {
            char text[MAX_PATH] = "";
            ::GetDlgItemTextA(progress->m_hWnd, IDC_PROGRESS_TEXT, text, sizeof text);
            progressLines.push_back(text);
        }
        // Takes effect only with a progress dialog; without one the item is copied as usual. The
        // -1 sets a cancel apart from the string ids of real errors.
        if (cancelDuring == item->name && progress) {
            progress->DestroyWindow();  // the user's Cancel
            return -1;
        }
        if (closeMainDuring == item->name) {
            if (CWnd* main = AfxGetMainWnd()) main->DestroyWindow();
        }
        // Returns before CopyFileA, so the simulated full disk leaves no target file behind.
        if (failCopyOf == item->name) return IDS_DISK_FULL;
        const std::string to = ::DirectoryPath(other->settings->currentDir) + targetName;
        // FALSE lets the copy overwrite an existing target, so any question about replacing it has
        // to be settled before this call.
        return CopyFileA((Here() + item->name).c_str(), to.c_str(), FALSE) ? 0 : IDS_CANNOT_OPEN_FILE;
    }
    int MakeDirectory(const char* name) override {
        return CreateDirectoryA((Here() + name).c_str(), nullptr) ? 0 : IDS_CANNOT_OPEN_FILE;
    }
    // Unlike the other operations, this does not prefix Here(): a bare name would be taken
    // relative to the process's current directory.
    int RenameFile(const char* from, const char* to) override {
        return MoveFileA(from, to) ? 0 : IDS_CANNOT_OPEN_FILE;
    }
    // Answers at once with dropChoice instead of asking the user; the count tells a test whether
    // the question came up at all.
    UINT AskDropChoice(POINT) override {
        ++dropQuestions;
        return dropChoice;
    }

    std::string Here() const { return ::DirectoryPath(settings->currentDir); }

    double freeBytes = 1e9;
    std::map<std::string, int> kinds;  // kinds other than a plain file's, by name
    // `changes` holds only the folder changes that succeeded, the other two every attempt.
    std::vector<std::string> changes, copied, deleted;
    // Each names the item at whose copy the event happens.
    std::string failCopyOf, cancelDuring, closeMainDuring;
    std::vector<std::string> progressLines;  // the progress dialog's text line at each copy
    bool keepOnDelete = false;
    bool plainPcPane = false;
    UINT dropChoice = ID_DROP_COPY;
    int dropQuestions = 0;

protected:
    BOOL AllowsLabelEdit() override { return TRUE; }
    BOOL IsPlainPcPane() const override { return plainPcPane ? TRUE : FALSE; }

private:
    // Looks up files only, by exact spelling including case; ListDirectory gives folders their
    // kind itself.
    int KindOf(const std::string& name) const {
        auto kind = kinds.find(name);
        return kind == kinds.end() ? kEntryFile : kind->second;
    }
    void Add(const std::string& name, int kind, int32_t size) {
        PaneEntry entry = {};
        // snprintf cuts a name that is too long and still terminates it; the short name below is
        // made from the cut text, so this has to come first.
        std::snprintf(entry.name, sizeof entry.name, "%s", name.c_str());
        entry.kind = kind;
        entry.size = size;
        entry.sourceIndex = -1;
        SplitShortName(entry.name, entry.shortName, entry.shortExt);
        AddEntry(&entry);
    }
};

// The main window: records the status texts (string ids) sent to it.
class HostWindow : public CWnd {
public:
    std::vector<UINT> statusTexts;

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (message == StatusTextMessage) {
            statusTexts.push_back(static_cast<UINT>(wParam));
            *result = 0;
            return TRUE;
        }
        return CWnd::OnMessage(message, wParam, lParam, result);
    }
};

// Two panes of class `Pane` (constructed with their settings) in the host.
template <class Pane>
class PanePair : public ::testing::Test {
protected:
    void SetUp() override {
        // OLE drag and drop needs this on the thread before a window can be registered as a drop
        // target.
        OleInitialize(nullptr);
        char cwd[MAX_PATH] = "";
        GetCurrentDirectoryA(MAX_PATH, cwd);
        savedDirectory = cwd;
        // The engine's calls (a PC pane tells it its folder) leave the
        // user's locale set; the other tests read dates in the C locale.
        savedLocale = setlocale(LC_ALL, nullptr);
        // The name is the same for every test of a process; MakeTempRoot deletes what an earlier
        // test left, so both folders start empty.
        root = MakeTempRoot("kargo32_two_panes");
        leftDir = root + "\\LEFT";
        rightDir = root + "\\RIGHT";
        CreateDirectoryA(leftDir.c_str(), nullptr);
        CreateDirectoryA(rightDir.c_str(), nullptr);

        RECT rect = {40, 40, 840, 440};
        host.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), "Download",
                      WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect, nullptr, 0);
        context.app.m_pMainWnd = &host;
        leftSettings.currentDir = leftDir;
        rightSettings.currentDir = rightDir;
        left = new Pane(&leftSettings);
        right = new Pane(&rightSettings);
        RECT leftRect = {0, 0, 390, 360}, rightRect = {400, 0, 790, 360};
        ASSERT_TRUE(left->Create(&host, 0xE900, leftRect));
        ASSERT_TRUE(right->Create(&host, 0xE901, rightRect));
        // Both panes are entered before either is opened, so code run while opening can find its
        // counterpart.
        context.app.leftPane = left;
        context.app.rightPane = right;
        for (Pane* pane : {left, right}) {
            pane->SendMessage(WM_INITIALUPDATE);
            pane->OpenPane();
        }
    }
    void TearDown() override {
        host.DestroyWindow();
        context.app.m_pMainWnd = nullptr;
        EXPECT_EQ(context.app.leftPane, nullptr) << "a destroyed pane is forgotten";
        EXPECT_EQ(context.app.rightPane, nullptr);
        // This must also precede RemoveTree, since Windows does not remove a folder that is a
        // process's current directory.
        SetCurrentDirectoryA(savedDirectory.c_str());  // a PC pane makes its folder current
        setlocale(LC_ALL, savedLocale.c_str());
        RemoveTree(root);
        // The program state is global and would carry over into the next test.
        theProgramState.leftPaneIsPcFolder = 0;
        theProgramState.receiverType = 19;
        OleUninitialize();
    }

    // Lists both panes again (after the test made its files).
    void RefreshBoth() {
        left->Refresh(nullptr, nullptr);
        right->Refresh(nullptr, nullptr);
    }
    // The first column in list order, so an index here is also the item's index in the list;
    // ItemNamed relies on that.
    static std::vector<std::string> Names(CDirView* pane) {
        std::vector<std::string> names;
        for (int i = 0; i < pane->List().GetItemCount(); ++i) names.push_back(pane->List().GetItemText(i, 0).Str());
        return names;
    }
    // Each name is followed by a space, the last one too: rows a and b give "a b ". Selected uses
    // the same form.
    static std::string Joined(CDirView* pane) {
        std::string joined;
        for (const std::string& name : Names(pane)) joined += name + " ";
        return joined;
    }
    static int ItemNamed(CDirView* pane, const std::string& name) {
        const std::vector<std::string> names = Names(pane);
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name) return static_cast<int>(i);
        }
        return -1;
    }
    static void Select(CDirView* pane, std::initializer_list<const char*> names) {
        // Item -1 means all items, so the selection ends up as exactly the given names. A missing
        // name ends only this function, not the test, with the names before it already selected.
        pane->List().SetItemState(-1, 0, LVIS_SELECTED);
        for (const char* name : names) {
            const int item = ItemNamed(pane, name);
            ASSERT_GE(item, 0) << name;
            pane->List().SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
        }
    }
    static std::string Selected(CDirView* pane) {
        std::string joined;
        for (int i = 0; i < pane->List().GetItemCount(); ++i) {
            if (pane->List().GetItemState(i, LVIS_SELECTED)) joined += pane->List().GetItemText(i, 0).Str() + " ";
        }
        return joined;
    }
    static std::string Focused(CDirView* pane) {
        const int item = pane->List().GetNextItem(-1, LVNI_FOCUSED);
        return item < 0 ? "" : pane->List().GetItemText(item, 0).Str();
    }
    // The screen point at the middle of `pane`'s item `name` (its first
    // item's top when `name` is null: "..", no directory).
    static POINTL PointOver(CDirView* pane, const char* name) {
        RECT rect = {};
        const int item = name ? ItemNamed(pane, name) : 0;
        pane->List().GetItemRect(item, &rect, LVIR_LABEL);
        // A label from (20, 40) to (80, 56) gives (50, 48) in the list, then converted because OLE
        // passes drop points in screen coordinates.
        POINT point = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        ClientToScreen(pane->List().m_hWnd, &point);
        return POINTL{point.x, point.y};
    }
    // Enter, then drop, as OLE calls a target; the effect the drop had.
    static DWORD DropOn(CDirView* pane, IDataObject* data, DWORD keys, POINTL point) {
        IDropTarget* target = pane->DropTarget().GetInterface();
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        target->DragEnter(data, keys, point, &effect);
        // The effect is both input and output: DragEnter has overwritten it with its answer, so
        // the allowed effects are set again.
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        // The button is already up at a drop: MK_RBUTTON | MK_CONTROL on entering arrives here as
        // MK_CONTROL alone, so a target must remember the button from DragEnter.
        target->Drop(data, keys & ~(MK_LBUTTON | MK_RBUTTON), point, &effect);
        return effect;
    }
    // SendMessage returns only when the command has finished, including any modal dialog it opens.
    static void Command(CDirView* pane, UINT id) { pane->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    // The texts of the message boxes shown so far, one a line.
    std::string BoxTexts() const {
        std::string texts;
        for (const wincore::MessageBoxCall& call : boxes.Calls()) texts += call.text + "\n";
        return texts;
    }

    CurrentApplication<CDownloaderApp> context;
    wincore::MessageBoxRecorder boxes;
    wincore::BeepRecorder beeps;
    HostWindow host;
    // The panes work through pointers to these, so they must outlive both panes.
    PaneSettings leftSettings, rightSettings;
    Pane* left = nullptr;
    Pane* right = nullptr;
    // savedLocale is a copy because a later setlocale call may overwrite the string that setlocale
    // returned.
    std::string root, leftDir, rightDir, savedDirectory, savedLocale;
};

using TwoPanes = PanePair<FolderPane>;
