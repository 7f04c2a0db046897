/*
 * Plays an engine action against a simulated receiver, as the program would. Run asks the engine
 * for each step's command, carries it out over the link and passes the answer to AnalyzeResponse,
 * whose result decides whether the step repeats, loops, advances or ends the run. SendAndWait
 * handles resending, and RunTransfer handles files, including the passes that convert a download
 * while it grows. Output pieces go to the output folder, and the transcript gets a line for each
 * step played.
 */
#include "step_runner.h"

#include "receiver_encoder.h"

#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

// Unconsumed bytes of a growing file that wake the converting worker.
constexpr long kWorkerWakeBytes = 4096;

// Opening at the end makes tellg give the size; a file that cannot be opened counts as 0 bytes.
long FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    return file ? static_cast<long>(file.tellg()) : 0;
}

std::string Format(const char* format, int a, int b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

}  // namespace

std::string Printable(const std::string& bytes) {
    std::string text = "\"";
    for (unsigned char c : bytes) {
        if (c == '\r') text += "\\r";
        else if (c == '\n') text += "\\n";
        else if (c == '"' || c == '\\') text += std::string("\\") + static_cast<char>(c);
        else if (c < 32 || c > 126) text += Format("\\x%02X", c);
        else text += static_cast<char>(c);
    }
    return text + "\"";
}

std::string HexBytes(const std::string& bytes) {
    std::string text;
    for (unsigned char c : bytes) text += Format(text.empty() ? "%02X" : " %02X", c);
    return text;
}

bool WriteOutputPiece(const std::string& directory, const OutputDescriptor& piece) {
    // The name may fill its whole array without a terminating zero, so strnlen bounds the read.
    std::string path = directory + std::string(piece.name, strnlen(piece.name, sizeof piece.name));
    std::ios::openmode mode = std::ios::binary | std::ios::out;
    if (piece.openMode == kOpenAppend) mode |= std::ios::app;
    else if (piece.openMode == kOpenRewind) mode |= std::ios::in;  // keeps the rest of the file
    else mode |= std::ios::trunc;
    std::fstream file(path, mode);
    // Opening with `in` fails when the file does not exist yet, so the second open, without it,
    // creates the file.
    if (!file && piece.openMode == kOpenRewind) file.open(path, std::ios::binary | std::ios::out);
    if (!file) return false;
    file.seekp(0, piece.openMode == kOpenAppend ? std::ios::end : std::ios::beg);
    file.write(piece.data, piece.length);
    return static_cast<bool>(file);
}

std::string StepRunner::TranscriptText() const {
    std::string text;
    for (const std::string& line : transcript_) text += line + "\n";
    return text;
}

// A positive cmdLen marks raw bytes, which go out unchanged and may contain zeros. Text that does
// not begin with "$" is also left alone; a sentence gets a fresh checksum.
std::string StepRunner::Wire(const char* cmd, int cmdLen) const {
    if (cmdLen > 0) return std::string(cmd, static_cast<std::size_t>(cmdLen));
    std::string text = cmd;
    if (text.empty() || text[0] != '$') return text;
    // The program drops the line end and any checksum and adds its own.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
    // This works only once the CR LF is gone, because the "*" is looked for exactly three
    // characters from the end.
    if (text.size() >= 3 && text[text.size() - 3] == '*') text.resize(text.size() - 3);
    return Sentence(text.substr(1));
}

