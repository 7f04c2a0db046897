#pragma once
// A settings file image for the tests: slot i holds "D:\SLOT<i>\" followed
// by zeros, 2088 bytes.
#include <vector>

std::vector<unsigned char> SlotImage();
