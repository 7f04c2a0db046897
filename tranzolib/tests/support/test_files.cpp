/*
 * Gives tests a folder of their own and plain whole-file reading and writing. Files are opened in
 * binary mode, so CR LF and LF reach the disk and come back unchanged, which the line-end checks
 * depend on.
 */
#include "test_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
    static std::atomic<int> counter{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    std::ostringstream name;
    // The counter separates folders made in one process within the same clock tick; the time stamp
    // helps to separate processes.
    name << "suite-test-" << stamp << "-" << counter++;
    fs::path dir = fs::temp_directory_path() / name.str();
    fs::create_directories(dir);
    dir_ = dir.string();
    char separator = static_cast<char>(fs::path::preferred_separator);
    // Path() simply appends the name, so the folder must end in a separator.
    if (dir_.back() != separator) dir_ += separator;
}

ScratchDir::~ScratchDir() {
    // The error code form reports a failed removal without a filesystem exception, which must not
    // leave a destructor.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

std::string ScratchDir::Path(const std::string& name) const { return dir_ + name; }

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileExists(const std::string& path) {
    std::error_code ignored;
    // An error while looking counts as not found.
    return fs::exists(path, ignored);
}

std::string FixtureDir() { return SUITE_TEST_FIXTURE_DIR; }

std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        // The failure is not fatal: the test goes on with the lines found so far. "a", CR LF, "b"
        // returns only "a" and reports "b". A lone LF stays inside its line.
        if (end == std::string::npos) {
            ADD_FAILURE() << "text after the last CR LF: " << text.substr(start);
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}
