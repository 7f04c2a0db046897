#pragma once
// The command of the current step and what the caller waits for: a sentence
// (a NUL-terminated text ending in CR LF, the caller adds the checksum) or
// bytes of the binary protocols, with the answer's expected prefix and size.
#include "wendel32.h"

constexpr int kCommandTextSize = kCommandBufferBytes;
constexpr int kAnswerPrefixSize = kAnswerPrefixBytes;

struct StepCommand {
    char text[kCommandTextSize];
    int length;       // -1: a NUL-terminated text; above 0: bytes to send
    char prefix[kAnswerPrefixSize];
    int answerMode;   // 0 send only, -(n+1) n lines, above 0 a byte count
};

// Sets the step's command text (CR LF included by the caller's text), prefix
// and answer mode.
void SetTextCommand(StepCommand& command, const char* text, const char* prefix, int answerMode);

// Bytes to send (`count`, 1..8), the echo byte expected first (none: 0) and
// the answer's byte count.
void SetBinaryCommand(StepCommand& command, const unsigned char* bytes, int count, unsigned char echo,
                      int answerBytes);
