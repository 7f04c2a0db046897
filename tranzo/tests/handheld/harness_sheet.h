#pragma once
// A test-only sheet that shows the two handheld-format pages, which the
// program's own sheet builds but never adds, with the handheld library
// bound for the sheet's whole life: loaded before the pages exist, freed
// after they (and every run of theirs) have ended.
#include "afx_propsheet.h"
#include "handheld_to_rinex_page.h"
#include "rinex_to_handheld_page.h"

// Holds the handheld library loaded while it lives.
class HandheldLibraryBinding {
public:
    HandheldLibraryBinding();
    ~HandheldLibraryBinding();
    HandheldLibraryBinding(const HandheldLibraryBinding&) = delete;
    HandheldLibraryBinding& operator=(const HandheldLibraryBinding&) = delete;

    bool Loaded() const { return loaded_; }

private:
    bool loaded_;
};

class HandheldHarnessSheet : public CPropertySheet {
public:
    // Page 3 on (`handheldInput`, `rinexOutput`), page 4 on (`rinexInput`,
    // `handheldOutput`), added in that order.
    HandheldHarnessSheet(const char* caption, const char* handheldInput, const char* rinexOutput,
                         const char* rinexInput, const char* handheldOutput);

    HandheldLibraryBinding binding;  // first: bound before the pages, freed after them
    CMyPropertyPage3 page3;
    CMyPropertyPage4 page4;
};