// Sends up to twice, and each of the first two NAKs gives its send back, so there are at most four
// exchanges. Silence or a missing prefix uses up a send. Silent is therefore also the result when
// answers came but none had the prefix.
StepRunner::Wait StepRunner::SendAndWait(const std::string& wire, const char* prefix, int mode,
                                         std::string& answer, std::string& note) {
    int sendsLeft = 2;
    int naks = 0;
    while (sendsLeft > 0) {
        --sendsLeft;
        LinkAnswer reply = link_.Exchange(wire, mode);
        if (!reply.arrived) {
            note += " silence";
            continue;
        }
        answer = reply.bytes;
        // A byte-count answer is judged by its length alone; NAK and prefix are looked for only in
        // line answers.
        if (mode >= 0) {
            if (static_cast<int>(answer.size()) != mode) {
                note += Format(" %d bytes, not %d", static_cast<int>(answer.size()), mode);
                return Wait::WrongLength;
            }
            return Wait::Arrived;
        }
        if (answer.find("$PBVNR,NAK") != std::string::npos && naks < 2) {
            ++naks;
            ++sendsLeft;
            note += " NAK";
            continue;
        }
        if (prefix[0] != '\0' && answer.find(prefix) == std::string::npos) {
            note += " no prefix " + Printable(prefix);
            continue;
        }
        return Wait::Arrived;
    }
    return Wait::Silent;
}

void StepRunner::WritePiece(const OutputDescriptor& piece, std::string& line) {
    line += " piece " + std::string(piece.name, strnlen(piece.name, sizeof piece.name)) +
            Format(" mode %d %d bytes", piece.openMode, piece.length);
    if (!WriteOutputPiece(outputDir_, piece)) line += " NOT WRITTEN";
}

// Returns 0 when the run may go on; any other value ends it. Except for a download, it only
// receives the file and leaves `path` for Run to analyse.
int StepRunner::RunTransfer(int action, int step, int code, const char* cmd, int size, int index,
                            std::string& path, std::string& line) {
    std::string written = link_.ReceiveFile(cmd, size, code == kStepYmodem, outputDir_);
    if (written.empty()) {
        line += " transfer failed";
        return -1;
    }
    line += " received " + Printable(written);
    // The engine gets the target path: the file for XMODEM, the folder for
    // YMODEM (the receiver names its files).
    path = code == kStepYmodem ? outputDir_ : written;
    if (action != kActionDownload) return 0;
    // The converting worker: the growing file analysed until the engine has
    // converted all of it.
    OutputDescriptor piece;
    // Cleared once, before the passes: bytesConsumed has to survive from pass to pass, as the wait
    // below compares it with the file size.
    std::memset(&piece, 0, sizeof piece);
    piece.length = -1;
    for (int pass = 1; pass <= maxWorkerPasses_; ++pass) {
        // The worker analyses once 4,096 bytes wait unconsumed, or the
        // transfer has ended.
        while (FileBytes(path) - piece.bytesConsumed < kWorkerWakeBytes && link_.ArriveMore(path)) {
        }
        int r = AnalyzeResponse(action, step, path.c_str(), static_cast<int>(path.size()), &piece, nullptr,
                                index, 0);
        line += Format(" | pass %d -> %d", pass, r);
        if (r > 11) return r;
        if (r == kAnswerSkippedRecord) ++skipped_;
        if (piece.length > 0) WritePiece(piece, line);
        if (r == 0) return 0;
    }
    line += " runaway";
    return kRunRunaway;
}

