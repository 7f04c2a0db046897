/*
 * Fills a StepCommand for text or binary sending; length tells them apart, -1 for text and a count
 * for bytes, so binary commands may contain zeros.
 */
#include "step_command.h"

#include <cstring>

namespace {

void CopyText(char* to, std::size_t size, const char* from) {
    std::size_t n = std::strlen(from);
    if (n >= size) n = size - 1;
    std::memcpy(to, from, n);
    to[n] = '\0';
}

}  // namespace

void SetTextCommand(StepCommand& command, const char* text, const char* prefix, int answerMode) {
    CopyText(command.text, sizeof command.text, text);
    command.length = -1;
    CopyText(command.prefix, sizeof command.prefix, prefix);
    command.answerMode = answerMode;
}

// `count` must stay below kCommandTextSize to leave room for the NUL. An echo of 0 makes the
// prefix empty.
void SetBinaryCommand(StepCommand& command, const unsigned char* bytes, int count, unsigned char echo,
                      int answerBytes) {
    std::memcpy(command.text, bytes, static_cast<std::size_t>(count));
    command.text[count] = '\0';
    command.length = count;
    command.prefix[0] = static_cast<char>(echo);
    command.prefix[1] = '\0';
    command.answerMode = answerBytes;
}
