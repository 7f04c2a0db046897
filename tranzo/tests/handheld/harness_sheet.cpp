/*
 * Loads the library, then builds both pages on their folder pairs and adds them; the add order
 * fixes the tab indexes that the fixture selects by.
 */
#include "harness_sheet.h"

#include "handheld_library.h"

HandheldLibraryBinding::HandheldLibraryBinding() : loaded_(LoadTerrakLibrary() != 0) {}

HandheldLibraryBinding::~HandheldLibraryBinding() { FreeTerrakLibrary(); }

HandheldHarnessSheet::HandheldHarnessSheet(const char* caption, const char* handheldInput, const char* rinexOutput,
                                           const char* rinexInput, const char* handheldOutput)
    : CPropertySheet(caption), page3(handheldInput, rinexOutput), page4(rinexInput, handheldOutput) {
    AddPage(&page3);
    AddPage(&page4);
}
