#pragma once
// The pages' file and directory choosers behind one seam: the program uses
// the system's open and save dialogs and the folder picker; a test installs
// a scripted chooser for its lifetime (ScopedFileChoosers).
#include <string>

#include "afx_wnd.h"

// One file dialog as a page asks for it.
struct FileChoiceRequest {
    bool open = true;        // open dialog, else save dialog
    std::string filter;      // "text|pattern|...||" as the class library takes it
    std::string title;
    std::string initialDir;  // "" = the system's choice
    DWORD flags = 0;         // OFN_* flags
};

class FileChoosers {
public:
    virtual ~FileChoosers() = default;
    // True with `*path` set when the user chose a file.
    virtual bool ChooseFile(CWnd* parent, const FileChoiceRequest& request, std::string* path);
    // True with `*directory` (ending in a backslash) when the user chose one.
    // `filter` ("text|pattern|...||") lists the files the picker shows.
    virtual bool ChooseDirectory(CWnd* parent, const std::string& title, const std::string& filter,
                                 const std::string& initialDir, std::string* directory);
};

// The choosers in use: the installed one, else the system's.
FileChoosers& CurrentFileChoosers();

// Installs `choosers` while it lives (tests).
class ScopedFileChoosers {
public:
    explicit ScopedFileChoosers(FileChoosers& choosers);
    ~ScopedFileChoosers();
    ScopedFileChoosers(const ScopedFileChoosers&) = delete;
    ScopedFileChoosers& operator=(const ScopedFileChoosers&) = delete;

private:
    FileChoosers* previous_;
};
