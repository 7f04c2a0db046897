// The directory picker: the system's save dialog opened on the start
// directory with its file-name box hidden; accepting returns the directory
// with a trailing backslash and leaves no probe file; cancel changes nothing.
#include <gtest/gtest.h>

#include <windows.h>

#include <commdlg.h>

#include <string>

#include "file_choosers.h"
#include "folder_picker.h"
#include "modal_driver.h"
#include "test_files.h"
#include "window_driver.h"

namespace {
// Ids of the caption controls in the system's dialog, looked up as children of the dialog window
// itself.
constexpr int kFileNameCaption = 1090;
constexpr int kFileTypeCaption = 1089;
constexpr int kFolderCaption = 1091;

// The picker's words for what it does, in place of the save dialog's.
void ExpectFolderWords(HWND window) {
    // TextOf gives the raw text, so the ampersand that marks the access key is part of the
    // comparison.
    EXPECT_EQ(TextOf(GetDlgItem(window, kFolderCaption)), "Fo&lder:");
    EXPECT_EQ(TextOf(GetDlgItem(window, IDOK)), "&Select");
}

// `dir` must end with a backslash, since the pattern is made by adding "*" to it. It must also
// exist: a failed search leaves the count at 0 as well.
bool IsEmptyDirectory(const std::string& dir) {
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((dir + "*").c_str(), &data);
    int entries = 0;
    if (find != INVALID_HANDLE_VALUE) {
        do {
            // FindFirstFileA has already delivered an entry, hence the do loop. The directory's
            // links to itself and its parent are not counted.
            if (std::string(data.cFileName) != "." && std::string(data.cFileName) != "..") ++entries;
        } while (FindNextFileA(find, &data));
        FindClose(find);
    }
    return entries == 0;
}

// The folder the system dialog shows.
std::string ShownFolder(HWND dialog) {
    char folder[MAX_PATH] = {};
    SendMessageA(dialog, CDM_GETFOLDERPATH, sizeof folder, reinterpret_cast<LPARAM>(folder));
    std::string text = folder;
    // Brings the path to the form ScratchDir uses, with a closing backslash; a drive root already
    // has one.
    if (!text.empty() && text.back() != '\\') text += '\\';
    return text;
}
}  // namespace

TEST(FolderPicker, OpensOnTheStartDirectoryAndReturnsItWithoutLeavingAFile) {
    ScratchDir dir;
    const std::string start = dir.Dir();
    FileChoosers system;
    std::string chosen;
    // Starts as the opposite of the expected answer, so the result can only come from the call.
    bool accepted = false;
    RunModalWithDriver(
        [&] {
            // Blocks until the second function has ended the dialog. The answer travels in
            // `accepted`, and the returned 0 merely satisfies the driver.
            accepted = system.ChooseDirectory(nullptr, "Set input directory", "RINEX - FILES (*.??o)|*.??o||",
                                              start, &chosen);
            return INT_PTR{0};
        },
        [&] {
            HWND window = WaitForWindow("Set input directory", 15000);
            ASSERT_NE(window, nullptr);
            // The window can be up before it has settled on its folder, so the folder is waited
            // for. Case is ignored, as in Windows paths.
            EXPECT_TRUE(WaitUntil([&] { return lstrcmpiA(ShownFolder(window).c_str(), start.c_str()) == 0; }))
                << ShownFolder(window);
            // Checked before visibility: IsWindowVisible also answers FALSE for a null handle, so
            // a box that was not found would pass as hidden.
            ASSERT_NE(FolderPickerFileNameBox(window), nullptr);
            EXPECT_FALSE(IsWindowVisible(FolderPickerFileNameBox(window)));
            EXPECT_EQ(TextOf(GetDlgItem(window, kFileNameCaption)), "");
            EXPECT_EQ(TextOf(GetDlgItem(window, kFileTypeCaption)), "Files of &Type");
            ExpectFolderWords(window);
            SaveScreenshot(window, "folder_picker");
            // Nothing was typed or selected, so Select takes the folder being shown.
            PostClick(window, IDOK);
        });
    ASSERT_TRUE(accepted);
    EXPECT_STRCASEEQ(chosen.c_str(), start.c_str());
    EXPECT_EQ(chosen.back(), '\\');
    EXPECT_TRUE(IsEmptyDirectory(start));
}

// Records the name the accept step wrote into the hidden file-name box.
class RecordingPicker : public CSpecialFileDialog {
public:
    // FALSE makes it a save dialog, opened with the same file name and flags as the picker's.
    RecordingPicker()
        : CSpecialFileDialog(FALSE, nullptr, kFolderPickerFileName, kFolderPickerFlags, "", nullptr) {}
    std::string probeName;

protected:
    BOOL OnFileNameOK() override {
        // The base class goes first because it writes the probe's name into the box; reading
        // earlier would give the name the dialog opened with.
        const BOOL result = CSpecialFileDialog::OnFileNameOK();
        // The object's window is a child placed inside the system's dialog, so the name box is
        // looked for in its parent.
        probeName = TextOf(FolderPickerFileNameBox(GetParent(m_hWnd)));
        return result;
    }
};

