// The directory picker: title, start directory, trailing backslash, nothing
// written into the directory, cancel.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "folder_picker.h"
#include "test_files.h"
#include "window_driver.h"

namespace {
bool IsEmptyDirectory(const std::string& dir) {
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((dir + "*").c_str(), &data);
    int entries = 0;
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (std::string(data.cFileName) != "." && std::string(data.cFileName) != "..") ++entries;
        } while (FindNextFileA(find, &data));
        FindClose(find);
    }
    return entries == 0;
}
}  // namespace

TEST(FolderPicker, AcceptsTheStartDirectoryWithATrailingBackslashAndWritesNothing) {
    ScratchDir dir;
    std::string start = dir.Dir();
    CSpecialFileDialog picker(nullptr, "Set input directory", start.c_str());
    INT_PTR result = RunModalWithDriver([&] { return picker.DoModal(); },
                                        [&] {
                                            HWND window = WaitForWindow("Set input directory");
                                            ASSERT_NE(window, nullptr);
                                            Sleep(300);
                                            PostClick(window, IDOK);
                                        });
    ASSERT_EQ(result, IDOK);
    EXPECT_STRCASEEQ(std::string(picker.GetDirectory()).c_str(), start.c_str());
    EXPECT_EQ(std::string(picker.GetDirectory()).back(), '\\');
    EXPECT_TRUE(IsEmptyDirectory(start));
}

TEST(FolderPicker, CancelChangesNothing) {
    ScratchDir dir;
    CSpecialFileDialog picker(nullptr, "Set Output directory", dir.Dir().c_str());
    INT_PTR result = RunModalWithDriver([&] { return picker.DoModal(); },
                                        [&] {
                                            HWND window = WaitForWindow("Set Output directory");
                                            ASSERT_NE(window, nullptr);
                                            PostClick(window, IDCANCEL);
                                        });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(picker.GetDirectory().IsEmpty());
}
