#pragma once
// The common file-open and file-save dialogs behind a seam: programs run
// TOpenSaveDialog; a test installs a runner that answers in place of the
// dialog.
#include <windows.h>

#include <functional>
#include <string>

namespace owl {

class TOpenSaveDialog {
public:
    struct TData {
        DWORD flags = 0;
        // Filter pairs separated by '|' ("Text (*.txt)|*.txt|").
        std::string filter;
        std::string initialDir;
        std::string defaultExt;
        std::string title;     // the dialog's caption; empty: the system's
        std::string fileName;  // in: proposed name; out: the chosen path
    };
    enum Kind { Open, Save };
    // IDOK with data.fileName set to the chosen path, else IDCANCEL.
    static int Execute(HWND parent, TData& data, Kind kind);

    using Runner = std::function<int(HWND parent, TData& data, Kind kind)>;
    // Replaces the system dialog (empty: the system dialog again).
    static void SetRunner(Runner runner);
};

}  // namespace owl
