#include "handheld_records.h"

int InputOutputFiles::NoInput() const {
    for (const std::string& name : inputs)
        if (!name.empty()) return 0;
    return 1;
}

int InputOutputFiles::NoOutput() const {
    for (const std::string& name : outputs)
        if (!name.empty()) return 0;
    return 1;
}

// The converter in the outside library writes `progress` through a plain
// int pointer: both sides use whole, aligned 32-bit accesses.
int ReadShared(const int& value) { return __atomic_load_n(&value, __ATOMIC_SEQ_CST); }

void WriteShared(int& value, int newValue) { __atomic_store_n(&value, newValue, __ATOMIC_SEQ_CST); }
