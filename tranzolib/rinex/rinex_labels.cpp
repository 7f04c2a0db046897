/*
 * Translates between header label text and enum index, with one table per file kind. A reader
 * passes the result of LabelField to the Find function of its file kind, and a null field comes
 * out as -1. Writers go the other way, from index to text. Both directions share the tables, whose
 * order must follow the enums in the header.
 */
#include "rinex_labels.h"

#include <cstring>

namespace {
// Each position must match its ObsLabel value. A missing entry would still compile, but leaves a
// null pointer that FindIn passes to strlen.
const char* const kObsLabels[kObsLabelCount] = {
    "RINEX VERSION / TYPE", "PGM / RUN BY / DATE", "COMMENT", "MARKER NAME", "MARKER NUMBER",
    "OBSERVER / AGENCY", "REC # / TYPE / VERS", "ANT # / TYPE", "APPROX POSITION XYZ",
    "ANTENNA: DELTA H/E/N", "RCV CLOCK OFFS APPL", "WAVELENGTH FACT L1/2", "# / TYPES OF OBSERV",
    "INTERVAL", "TIME OF FIRST OBS", "TIME OF LAST OBS", "# OF SATELLITES", "PRN / # OF OBS",
    "LEAP SECONDS", "END OF HEADER"};

const char* const kNavLabels[kNavLabelCount] = {
    "RINEX VERSION / TYPE", "PGM / RUN BY / DATE", "COMMENT", "ION ALPHA", "ION BETA",
    "DELTA-UTC: A0,A1,T,W", "LEAP SECONDS", "END OF HEADER"};

const char* const kGlonassNavLabels[kGloLabelCount] = {
    "RINEX VERSION / TYPE", "PGM / RUN BY / DATE", "COMMENT", "CORR TO SYSTEM TIME",
    "LEAP SECONDS", "END OF HEADER"};

const char* const kMetLabels[kMetLabelCount] = {
    "RINEX VERSION / TYPE", "PGM / RUN BY / DATE", "COMMENT", "MARKER NAME", "MARKER NUMBER",
    "# / TYPES OF OBSERV", "SENSOR MOD/TYPE/ACC", "SENSOR POS XYZ/H", "END OF HEADER"};

int FindIn(const char* const* table, int count, const char* labelField) {
    if (labelField == nullptr) return -1;
    // Only the length of the table text is compared, so "COMMENT" padded with blanks still
    // matches, while a leading blank does not. A label that extends another must stand before it.
    for (int i = 0; i < count; ++i)
        if (std::strncmp(labelField, table[i], std::strlen(table[i])) == 0) return i;
    return -1;
}

const char* NameIn(const char* const* table, int count, int index) {
    return (index >= 0 && index < count) ? table[index] : nullptr;
}
}  // namespace

int FindObsLabel(const char* f) { return FindIn(kObsLabels, kObsLabelCount, f); }
int FindNavLabel(const char* f) { return FindIn(kNavLabels, kNavLabelCount, f); }
int FindGlonassNavLabel(const char* f) { return FindIn(kGlonassNavLabels, kGloLabelCount, f); }
int FindMetLabel(const char* f) { return FindIn(kMetLabels, kMetLabelCount, f); }

const char* ObsLabelName(int i) { return NameIn(kObsLabels, kObsLabelCount, i); }
const char* NavLabelName(int i) { return NameIn(kNavLabels, kNavLabelCount, i); }
const char* GlonassNavLabelName(int i) { return NameIn(kGlonassNavLabels, kGloLabelCount, i); }
const char* MetLabelName(int i) { return NameIn(kMetLabels, kMetLabelCount, i); }

const char* LabelField(const char* line) {
    // Column 61 is index 60, so a line needs at least 61 characters to have a label field.
    return std::strlen(line) > 60 ? line + 60 : nullptr;
}
