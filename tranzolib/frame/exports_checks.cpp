// File check exports: each opens the file with its reader, reports the
// reader's code and closes it again. The checks of text files run under the
// "C" locale. The W twins convert the path to the ANSI code page.
#include <string>

#include "bfile_reader.h"
#include "c_locale_scope.h"
#include "compact_parse_rinex_file.h"
#include "efile_reader.h"
#include "ionfile_reader.h"
#include "nav_met_file_checks.h"
#include "sfile_reader.h"
#include "tranzolib.h"
#include "wide_text.h"

namespace {
const char* PathOrEmpty(const char* path) { return path ? path : ""; }

// Runs `check` on the path under the "C" locale.
template <class Check>
int UnderCLocale(Check check, const char* path) {
    CLocaleScope locale;
    return check(PathOrEmpty(path));
}
}  // namespace

extern "C" int CheckBfileA(const char* path) { return BFileReader(PathOrEmpty(path)).Status(); }
extern "C" int CheckEfileA(const char* path) { return EFileReader(PathOrEmpty(path)).Status(); }
extern "C" int CheckIonfileA(const char* path) { return IonFileReader(PathOrEmpty(path)).Status(); }

extern "C" int CheckSfileA(const char* path) {
    return UnderCLocale([](const char* p) { return SFileReader(p).Status(); }, path);
}
extern "C" int CheckMetfileA(const char* path) { return UnderCLocale(MetFileStatus, path); }
extern "C" int CheckNavfileA(const char* path) { return UnderCLocale(NavFileStatus, path); }
extern "C" int CheckNavgfileA(const char* path) { return UnderCLocale(GlonassNavFileStatus, path); }
extern "C" int CheckObsfileA(const char* path) { return UnderCLocale(PlainObsFileStatus, path); }
extern "C" int CheckCompactObsfileA(const char* path) { return UnderCLocale(CompactObsFileStatus, path); }
extern "C" int CheckObsFileExtA(const char* path) { return UnderCLocale(ObsFileStatus, path); }

#define TRANZOLIB_WIDE_CHECK(name)                                    \
    extern "C" int name##W(const wchar_t* path) {                     \
        return name##A(WideToAnsi(path).c_str());                     \
    }
TRANZOLIB_WIDE_CHECK(CheckBfile)
TRANZOLIB_WIDE_CHECK(CheckEfile)
TRANZOLIB_WIDE_CHECK(CheckSfile)
TRANZOLIB_WIDE_CHECK(CheckIonfile)
TRANZOLIB_WIDE_CHECK(CheckMetfile)
TRANZOLIB_WIDE_CHECK(CheckNavfile)
TRANZOLIB_WIDE_CHECK(CheckNavgfile)
TRANZOLIB_WIDE_CHECK(CheckObsfile)
TRANZOLIB_WIDE_CHECK(CheckCompactObsfile)
TRANZOLIB_WIDE_CHECK(CheckObsFileExt)
#undef TRANZOLIB_WIDE_CHECK
