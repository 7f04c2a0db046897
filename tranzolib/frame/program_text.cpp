/*
 * Reads version strings from the file of whichever module is current, so the answer depends on the
 * module context in force at the call. Both functions write `out` only on success.
 */
#include "program_text.h"

#include <windows.h>

#include "afx_app.h"
#include "product_version.h"

namespace {
// Up to 1,024 characters of the current context's module path.
bool CurrentModulePath(std::string& path) {
    char buffer[1024 + 1] = {};
    DWORD length = GetModuleFileNameA(AfxGetInstanceHandle(), buffer, 1024);
    // A length equal to the size passed means the path was cut short, so it counts as a failure.
    if (length == 0 || length >= 1024) return false;
    path.assign(buffer, length);
    return true;
}
}  // namespace

int GetProgramText(std::string& out) {
    std::string path;
    if (!CurrentModulePath(path)) return 0;
    wincore::ProductVersion version(path.c_str());
    const char* name = nullptr;
    if (!version.GetValue("OriginalFileName", &name)) return 0;
    std::string text = name;
    const char* product = nullptr;
    // ProductVersion is optional here: "PROG.EXE" with "3.1" gives "PROG.EXE V3.1", without it
    // just "PROG.EXE".
    if (version.GetValue("ProductVersion", &product)) {
        text += " V";
        text += product;
    }
    out = text;
    return 1;
}

int GetCurrentModuleProductVersion(std::string& out) {
    std::string path;
    if (!CurrentModulePath(path)) return 0;
    wincore::ProductVersion version(path.c_str());
    const char* product = nullptr;
    if (!version.GetValue("ProductVersion", &product)) return 0;
    out = product;
    return 1;
}
