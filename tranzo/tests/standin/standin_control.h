#pragma once
// The two extra exports of the test-only stand-in TRANZOLIB.dll: tests
// script what its jobs do and read back what the program asked of them. The
// product links the real library, which has neither.
//
// A script is lines of text; each job created after StandInSetScript plays
// one job script, in creation order (the last one repeats), separated by a
// line "---". Job lines, played in order when the job starts:
//   progress P        group progress P percent (0..100)
//   total P           overall progress P percent
//   message TEXT      appends TEXT (all after "message ") to the message queue
//   delay MS          sleeps MS milliseconds (abort is tested every 5 ms)
//   wait_abort        waits until the caller sets abort (at most 10 s)
//   ignore_abort      an abort never ends this job (as one that came after
//                     the job's last test of the flag)
//   results A B C D   the result words of every group (RINEX outputs; raw
//                     outputs take A B C)
//   status CODE TEXT  the final status and its text (default 0, empty)
// A job that sees its abort flag between lines ends with status 717.
// Lines of the whole script, before the first job's lines:
//   check NAME CODE   every check export returns CODE for a file named NAME
//                     (case ignored); other files: 0 when they exist, else
//                     the check's "cannot open" code
#ifdef __cplusplus
extern "C" {
#endif

// Sets the script, empties the journal and restarts the job count.
void StandInSetScript(const char* script);

// The journal: one line per job call that sets something, starts, aborts or
// destroys ("Create 0", "SetDirection 0", "AddGroupFiles B|E|S|I -> O|N|G|M",
// "SetMetAdditionalData 1010 20 50 0 T st|co|ag", "Start 1", "SetAbort 1",
// "Destroy 0", ...). Copies at most n-1 characters, terminated; returns the
// journal's whole length.
int StandInGetJournal(char* buffer, int n);

#ifdef __cplusplus
}

#include <string>

// The whole journal as one text.
inline std::string StandInJournal() {
    std::string text(static_cast<size_t>(StandInGetJournal(nullptr, 0)) + 1, '\0');
    StandInGetJournal(&text[0], static_cast<int>(text.size()));
    text.resize(text.size() - 1);
    return text;
}
#endif
