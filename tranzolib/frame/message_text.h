#pragma once
// Message texts by EngineMessageId.
#include <string>

// The language library's text when it holds the number, else the library's
// own; empty when neither has it.
std::string MessageText(int id);

// The library's own string table only.
std::string OwnMessageText(int id);

// The overwrite question (722) for `path`. With languageFirst the language
// library's text is used when it has exactly one "%s"; otherwise, and
// always without languageFirst, the library's own text.
std::string OverwriteQuestionText(const char* path, bool languageFirst);
