#pragma once
// The program's string for each of the engine's error codes (AnswerCode of
// wendel32.h, 12 and above), shown wherever an action ends with one.

// The string id (kargo32_ids.h) for `code`; the general error for any code
// without a text of its own.
unsigned EngineErrorStringId(int code);
