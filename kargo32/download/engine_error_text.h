#pragma once
// The text shown for an engine error code (12 and above; "General error."
// for codes without a text of their own), from the program's strings.
#include <string>

std::string EngineErrorText(int code);
