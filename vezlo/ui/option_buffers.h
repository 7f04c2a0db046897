#pragma once
// The transfer buffers of the Options and Satellite Configuration dialogs,
// owned by the MDI client and built from the settings record.
#include <cstdint>
#include <string>
#include <vector>

#include "calculator.h"
#include "file_configuration.h"
#include "owl_control_data.h"

namespace vezlo {

// Fields follow each other in the order the Options dialog's controls
// transfer: two radio pairs, the cut-off edit, two check boxes.
#pragma pack(push, 1)
struct OptionsBuffer {
    int16_t mode2D;      // 1 when 2D
    int16_t mode3D;      // 1 when 3D
    int16_t step15;      // 1 when the step is 15 minutes
    int16_t step5;       // 1 when the step is 5 minutes
    char cutOff[3];      // whole degrees 0..89 as decimal text
    int16_t obstructions;
    int16_t loadLast;    // 1: load the last used almanac at start
};
#pragma pack(pop)

OptionsBuffer OptionsFromSettings(const SettingsRecord& settings);
bool operator==(const OptionsBuffer& a, const OptionsBuffer& b);

struct BufferForConfiguration {
    explicit BufferForConfiguration(const fileConfiguration& settings, const Calculator& calculator);

    // The names of AlmanacNameList, in its order, none chosen.
    void FillAlmanacList();
    // Box states from the satellite statuses: usable -> the system's flag,
    // disabled -> 0, no almanac -> 2.
    void UpdateFromCalculator(const Calculator& calculator);

    owl::TComboBoxData almanacs;
    int16_t gps;
    int16_t glonass;
    int16_t state[kSatelliteCount];
    char almanacDirectory[256];
};

}  // namespace vezlo
