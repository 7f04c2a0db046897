#pragma once
// A program started as a person starts it, in a scratch folder holding the
// program and its library.
#include <windows.h>

#include <string>

class ProgramProcess {
public:
    ProgramProcess() = default;
    // Ends a program still running and frees the handles.
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // Copies `program` and `library` into `dir` (ending in a separator) and
    // starts the program there, with `arguments` after its name on the
    // command line; false when it did not start. A program started before
    // by this object is let go first (ended when still running).
    bool Start(const std::string& dir, const char* program, const char* library, const std::string& arguments = "");
    // Waits up to `timeoutMs` for the end: the exit code, or -1 when the
    // program had to be ended.
    int WaitForExit(DWORD timeoutMs = 15000);
    DWORD Id() const { return process_.dwProcessId; }

private:
    void Release();

    PROCESS_INFORMATION process_ = {};
};