TEST(FolderPicker, AcceptingProbesTheDirectoryWithATemporaryFile) {
    ScratchDir dir;
    const std::string start = dir.Dir();
    RecordingPicker picker;
    picker.m_ofn.lpstrTitle = "Probe test";
    // The structure keeps only the pointer, so `start` has to live until DoModal returns.
    picker.m_ofn.lpstrInitialDir = start.c_str();
    INT_PTR result = RunModalWithDriver([&] { return picker.DoModal(); },
                                        [&] {
                                            HWND window = WaitForWindow("Probe test", 15000);
                                            ASSERT_NE(window, nullptr);
                                            PostClick(window, IDOK);
                                        });
    ASSERT_EQ(result, IDOK);
    // rfind at position 0 tests for a prefix. The fallback name begins with the same three
    // characters, so the next check is needed to show that a temporary file was really made.
    EXPECT_EQ(picker.probeName.rfind("~~~", 0), 0u) << picker.probeName;
    EXPECT_NE(picker.probeName, "~~~~$$$$.~~$");
    EXPECT_TRUE(IsEmptyDirectory(start));
}

TEST(FolderPicker, CancelChangesNothing) {
    ScratchDir dir;
    FileChoosers system;
    // Both variables start with values that a cancel must leave behind or overturn: the text has
    // to stay, and `accepted` has to become false.
    std::string chosen = "unchanged";
    bool accepted = true;
    RunModalWithDriver(
        [&] {
            accepted = system.ChooseDirectory(nullptr, "Set Output directory", "", dir.Dir(), &chosen);
            return INT_PTR{0};
        },
        [&] {
            HWND window = WaitForWindow("Set Output directory", 15000);
            ASSERT_NE(window, nullptr);
            PostClick(window, IDCANCEL);
        });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(chosen, "unchanged");
}

TEST(FolderPicker, ProbeNamesATemporaryFileItDeletedOrTheFallbackName) {
    ScratchDir dir;
    // Calls the probe without a dialog. The name comes back although the file is already deleted.
    const std::string name = ProbeDirectoryForNewFiles(dir.Dir());
    EXPECT_EQ(name.rfind("~~~", 0), 0u) << name;
    EXPECT_TRUE(IsEmptyDirectory(dir.Dir()));
    // A directory that takes no new file (here: one that is not there).
    EXPECT_EQ(ProbeDirectoryForNewFiles(dir.Dir() + "missing\\"), "~~~~$$$$.~~$");
}

// Browsing into a folder keeps the picker's words: the system dialog names
// its controls again on a folder change.
TEST(FolderPicker, BrowsingKeepsTheWordsOfAFolderChoice) {
    ScratchDir dir;
    CreateDirectoryA(dir.Path("SUB").c_str(), nullptr);
    FileChoosers system;
    std::string chosen;
    bool accepted = false;
    RunModalWithDriver(
        [&] {
            accepted = system.ChooseDirectory(nullptr, "Browse test", "", dir.Dir(), &chosen);
            return INT_PTR{0};
        },
        [&] {
            HWND window = WaitForWindow("Browse test", 15000);
            ASSERT_NE(window, nullptr);
            // Typing before the start folder is shown could be overtaken by the dialog's own
            // setup.
            ASSERT_TRUE(WaitUntil([&] { return lstrcmpiA(ShownFolder(window).c_str(), dir.Dir().c_str()) == 0; }));
            // A folder name in the (hidden) name box and Select: the dialog goes into it.
            SetWindowTextA(FolderPickerFileNameBox(window), "SUB");
            PostClick(window, IDOK);
            // The first Select moves into SUB and leaves the dialog open; waiting for the new
            // folder makes sure the captions are read after the change.
            EXPECT_TRUE(WaitUntil([&] { return lstrcmpiA(ShownFolder(window).c_str(), dir.Path("SUB\\").c_str()) == 0; }))
                << ShownFolder(window);
            ExpectFolderWords(window);
            // The picker's own file name goes back into the box, so the second Select accepts the
            // folder now shown and does not look for another one to enter.
            SetWindowTextA(FolderPickerFileNameBox(window), kFolderPickerFileName);
            PostClick(window, IDOK);
        });
    ASSERT_TRUE(accepted);
    EXPECT_STRCASEEQ(chosen.c_str(), dir.Path("SUB\\").c_str());
}
