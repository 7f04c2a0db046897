#pragma once
// Files for tests: a fresh scratch folder per test, and byte/text writers.
// Paths work natively and under Wine (the folder comes from the platform's
// temporary directory).
#include <string>
#include <vector>

// A new empty folder, removed with its contents when the object ends.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // Full path of `name` inside the folder.
    std::string Path(const std::string& name) const;
    const std::string& Dir() const { return dir_; }

private:
    std::string dir_;  // with a trailing separator
};

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);
void WriteText(const std::string& path, const std::string& text);
std::vector<unsigned char> ReadBytes(const std::string& path);
std::string ReadText(const std::string& path);
bool FileExists(const std::string& path);

// Lines of a written text file whose every line must end in CR LF (text
// after the last CR LF is reported as a test failure).
std::vector<std::string> CrLfLines(const std::string& text);

// Folder of committed fixture files of the test sources (fixtures/), with a
// trailing separator.
std::string FixtureDir();
