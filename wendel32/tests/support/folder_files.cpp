/*
 * Reads a folder's files into a map by name and describes how two such maps differ, going through
 * the expected files first and the extra ones last.
 */
#include "folder_files.h"

#include "step_runner.h"
#include "test_files.h"

#include <filesystem>

FolderFiles FilesOf(const std::string& dir) {
    FolderFiles files;
    for (const auto& f : std::filesystem::directory_iterator(dir))
        if (f.is_regular_file()) files[f.path().filename().string()] = ReadText(f.path().string());
    return files;
}

std::string Differences(const FolderFiles& got, const FolderFiles& expected) {
    std::string out;
    for (const auto& f : expected) {
        auto it = got.find(f.first);
        if (it == got.end()) {
            out += "missing " + f.first + "\n";
            continue;
        }
        const std::string& a = it->second;
        const std::string& b = f.second;
        if (a == b) continue;
        // When one content is the beginning of the other, this stops at the shorter length, which
        // is then reported as the place of difference.
        std::size_t at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
        // A difference at 100 shows bytes 60 to 139 of both; `from` never passes either end, so
        // substr cannot throw.
        const std::size_t from = at > 40 ? at - 40 : 0;
        out += f.first + " sizes " + std::to_string(a.size()) + "/" + std::to_string(b.size()) + " differ at " +
               std::to_string(at) + ": " + Printable(a.substr(from, 80)) + " vs " + Printable(b.substr(from, 80)) +
               "\n";
    }
    for (const auto& f : got)
        if (!expected.count(f.first)) out += "extra " + f.first + "\n";
    return out;
}
