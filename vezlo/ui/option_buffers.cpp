/*
 * Turns stored settings and calculator results into the values that option and configuration forms
 * show. Flags become 0 or 1, and paired choices become two opposite flags. The satellite states
 * depend on gps and glonass, so these must be set before UpdateFromCalculator runs, as the
 * constructor does.
 */
#include "option_buffers.h"

#include <cstdio>
#include <cstring>

#include "almanac_directory.h"
#include "path_helpers.h"
#include "text_helpers.h"

namespace vezlo {
namespace {
constexpr int kDefaultCutOffDegrees = 15;
constexpr int kMaxCutOffDegrees = 89;  // two digits fit the cut-off field
}  // namespace

OptionsBuffer OptionsFromSettings(const SettingsRecord& settings) {
    // Zeroed first because operator== compares raw bytes: whatever follows the end of the cutOff
    // text must match too.
    OptionsBuffer options = {};
    options.mode3D = settings.mode != 0 ? 1 : 0;
    options.mode2D = settings.mode != 0 ? 0 : 1;
    options.step5 = settings.displayTime != 0 ? 1 : 0;
    options.step15 = settings.displayTime != 0 ? 0 : 1;
    // A value the two-digit field cannot hold takes the default rather than
    // being cut to its first digits.
    int cutOff = settings.cutOff >= 0 && settings.cutOff <= kMaxCutOffDegrees ? static_cast<int>(settings.cutOff)
                                                                             : kDefaultCutOffDegrees;
    // 89 is written as it is; 90 and -1 both become 15.
    std::snprintf(options.cutOff, sizeof options.cutOff, "%d", cutOff);
    options.obstructions = settings.obstructions != 0 ? 1 : 0;
    options.loadLast = settings.loadLast != 0 ? 1 : 0;
    return options;
}

bool operator==(const OptionsBuffer& a, const OptionsBuffer& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

BufferForConfiguration::BufferForConfiguration(const fileConfiguration& settings, const Calculator& calculator) {
    FillAlmanacList();
    gps = settings.settings.gps != 0 ? 1 : 0;
    glonass = settings.settings.glonass != 0 ? 1 : 0;
    BoundedCopy(almanacDirectory, DirectoryOfPath(settings.settings.almanacPath), sizeof almanacDirectory);
    UpdateFromCalculator(calculator);
}

void BufferForConfiguration::FillAlmanacList() {
    // Cleared so that a repeated fill does not list names twice.
    almanacs.Clear();
    for (const Node<AString>* n = AlmanacNameList.HeadNode(); n != nullptr; n = n->next) {
        almanacs.AddString(n->element.c_str());
    }
}

void BufferForConfiguration::UpdateFromCalculator(const Calculator& calculator) {
    for (int s = 0; s < kSatelliteCount; ++s) {
        // The unhealthy mark is masked out, so such a satellite is judged by its remaining status.
        // Without a status array the satellites count as having no almanac.
        int status = calculator.satStatus ? calculator.satStatus[s] & ~kSatelliteUnhealthyMark : kSatelliteNoAlmanac;
        int16_t systemOn = s < kFirstGlonassIndex ? gps : glonass;
        // 1 needs a usable satellite whose system is on; a missing almanac gives 2 even when the
        // system is off.
        if (status == kSatelliteUsable) state[s] = systemOn ? 1 : 0;
        else if (status == kSatelliteDisabled) state[s] = 0;
        else state[s] = 2;
    }
}

}  // namespace vezlo
