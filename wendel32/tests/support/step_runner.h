#pragma once
// Plays the download program's step loop through the engine's exports: the
// step count, then per step the command; sends it over a ReceiverLink as
// the program would (sentences with a fresh checksum, re-sends on silence,
// NAK and a missing prefix); analysis with length 0 after a skipped step;
// blocks for code 4; files for codes 5 and 6 (a download's file analysed
// again and again as the converting worker does); results 1 (loop), 2 and 8
// (repeat), and output pieces written into the output directory by their
// open mode. Every step leaves one transcript line.
#include "receiver_link.h"
#include "wendel32.h"

#include <string>
#include <vector>

// What the program returns when no valid answer came (its message 1008).
constexpr int kRunNoAnswer = 1008;
// The runner's own stop for a loop that never ends.
constexpr int kRunRunaway = -2;

struct RunOptions {
    // The quiet driver: ends on codes above 10 and does not count code 8.
    bool quiet = true;
    int localMode = 0;
    // Steps played before the run counts as a runaway.
    int maxSteps = 100000;
};

class StepRunner {
public:
    StepRunner(ReceiverLink& link, std::string outputDir) : link_(link), outputDir_(std::move(outputDir)) {}

    // Runs one action. `out` is the analysis output argument (a count, a
    // FileEntry, ...); without one the runner's own OutputDescriptor is used
    // and its pieces are written. Returns the last answer code, an error
    // code, kRunNoAnswer or kRunRunaway.
    int Run(int action, int index = 0, const void* hostEntry = nullptr, void* out = nullptr,
            RunOptions options = RunOptions());

    const std::vector<std::string>& Transcript() const { return transcript_; }
    std::string TranscriptText() const;
    int SkippedRecords() const { return skipped_; }

private:
    enum class Wait { Arrived, Silent, WrongLength };
    std::string Wire(const char* cmd, int cmdLen) const;
    // Sends and waits as the program does: two sends, two more after NAK
    // answers; an answer without the prefix counts as none.
    Wait SendAndWait(const std::string& wire, const char* prefix, int mode, std::string& answer,
                     std::string& note);
    // Codes 5 and 6; `path` gets what the engine is handed.
    int RunTransfer(int action, int step, int code, const char* cmd, int size, int index,
                    std::string& path, std::string& line);
    void WritePiece(const OutputDescriptor& piece, std::string& line);

    ReceiverLink& link_;
    std::string outputDir_;
    std::vector<std::string> transcript_;
    int skipped_ = 0;
    int maxWorkerPasses_ = 100000;
};

// Writes one output piece to `directory` + its name: open mode 0 creates or
// truncates, 1 appends, 2 writes over the beginning of the existing file.
// Returns false when the file cannot be written.
bool WriteOutputPiece(const std::string& directory, const OutputDescriptor& piece);

// A byte string as one printable transcript field (controls as \r, \n, \xHH).
std::string Printable(const std::string& bytes);
// A byte string as hexadecimal bytes apart ("04 00 10").
std::string HexBytes(const std::string& bytes);