int StepRunner::Run(int action, int index, const void* hostEntry, void* out, RunOptions options) {
    int steps = 0;
    int r = GetActionStepsNumber(action, &steps, hostEntry, index, options.localMode);
    transcript_.push_back(Format("A%d steps %d", action, steps) + Format(" -> %d", r));
    if (r != 0) return r;
    maxWorkerPasses_ = options.maxSteps;
    OutputDescriptor own;
    void* target = out ? out : &own;
    // A quiet run already ends on a result of 11, other runs only from 12 up.
    const int endAbove = options.quiet ? 10 : 11;
    int firstLoopStep = -1;
    int retries = 5;
    int played = 0;
    int q = 0;
    while (q < steps) {
        // Repeats, loops and retries count as well, so a step that never advances still ends the
        // run.
        if (++played > options.maxSteps) {
            transcript_.push_back("runaway");
            return kRunRunaway;
        }
        char cmd[kCommandBufferBytes] = {0};
        char prefix[kAnswerPrefixBytes] = {0};
        int cmdLen = -1;
        // By the answer mode rule -(n+1), -2 stands for one line.
        int mode = -2;
        int code = GetCommandForAction(action, q, cmd, &cmdLen, prefix, &mode, hostEntry, index);
        std::string line = Format("A%d S%d", action, q);
        std::string answer;
        // A skipped step sends nothing but is still analysed below, with an empty answer.
        if (code == kStepSkip) {
            line += " skip";
        } else if (code == kStepBlock) {
            line += Format(" block %d", mode);
            LinkAnswer block = link_.ReceiveBlock(mode);
            if (!block.arrived) {
                transcript_.push_back(line + " silence");
                return kRunNoAnswer;
            }
            answer = block.bytes;
        } else if (code == kStepXmodem || code == kStepYmodem) {
            line += std::string(code == kStepXmodem ? " xmodem " : " ymodem ") + Printable(cmd) +
                    Format(" size %d", mode);
            std::string path;
            int t = RunTransfer(action, q, code, cmd, mode, index, path, line);
            if (t != 0) {
                transcript_.push_back(line);
                return t;
            }
            // RunTransfer has already analysed the download, so the common analysis below is
            // passed over.
            if (action == kActionDownload) {
                transcript_.push_back(line);
                ++q;
                continue;
            }
            answer = path;
        } else if (code == kStepSend) {
            std::string wire = Wire(cmd, cmdLen);
            line += " send " + Printable(wire);
            if (mode == 0) {
                link_.SendOnly(wire);
                transcript_.push_back(line + " (send only)");
                ++q;
                continue;
            }
            line += Format(" mode %d", mode);
            if (prefix[0] != '\0') line += " prefix " + Printable(prefix);
            std::string note;
            Wait wait = SendAndWait(wire, prefix, mode, answer, note);
            line += note;
            if (wait == Wait::Silent) {
                transcript_.push_back(line + " no answer");
                return kRunNoAnswer;
            }
            bool inLoop = firstLoopStep >= 0;
            // A wrong length restarts at the loop's first step, or at step 0 in a quiet run
            // outside a loop. In other runs outside a loop the answer goes on to the engine as it
            // is.
            if (wait == Wait::WrongLength && (inLoop || options.quiet)) {
                if (retries <= 0) {
                    transcript_.push_back(line + " retries exhausted");
                    return kRunNoAnswer;
                }
                --retries;
                transcript_.push_back(line + " retry");
                q = inLoop ? firstLoopStep : 0;
                continue;
            }
            // An answer that gets this far restores all five retries.
            retries = 5;
            line += " answer " + Printable(answer);
        } else {
            transcript_.push_back(line + Format(" code %d", code));
            return code;
        }

        // A fresh descriptor with length -1 keeps a piece from an earlier step from being written
        // again. With a caller's `out`, nothing is cleared or written here.
        if (!out) {
            std::memset(&own, 0, sizeof own);
            own.length = -1;
        }
        r = AnalyzeResponse(action, q, answer.data(), static_cast<int>(answer.size()), target, hostEntry,
                            index, options.localMode);
        line += Format(" -> %d", r);
        if (r > endAbove) {
            transcript_.push_back(line);
            return r;
        }
        // The skipped record is counted and then treated as a repeat, so this has to come before
        // the repeat test below.
        if (r == kAnswerSkippedRecord && !options.quiet) {
            ++skipped_;
            r = kAnswerRepeat;
        }
        if (!out && own.length > 0) WritePiece(own, line);
        transcript_.push_back(line);
        if (r == kAnswerRepeat) continue;
        // The first step to answer "loop" fixes where the loop begins, and only the last step
        // jumps back. With five steps and step 2 first to answer so, the run plays 2, 3, 4 and
        // returns to 2 for as long as step 4 answers "loop".
        if (r == kAnswerLoop) {
            if (firstLoopStep < 0) firstLoopStep = q;
            if (q == steps - 1) {
                q = firstLoopStep;
                continue;
            }
        }
        ++q;
    }
    // This is the result of the last analysis made in this loop; send-only and download steps
    // leave it unchanged.
    return r;
}
