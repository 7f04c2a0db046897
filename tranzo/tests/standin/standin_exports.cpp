// The exports of the test-only stand-in TRANZOLIB.dll: the real library's
// names and call shapes (its .def plus the two control exports), with jobs
// that play a script instead of converting.
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <mutex>
#include <sstream>

#include "path_utils.h"
#include "standin_control.h"
#include "standin_job.h"
#include "tranzolib.h"

namespace {
// Shared by all the exports. The program may create jobs and write journal lines on a conversion
// thread while the test's thread reads them, so each access to a field holds the lock.
struct StandInState {
    std::mutex lock;
    std::vector<std::vector<std::string>> jobScripts;  // one per job, the last repeats
    std::map<std::string, int> checkResults;          // upper-case file name -> code
    std::string journal;
    int jobsCreated = 0;
};

// Built on the first call, which C++ guards against two threads arriving at once.
StandInState& State() {
    static StandInState state;
    return state;
}

// Script names and checked paths both pass through here, so directory and case play no part:
// "C:\IN\bsitea98.123" is looked up as "BSITEA98.123". A null path gives the name of an empty
// text.
std::string UpperFileName(const char* path) {
    std::string name = PathFileName(path ? path : "");
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// A scripted result for the file's name, else 0 for an existing file and
// `cannotOpen` for any other.
int CheckResult(const char* path, int cannotOpen) {
    {
        // A scripted code wins whether or not the file exists. The inner block frees the lock
        // before the file system is asked.
        StandInState& state = State();
        std::lock_guard<std::mutex> hold(state.lock);
        auto found = state.checkResults.find(UpperFileName(path));
        if (found != state.checkResults.end()) return found->second;
    }
    return (path && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES) ? 0 : cannotOpen;
}

// Characters beyond ASCII become '?', which no Windows file name can hold, so such a path counts
// as missing unless a script names it. Null gives an empty text.
std::string Narrow(const wchar_t* text) {
    std::string result;
    for (; text && *text; ++text) result += static_cast<char>(*text < 0x80 ? *text : '?');
    return result;
}
}  // namespace

// Takes the lock itself, and std::mutex is not recursive: calling this while holding the state's
// lock would hang.
void JournalLine(const std::string& line) {
    StandInState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    state.journal += line + "\n";
}

extern "C" void StandInSetScript(const char* script) {
    StandInState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    // One empty job script is there from the start, so back() below is valid and a null or empty
    // script still gives jobs something to play.
    state.jobScripts.assign(1, {});
    state.checkResults.clear();
    state.journal.clear();
    state.jobsCreated = 0;
    std::istringstream lines(script ? script : "");
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "---") {
            // A "---" at the very end leaves an empty last script, which later jobs then repeat.
            state.jobScripts.emplace_back();
        } else if (command == "check") {
            std::string name;
            int code = 0;
            words >> name >> code;
            // The name ends at the first blank, a later line for the same name replaces the
            // earlier one, and a line without a code stores 0.
            state.checkResults[UpperFileName(name.c_str())] = code;
        } else if (!command.empty()) {
            // The whole line is kept, not its words, so that the blanks inside a message text
            // survive.
            state.jobScripts.back().push_back(line);
        }
    }
}

extern "C" int StandInGetJournal(char* buffer, int n) {
    StandInState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    if (buffer && n > 0) StrCopyN(buffer, state.journal.c_str(), n);
    // The length leaves out the terminator and does not depend on what was copied: a caller asks
    // with a null buffer first, then passes one of length + 1.
    return static_cast<int>(state.journal.size());
}

extern "C" int CheckBfileA(const char* path) { return CheckResult(path, 700); }
extern "C" int CheckEfileA(const char* path) { return CheckResult(path, 702); }
extern "C" int CheckSfileA(const char* path) { return CheckResult(path, 704); }
extern "C" int CheckIonfileA(const char* path) { return CheckResult(path, 720); }
extern "C" int CheckMetfileA(const char* path) { return CheckResult(path, 1); }
extern "C" int CheckNavfileA(const char* path) { return CheckResult(path, 710); }
extern "C" int CheckNavgfileA(const char* path) { return CheckResult(path, 712); }
extern "C" int CheckObsfileA(const char* path) { return CheckResult(path, 709); }
extern "C" int CheckCompactObsfileA(const char* path) { return CheckResult(path, 761); }
extern "C" int CheckObsFileExtA(const char* path) { return CheckResult(path, 709); }

