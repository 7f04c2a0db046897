/*
 * Names new files by a running count, so a later write does not replace an earlier file of the
 * same object.
 */
#include "scratch_files.h"

std::string ScratchFiles::NewPath() { return dir_.Path("F" + std::to_string(count_++) + ".dat"); }

std::string ScratchFiles::Write(const std::vector<unsigned char>& bytes) {
    std::string path = NewPath();
    WriteBytes(path, bytes);
    return path;
}

std::string ScratchFiles::Write(const std::string& text) {
    std::string path = NewPath();
    WriteText(path, text);
    return path;
}
