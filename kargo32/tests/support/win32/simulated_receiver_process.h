#pragma once
// The simulated-receiver program (simulated_receiver_main.cpp) for Windows
// tests under Wine: started on COM<port> of the test's Wine prefix with the
// options given, stopped at the end, its transcript read back. It is a
// native program of the native build: the Windows builds find it at
// SimulatedReceiverProgram(), which CMake fixes at configure time as the
// native build beside this one (SUITE_NATIVE_BUILD_DIR, by default
// build/native next to build/x86_64); scripts/build.sh builds all three
// builds before any test runs.
//
// Each test takes a port of its own (the links live in the one prefix all
// tests share): COM49 to COM56 are the simulated receiver's tests'.
#include <string>
#include <vector>

#include "test_files.h"

// The program's Linux path.
const char* SimulatedReceiverProgram();

class SimulatedReceiverProcess {
public:
    explicit SimulatedReceiverProcess(int port) : port_(port) {}
    // Stops a program still running.
    ~SimulatedReceiverProcess();
    SimulatedReceiverProcess(const SimulatedReceiverProcess&) = delete;
    SimulatedReceiverProcess& operator=(const SimulatedReceiverProcess&) = delete;

    int Port() const { return port_; }
    // Starts the program with `options` (receiver_options.h: "--type",
    // "12", ...) and waits until its port can be opened. False, with a test
    // failure saying why, when it did not start.
    bool Start(const std::vector<std::string>& options);
    // Asks the program to end and waits until it has.
    void Stop();
    // It has ended (told to, or leaving the line as a fault on request).
    bool Ended() const;
    // The transcript lines written so far.
    std::vector<std::string> Transcript() const;
    // The bytes of a file it has sent, as it held them (the receiver's name
    // without folder separators); empty when it sent none of that name.
    std::string HeldFile(const std::string& name) const;

private:
    bool WaitFor(const char* name, unsigned long waitMs) const;

    int port_;
    ScratchDir dir_;
    bool started_ = false;
};
