/*
 * Holds constant tables that tie each number field's control to its display format, its accepted
 * range and, for the sample fields, its length limit, plus a lookup by control for the Obs table.
 */
#include "header_field_rules.h"

#include "tranzo_ids.h"

const ObsNumberField kObsNumberFields[5] = {
    {IDC_OBS_OFFSET_NORTH, "%9.4f", {-100.0f, 1000.0f, "%8.4f"}},
    {IDC_OBS_OFFSET_EAST, "%9.4f", {-100.0f, 1000.0f, "%9.4f"}},
    {IDC_OBS_DELTA_VERTICAL, "%8.4f", {-10.0f, 100.0f, "%8.4f"}},
    {IDC_OBS_RADIUS, "%8.4f", {-10.0f, 100.0f, "%8.4f"}},
    {IDC_OBS_SLANT_DISTANCE, "%8.4f", {-100.0f, 1000.0f, "%8.4f"}},
};

const ObsNumberField* ObsNumberFieldOf(int controlId) {
    for (const ObsNumberField& field : kObsNumberFields) {
        if (field.controlId == controlId) return &field;
    }
    // Null means the control is not an Obs number field, so callers must test the result before
    // using it.
    return nullptr;
}

// The day range allows 31 for any month; the true end of the month is left to the check that
// partOfDate asks for.
const SampleIntegerField kSampleIntegerFields[6] = {
    {IDC_SAMPLE_YEAR, "%4d", 4, {1980, 2070}, false, true},
    {IDC_SAMPLE_MONTH, "%2d", 3, {1, 12}, false, true},
    {IDC_SAMPLE_DAY, "%2d", 3, {1, 31}, false, true},
    {IDC_SAMPLE_HOUR, "%2d", 3, {0, 23}, true, false},
    {IDC_SAMPLE_MINUTE, "%2d", 3, {0, 59}, true, false},
    {IDC_SAMPLE_SECOND, "%2d", 3, {0, 59}, true, false},
};

const SampleFloatField kSampleFloatFields[4] = {
    {IDC_SAMPLE_PRESSURE, "%6.1f", 7, {-10000.0f, 100000.0f, "%6.0f"}},
    {IDC_SAMPLE_DRY_TEMPERATURE, "%5.1f", 6, {-273.0f, 1000.0f, "%6.1f"}},
    {IDC_SAMPLE_HUMIDITY, "%5.1f", 5, {0.0f, 100.0f, "%5.1f"}},
    {IDC_SAMPLE_ZENITH_WET_DELAY, "%5.1f", 6, {-300.0f, 300.0f, "%6.1f"}},
};
