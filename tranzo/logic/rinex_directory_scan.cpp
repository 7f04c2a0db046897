/*
 * Turns the conversion library's file checks into callbacks and uses them to filter directory
 * listings. The patterns cut from a type-box text each drive one search, and the names found go to
 * the check of the chosen kind. No state is kept between calls.
 */
#include "rinex_directory_scan.h"

#include <windows.h>

#include "path_names.h"
#include "raw_directory_scan.h"
#include "tranzolib.h"

namespace {
// Bytes of the buffer the raw-name template is asked into (12 characters used).
constexpr int kTemplateBufferSize = 100;
}  // namespace

RinexFileChecks LibraryRinexFileChecks() {
    RinexFileChecks checks;
    // The library's checks answer 0 for a file they accept, so the comparison turns acceptance
    // into true.
    checks.isObsOrCompact = [](const std::string& path) { return CheckObsFileExtA(path.c_str()) == 0; };
    checks.isPlainObs = [](const std::string& path) { return CheckObsfileA(path.c_str()) == 0; };
    checks.isNav = [](const std::string& path) { return CheckNavfileA(path.c_str()) == 0; };
    checks.isNavg = [](const std::string& path) { return CheckNavgfileA(path.c_str()) == 0; };
    checks.isMet = [](const std::string& path) { return CheckMetfileA(path.c_str()) == 0; };
    checks.templateFor = [](const std::string& dir, const std::string& name, char letter) {
        // Zero-filled, so a call that writes nothing yields an empty template, which RawNameOf
        // later shows as "?".
        char buffer[kTemplateBufferSize] = {};
        GetTemplateForBravontA(dir.c_str(), name.c_str(), buffer, kTemplateBufferSize, letter);
        buffer[kTemplateBufferSize - 1] = '\0';
        return std::string(buffer);
    };
    return checks;
}

std::vector<std::string> ListRinexFiles(const std::string& directory, const std::vector<std::string>& patterns,
                                        RinexKind kind, const RinexFileChecks& checks) {
    std::vector<std::string> names;
    for (const std::string& pattern : patterns) {
        // A search path longer than the system's limit finds nothing.
        if (directory.size() + pattern.size() >= MAX_PATH) continue;
        // The search itself takes all plain files, with empty checks; the typed test follows on
        // directory + name. A file matching two patterns is listed twice.
        for (const std::string& name : ListRawFiles(directory, pattern, RawFileKind::AllFiles, RawFileChecks()))
            if (PassesRinexCheck(kind, directory + name, checks)) names.push_back(name);
    }
    return names;
}

std::vector<std::string> RinexTypePatterns(const std::string& typeText) {
    std::vector<std::string> patterns;
    const std::string inside = TextInParentheses(typeText.c_str());
    size_t start = 0;
    while (start <= inside.size()) {
        size_t end = inside.find(';', start);
        if (end == std::string::npos) end = inside.size();
        const std::string pattern = TrimBlanks(inside.substr(start, end - start));
        if (!pattern.empty()) patterns.push_back(pattern);
        start = end + 1;
    }
    return patterns;
}
