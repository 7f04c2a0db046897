#pragma once
// Runs one engine action on the live link, step by step: each command sent
// as a sentence or raw bytes and its answer awaited, loops of steps re-run
// after byte-count answers of the wrong length, binary blocks received,
// whole files handed to the transfer, every answer given to the engine and
// every output piece written. User-interface thread; the caller holds the
// program busy.
//
// Results: 0 or the last answer code (below 12), an engine error (above
// 11), 1008 (the receiver did not answer as expected), the server's code of
// a failed transfer, or -1 (cancelled, a write failure already reported
// with its file's name, quitting). RunActionQuiet may also give the
// transfer's 1009/1010 (StartTransferAndConvert).
class ActionHost;
class CProgressDlg;
struct OutputDescriptor;

// With progress in `dialog` and output files through the host's registry:
// downloads and memory dumps. Closing the dialog cancels.
int RunAction(ActionHost& host, int action, int index, const void* entry, CProgressDlg* dialog);

// Without progress or files: every other action. `out` is the engine's
// output argument: for action 1 a count of which the engine writes 16 bits
// (zero an int and read its low 16 bits as signed), a FileEntry for action
// 4, an int for action 2, a text for action 7.
int RunActionQuiet(ActionHost& host, int action, void* out, int index, const void* entry);

// Receives a binary answer that arrives as a run of records (the older
// receivers' almanac) into the receive buffer; the status bar shows its
// progress. 0, or -1 when `dialog` (null: none) closed or a quit is
// pending.
int ReceiveBlock(int size, CProgressDlg* dialog);

// Writes one output piece of the engine through the host's output files:
// false after reporting 1010 (cannot open) or 1009 (short write) with the
// piece's name, or when the user kept a file of that name.
bool WriteOutputPiece(ActionHost& host, const OutputDescriptor& piece);
