#pragma once
// The sentences the engine sends to the text-driven receivers (engine types
// 4-19). Each text ends in CR LF without checksum; the caller adds it.
//
// A name or path from the receiver or the caller that is spliced into a
// sentence must not change the sentence: one holding '*', ',', '$', CR or LF
// (or too long for the command buffer) is refused and the builder returns
// false with the command left empty.
#include "step_command.h"

// Whether `text` can stand inside a sentence as one field.
bool SentenceFieldSafe(const char* text);

// The list query of the family of `engineType`: first or next.
void BuildListQuery(StepCommand& command, int engineType, bool first);

// Download of the receiver file `name`: XMODEM, 1K XMODEM (engine type 16 on
// a fast link), the handheld's own sentence (engine type 15; `sendOnly` for
// plain files) or YMODEM (engine type 19, send only).
bool BuildDownloadSentence(StepCommand& command, int engineType, bool fastLink, const char* name,
                           bool sendOnly = false);

// Delete of the receiver file `name` in the form of the family of
// `engineType`.
bool BuildDeleteSentence(StepCommand& command, int engineType, const char* name);

// Change of directory to `path` (the text after "CHDIR,", a backslash added).
bool BuildChangeDirectory(StepCommand& command, const char* path);

// The RCI setting: "$PBVNS,RCI," + value, from the setting template.
bool BuildRciSetting(StepCommand& command, const char* value);

// A sentence with one number field: `head` + value + CR LF (DWL, FIL,D).
void BuildIndexedSentence(StepCommand& command, const char* head, unsigned value);
