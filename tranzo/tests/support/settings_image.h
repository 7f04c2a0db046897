#pragma once
// A settings file image for the tests: slot i holds "D:\SLOT<i>\" followed
// by zeros, 2088 bytes.
#include <string>
#include <vector>

std::vector<unsigned char> SlotImage();

// Writes a settings file at `path` whose eight directory slots hold `slots`.
void WriteSettingsFile(const std::string& path, const std::string (&slots)[8]);
