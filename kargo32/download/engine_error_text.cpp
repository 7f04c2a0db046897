/*
 * Looks up the code's string id, then that string's text.
 */
#include "engine_error_text.h"

#include "engine_error_ids.h"
#include "program_texts.h"

std::string EngineErrorText(int code) { return ProgramString(EngineErrorStringId(code)); }
