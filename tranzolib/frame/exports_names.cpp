// Name exports: the Ion-file that belongs to a B-File, and raw-file name
// templates for RINEX files. The W twins convert through the ANSI code page
// with an intermediate buffer of 2n + 1 bytes.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "afx_app.h"
#include "c_locale_scope.h"
#include "caller_buffers.h"
#include "gps_time.h"
#include "ion_file_search.h"
#include "main_app.h"
#include "path_utils.h"
#include "raw_name_template.h"
#include "tranzolib.h"
#include "wide_text.h"

namespace {
// At least one byte, so an empty result can always be written.
std::vector<char> AnsiBuffer(int n) { return std::vector<char>(static_cast<size_t>(n > 0 ? AnsiBufferSize(n) : 1), '\0'); }
}  // namespace

extern "C" void _GetIonFileA(const char* bFile, char* out, int n) {
    if (out && n > 0) out[0] = '\0';
    if (!bFile || !*bFile) return;
    CopyToBuffer(out, FindIonFileForBFile(bFile), n);
}

extern "C" wchar_t* _GetIonFileW(const wchar_t* bFile, wchar_t* out, int n) {
    std::vector<char> ansi = AnsiBuffer(n);
    _GetIonFileA(WideToAnsi(bFile).c_str(), ansi.data(), static_cast<int>(ansi.size()));
    return AnsiToWide(ansi.data(), out, n) ? out : nullptr;
}

extern "C" void GetTemplateForBravontA(const char* directory, const char* name, char* out, int n,
                                       char typeChar) {
    AfxManageState context(TranzolibModuleState());
    CLocaleScope locale;
    SYSTEMTIME today;
    GetLocalTime(&today);
    int dayOfYear = DayOfYear(today.wYear, today.wMonth, today.wDay);
    std::string text = RawNameTemplate(directory ? directory : "", name ? name : "", typeChar,
                                       today.wYear, dayOfYear, ReadRinexFileDate);
    CopyToBuffer(out, text, n);
}

extern "C" void GetTemplateForBravontW(const wchar_t* directory, const wchar_t* name, wchar_t* out,
                                       int n, char typeChar) {
    std::vector<char> ansi = AnsiBuffer(n);
    GetTemplateForBravontA(WideToAnsi(directory).c_str(), WideToAnsi(name).c_str(), ansi.data(),
                           static_cast<int>(ansi.size()), typeChar);
    AnsiToWide(ansi.data(), out, n);
}
