#pragma once
// Numbered input files in one scratch folder, for tests that write many
// small fixtures ("F0.dat", "F1.dat", ...). The folder goes with the object.
#include "test_files.h"

#include <string>
#include <vector>

class ScratchFiles {
public:
    // Writes the bytes or text to a new file and returns its path.
    std::string Write(const std::vector<unsigned char>& bytes);
    std::string Write(const std::string& text);
    // A fresh path that no file has yet.
    std::string NewPath();
    // `name` inside the folder (for paths that must not exist).
    std::string Path(const std::string& name) const { return dir_.Path(name); }

private:
    ScratchDir dir_;
    int count_ = 0;
};
