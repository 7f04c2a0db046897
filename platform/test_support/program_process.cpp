/*
 * Runs a copied program for a test and owns its process and thread handles. Start first passes
 * through Release, as does the destructor, so one object holds at most one program; WaitForExit
 * needs a successful Start before it.
 */
#include "program_process.h"

ProgramProcess::~ProgramProcess() { Release(); }

void ProgramProcess::Release() {
    if (!process_.hProcess) return;
    // A zero wait only asks whether the program has ended; a running one is terminated with exit
    // code 1.
    if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 1);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
    process_ = {};
}

bool ProgramProcess::Start(const std::string& dir, const char* program, const char* library,
                           const std::string& arguments) {
    Release();
    // With no separator find_last_of gives npos, and npos + 1 is 0, so the whole name is kept.
    const std::string programName = std::string(program).substr(std::string(program).find_last_of("\\/") + 1);
    const std::string libraryName = std::string(library).substr(std::string(library).find_last_of("\\/") + 1);
    const std::string copy = dir + programName;
    if (!CopyFileA(program, copy.c_str(), FALSE) || !CopyFileA(library, (dir + libraryName).c_str(), FALSE))
        return false;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    std::string commandLine = "\"" + copy + "\"";
    if (!arguments.empty()) commandLine += " " + arguments;
    return CreateProcessA(copy.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(),
                          &startup, &process_) != FALSE;
}

int ProgramProcess::WaitForExit(DWORD timeoutMs) {
    if (WaitForSingleObject(process_.hProcess, timeoutMs) != WAIT_OBJECT_0) {
        TerminateProcess(process_.hProcess, 1);
        return -1;
    }
    DWORD exitCode = static_cast<DWORD>(-1);
    GetExitCodeProcess(process_.hProcess, &exitCode);
    return static_cast<int>(exitCode);
}
