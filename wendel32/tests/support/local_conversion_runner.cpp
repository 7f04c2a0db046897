/*
 * Runs a local download by calling AnalyzeResponse for each step without any link answer and
 * acting on the result: write a piece, copy a file, repeat or loop. Every analysis leaves a line
 * in the transcript.
 */
#include "local_conversion_runner.h"

#include "step_runner.h"
#include "test_files.h"
#include "wendel32.h"

#include <cstring>

LocalConversion RunLocalConversion(int index, const std::string& outputDir, int maxCalls) {
    LocalConversion run;
    run.result = GetActionStepsNumber(kActionDownload, &run.steps, nullptr, index, 1);
    if (run.result != 0) return run;
    int marker = -1;
    for (int step = 0, calls = 0; step < run.steps; ++step) {
        // Counts repeats and loops too, since neither need ever bring the step to its end.
        if (++calls > maxCalls) {
            run.result = kRunRunaway;
            return run;
        }
        OutputDescriptor piece;
        std::memset(&piece, 0, sizeof piece);
        // Lets the test further down tell a piece the engine filled in from an untouched one.
        piece.length = -1;
        int rc = AnalyzeResponse(kActionDownload, step, nullptr, 0, &piece, nullptr, index, 1);
        std::string line = "S" + std::to_string(step) + " -> " + std::to_string(rc);
        run.result = rc;
        if (rc > 11) {
            run.transcript.push_back(line);
            return run;
        }
        // Happens after run.result was set, so the result and the transcript keep the original
        // code.
        if (rc == kAnswerSkippedRecord) {
            ++run.skippedRecords;
            rc = kAnswerRepeat;
        }
        if (rc == kAnswerCopyLocal) {
            std::string name(piece.name);
            // The names are simply joined, so outputDir must end with a separator.
            WriteBytes(outputDir + name, ReadBytes(name));
            run.copied.push_back(name);
            line += " copy " + name;
        } else if (piece.length > 0) {
            WriteOutputPiece(outputDir, piece);
            line += " " + std::string(piece.name, strnlen(piece.name, 13)) + " mode " + std::to_string(piece.openMode);
        }
        run.transcript.push_back(line);
        // Cancels the loop's own ++step.
        if (rc == kAnswerRepeat) --step;
        if (rc == kAnswerLoop) {
            if (marker < 0) marker = step;
            // With four steps where 2 and 3 both ask to loop, step 3 sets step to 1 and the
            // increment brings it back to 2.
            if (step == run.steps - 1) step = marker - 1;
        }
    }
    return run;
}
