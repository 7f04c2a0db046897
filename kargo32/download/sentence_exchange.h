#pragma once
// The program's side of one command and its answer on the receiver link:
// sending a command as a checksummed sentence or as raw bytes, waiting for
// the answer with re-sends while the windows stay alive, and the progress
// a byte count stands for. User-interface thread only (ProgressForBytes
// also on the transfer worker, where it only posts).
//
// Answers land in theTransferState's receive buffer.

// The answer mode of an answer of one text line.
constexpr int kOneLineAnswer = -2;

// Sends `cmd` (cmdLen > 0: that many raw bytes; otherwise a text sent as a
// sentence with a fresh checksum) and waits for the answer `answerMode`
// asks: -(n + 1) n text lines, a positive value exactly that many bytes.
// Up to 2 sends, plus up to 2 more after NAK answers. A non-empty
// `answerPrefix` must occur in the answer. Returns the milliseconds waited
// for the answer's last part (the answer time-out when that was 0); 0 no
// valid answer, cancelled or quitting; -1 a byte-count answer of the wrong
// length (not re-sent).
int SendCommandAndWait(const char* cmd, int cmdLen, const char* answerPrefix, int answerMode);

// Sends `cmd` as SendCommandAndWait does, then waits `waitMs` milliseconds
// keeping the windows alive.
void SendOnly(const char* cmd, int cmdLen, int waitMs);

// Waits `ms` milliseconds in steps of at most 100 ms, pumping messages
// with `statusText` (null: none) for the status bar. 0 as soon as a quit is
// pending, else 1.
int WaitPumping(int ms, const char* statusText);

// Percent of the whole operation that `bytes` of the current step stand
// for. While a server transfer runs the progress window shows it with the
// action's byte total; otherwise the share the engine consumed of the last
// transfer is posted to the progress window. 0 without a current size.
int ProgressForBytes(int bytes);

// Dispatches waiting messages (the application's pump when there is one);
// 0 when a quit is pending.
int PumpProgramMessages(const char* statusText);
