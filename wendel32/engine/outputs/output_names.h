#pragma once
// What a session begins with: its header (session_header.h), the base
// name and the nine output names derived from it, the session letter and
// dates, and the site-information text (the S piece).
#include "session_header.h"

struct FileEntry;
struct OutputDescriptor;
class DownloadEngine;

// The base name template: site, letter, two-digit year, ".", day of year.
constexpr char kEmptyBaseName[] = "___________";

// Derives the current entry's fields, the base name, the session letter and
// the dates from `header` (kept as naming.header) into `entry`.
void BuildOutputBaseName(DownloadEngine& engine, const SessionHeader& header, FileEntry& entry);
// Fills engine.outputNames from the base name of `entry` and the data mode.
void BuildOutputNames(DownloadEngine& engine, const FileEntry& entry);
// The S text of the current session into the S buffer, S pending.
void FormatSiteInformation(DownloadEngine& engine);

// The S text of the current entry (the caller's edited copy) as one piece
// under the session's S name (SetFileInfo). Without an S text built for the
// session, its header values come from the entry and the data decoded so far.
void ReturnSiteInformation(DownloadEngine& engine, OutputDescriptor& out);

// Memory-read session start. The open-session command: byte 2, then the low
// byte of the receiver index; index 0 starts a new download's letters.
void BuildOpenSessionCommand(DownloadEngine& engine, int receiverIndex, unsigned char command[2]);
// Checks and decodes the 80-byte answer of receiver session
// `receiverIndex`: 0, 19 (check word), 21 (first session not at the start
// of the session area, zero size, short answer). On 0 the session is
// started: base name, output names, counter + 1, session decoding reset.
int DecodeSessionHeader(DownloadEngine& engine, const unsigned char* answer, int length, int receiverIndex,
                        FileEntry& entry);
// Names a session whose header was decoded elsewhere (block protocol,
// YMODEM, file-system records): base name, output names, counter + 1,
// session decoding reset.
void StartSession(DownloadEngine& engine, const SessionHeader& header, FileEntry& entry);
// A new download's letters: counter 0, no letters, no day remembered.
void ResetSessionLetters(DownloadEngine& engine);

// Letters given to sessions all at once, one after the other in the
// receiver's order, as a live list gives them while it reads the sessions,
// and kept at each session's file-table position (which need not follow
// that order), where the session's naming then finds it. Starts a new
// download's letters.
class SessionLetterSequence {
public:
    explicit SessionLetterSequence(DownloadEngine& engine);
    // The next session; one of unknown week gets no letter (as live, where
    // it is not listed).
    void Next(const SessionHeader& header, int position);

private:
    DownloadEngine& engine_;
    char previous_ = '\0';
};

// The character forbidden in Windows file names mapped to '_' (also control
// characters); a receiver's text never leaves the output directory.
char FileNameSafe(char c);
