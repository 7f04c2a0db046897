// A test-only stand-in for the handheld receivers' outside library: the six
// exports with our own simple behaviour, so the handheld-format pages and
// runs can be driven. It is never shipped.
//
// A handheld file it accepts is a text whose first line is "TERRAK"; the
// following lines script the conversion from it. BravontToTerrakFiles plays
// the script in the environment variable TERRAK_FAKE_SCRIPT. Script lines:
//   progress P     writes P (0..100) into the caller's progress
//   delay MS       sleeps MS milliseconds (the abort flag is tested every 5 ms)
//   wait_abort     waits until the caller sets the abort flag (at most 10 s)
//   result CODE    the result when the script ends (default 0)
// A set abort flag ends the conversion with kAborted. On success the
// converter writes each output it was given a name for: a raw file names
// the handheld file it came from; a handheld file starts with "TERRAK".
//
// Every converter call appends one line to the file named by the
// environment variable TERRAK_FAKE_JOURNAL (when set):
//   "ToRaw <handheld>|<B-File>|<E-File>|<overwrite mode>"
//   "FromRaw <B-File>|<E-File>|<handheld>|<overwrite mode>|<B exists><E exists>"
// With TERRAK_FAKE_MARKER set, loading the library creates that file.
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {
constexpr int kAborted = 17;
constexpr int kCannotWrite = 23;
constexpr DWORD kAbortWaitLimitMs = 10000;
constexpr DWORD kAbortTestMs = 5;

std::string Environment(const char* name) {
    char value[1024] = {};
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? std::string(value) : std::string();
}

bool Exists(const char* path) { return path && *path && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

void Journal(const std::string& line) {
    const std::string path = Environment("TERRAK_FAKE_JOURNAL");
    if (path.empty()) return;
    std::ofstream(path, std::ios::app) << line << "\n";
}

void CopyOut(char* buffer, int size, const std::string& text) {
    if (!buffer || size <= 0) return;
    const size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
}

bool Aborted(const int* abortFlag) { return abortFlag && __atomic_load_n(abortFlag, __ATOMIC_SEQ_CST) != 0; }

bool Pause(const int* abortFlag, DWORD ms) {
    for (DWORD waited = 0; waited < ms; waited += kAbortTestMs) {
        if (Aborted(abortFlag)) return false;
        Sleep(kAbortTestMs);
    }
    return !Aborted(abortFlag);
}

// Plays `script`; 0 or the script's result, kAborted once abort is set.
int Play(const std::string& script, const int* abortFlag, int* progress) {
    std::istringstream lines(script);
    std::string line;
    int result = 0;
    while (std::getline(lines, line)) {
        if (Aborted(abortFlag)) return kAborted;
        std::istringstream words(line);
        std::string command;
        long value = 0;
        words >> command >> value;
        if (command == "progress" && progress) __atomic_store_n(progress, static_cast<int>(value), __ATOMIC_SEQ_CST);
        else if (command == "delay" && !Pause(abortFlag, static_cast<DWORD>(value))) return kAborted;
        else if (command == "wait_abort") {
            Pause(abortFlag, kAbortWaitLimitMs);
            return kAborted;
        } else if (command == "result") result = static_cast<int>(value);
    }
    return Aborted(abortFlag) ? kAborted : result;
}

std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteFile(const char* path, const std::string& text) {
    if (!path || !*path) return true;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

const char* Text(const char* name) { return name ? name : ""; }
}  // namespace

extern "C" {

int TerrakToBravontFiles(const char* handheldFile, const char* bFile, const char* eFile, int* abortFlag,
                         int* progress, int overwriteMode) {
    Journal(std::string("ToRaw ") + Text(handheldFile) + "|" + Text(bFile) + "|" + Text(eFile) + "|" +
            std::to_string(overwriteMode));
    std::string script = ReadFile(handheldFile);
    script.erase(0, script.find('\n') == std::string::npos ? script.size() : script.find('\n') + 1);
    const int result = Play(script, abortFlag, progress);
    if (result != 0) return result;
    const std::string content = std::string("raw file from ") + Text(handheldFile) + "\n";
    return WriteFile(bFile, content) && WriteFile(eFile, content) ? 0 : kCannotWrite;
}

int BravontToTerrakFiles(const char* bFile, const char* eFile, const char* handheldFile, int* abortFlag,
                         int* progress, int overwriteMode) {
    Journal(std::string("FromRaw ") + Text(bFile) + "|" + Text(eFile) + "|" + Text(handheldFile) + "|" +
            std::to_string(overwriteMode) + "|" + (Exists(bFile) ? "1" : "0") + (Exists(eFile) ? "1" : "0"));
    const int result = Play(Environment("TERRAK_FAKE_SCRIPT"), abortFlag, progress);
    if (result != 0) return result;
    return WriteFile(handheldFile, "TERRAK\n") ? 0 : kCannotWrite;
}

int GetMessageError(int result, char* buffer, int size) {
    CopyOut(buffer, size, result == 0 ? std::string() : "Terrak error " + std::to_string(result));
    return 0;
}

int CheckTerrakfile(const char* path) {
    std::ifstream in(Text(path), std::ios::binary);
    if (!in) return 1;
    std::string first;
    std::getline(in, first);
    if (!first.empty() && first.back() == '\r') first.pop_back();
    return first == "TERRAK" ? 0 : 2;
}

// The RINEX name of handheld file "NAME.car": the first four characters of
// its name in upper case, then "0010.01O".
int GetTemplateForRinexFiles(const char* path, char* buffer, int size) {
    std::string name = Text(path);
    const size_t slash = name.find_last_of("\\/:");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    name = name.substr(0, std::min(name.find('.'), static_cast<size_t>(4)));
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    CopyOut(buffer, size, name + "0010.01O");
    return 0;
}

int GetTemplateForBravontFiles(unsigned, unsigned, unsigned) { return 0; }

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        const std::string marker = Environment("TERRAK_FAKE_MARKER");
        if (!marker.empty()) std::ofstream(marker) << "loaded\n";
    }
    return TRUE;
}

}  // extern "C"