// Pastes W and A onto the name, so the ANSI check must be declared before its line below. The
// narrowed text is a temporary that lives until the call returns.
#define STANDIN_WIDE_CHECK(name) \
    extern "C" int name##W(const wchar_t* path) { return name##A(Narrow(path).c_str()); }
STANDIN_WIDE_CHECK(CheckBfile)
STANDIN_WIDE_CHECK(CheckEfile)
STANDIN_WIDE_CHECK(CheckSfile)
STANDIN_WIDE_CHECK(CheckIonfile)
STANDIN_WIDE_CHECK(CheckMetfile)
STANDIN_WIDE_CHECK(CheckNavfile)
STANDIN_WIDE_CHECK(CheckNavgfile)
STANDIN_WIDE_CHECK(CheckObsfile)
STANDIN_WIDE_CHECK(CheckCompactObsfile)
STANDIN_WIDE_CHECK(CheckObsFileExt)
#undef STANDIN_WIDE_CHECK

// No Ion-file is ever found.
extern "C" void _GetIonFileA(const char* bFile, char* out, int n) {
    if (out && n > 0) out[0] = '\0';
}

extern "C" wchar_t* _GetIonFileW(const wchar_t* bFile, wchar_t* out, int n) {
    if (out && n > 0) out[0] = L'\0';
    return nullptr;
}

// "?" + site, session, year, ".", day of year from a RINEX short name
// "ssssdddf.yyt"; "?" alone for any other name.
extern "C" void GetTemplateForBravontA(const char* directory, const char* name, char* out, int n,
                                       char typeChar) {
    std::string file = PathFileName(name ? name : "");
    std::string result = "?";
    // The length test keeps every substr in range. "SITE1230.02O" gives "SITE" + "0" + "02" + "."
    // + "123", so "?SITE002.123": the session character is copied as it stands, not turned into a
    // letter.
    if (file.size() == 12 && file[8] == '.')
        result += file.substr(0, 4) + file.substr(7, 1) + file.substr(9, 2) + "." + file.substr(4, 3);
    if (out && n > 0) StrCopyN(out, result.c_str(), n);
}

extern "C" void GetTemplateForBravontW(const wchar_t* directory, const wchar_t* name, wchar_t* out,
                                       int n, char typeChar) {
    if (out && n > 0) out[0] = L'\0';
}

// The stand-in never reads a version block.
extern "C" int GetVersionProgA(char* out, int n) { return 0; }
extern "C" int GetVersionProgW(wchar_t* out, int n) { return 0; }

// Number and script are taken under one lock, so two threads never get the same number. The lock
// is freed before the job is built, since a journal line written while building it would wait for
// that lock forever.
extern "C" RinexBaseA* CreateRinexBaseA(void) {
    StandInState& state = State();
    std::vector<std::string> script;
    int number = 0;
    {
        std::lock_guard<std::mutex> hold(state.lock);
        number = state.jobsCreated++;
        // With two scripts, jobs 0, 1 and 2 play entries 0, 1 and 1. Before any StandInSetScript
        // the list is empty and the job gets no lines.
        if (!state.jobScripts.empty())
            script = state.jobScripts[std::min<size_t>(number, state.jobScripts.size() - 1)];
    }
    return new StandInJob(number, script);
}

extern "C" void DestroyRinexBaseA(RinexBaseA* job) { delete job; }

// Wide jobs are not played by the stand-in.
extern "C" RinexBaseW* CreateRinexBaseW(void) { return nullptr; }
// Harmless with the null that CreateRinexBaseW returns, as deleting null does nothing.
extern "C" void DestroyRinexBaseW(RinexBaseW* job) { delete job; }
