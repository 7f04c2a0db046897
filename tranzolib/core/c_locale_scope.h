#pragma once
// All RINEX and raw text is read and written under the "C" locale. This
// guard saves the process's current locale name, sets "C" (or another name)
// and sets the saved name again when it ends. The locale is process-wide.
#include <clocale>
#include <string>

class CLocaleScope {
public:
    explicit CLocaleScope(const char* name = "C") {
        const char* current = std::setlocale(LC_ALL, nullptr);
        if (current) saved_ = current;
        std::setlocale(LC_ALL, name);
    }
    ~CLocaleScope() {
        if (!saved_.empty()) std::setlocale(LC_ALL, saved_.c_str());
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    std::string saved_;
};
