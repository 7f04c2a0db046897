/*
 * Formats the status-bar texts for the site and the elevation cut-off. Site angles are split into
 * a magnitude and a hemisphere letter first, so their pattern gets no sign to print. Text too long
 * for the fixed buffers is cut at their end.
 */
#include "status_texts.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "angle_helpers.h"

namespace vezlo {
namespace {
constexpr double kDegreesPerRadian = 57.29577951308232;

struct Hemisphere {
    Dms dms;
    std::string letter;
};

// The magnitude and hemisphere letter of a latitude or longitude.
Hemisphere Split(double degrees, double wrap, const char* letters, bool latitude) {
    // The letters come in the order N, S, W, E, so a positive longitude takes the last one, not
    // the third.
    char positive = latitude ? letters[0] : letters[3];
    char negative = latitude ? letters[1] : letters[2];
    char letter = positive;
    if (!(degrees >= 0)) {
        degrees = -degrees;
        letter = negative;
    }
    // Exactly 90 or 180 stays as it is; a longitude of -200 reads 20 W.
    if (degrees > wrap) degrees = std::fmod(degrees, wrap);
    return Hemisphere{DegreesToDms(degrees), std::string(1, letter)};
}
}  // namespace

std::string SiteStatusText(const char* pattern, const char* letters, const char* name, double latitude,
                           double longitude) {
    char hemispheres[5] = "NSWE";
    // A null or too short string falls back to NSWE.
    if (letters && std::strlen(letters) >= 4) std::memcpy(hemispheres, letters, 4);
    Hemisphere lat = Split(latitude, 90.0, hemispheres, true);
    Hemisphere lon = Split(longitude, 180.0, hemispheres, false);
    char text[512];
    std::snprintf(text, sizeof text, pattern, name, lat.dms.degrees, lat.dms.minutes, lat.dms.seconds,
                  lat.letter.c_str(), lon.dms.degrees, lon.dms.minutes, lon.dms.seconds, lon.letter.c_str());
    return text;
}

std::string CutOffText(const char* pattern, float cutOffRadians) {
    char text[64];
    // The cast drops the fraction, so 0.5 is added first: 0.27 rad is 15.47 degrees, becomes 15.97
    // and shows 15.
    std::snprintf(text, sizeof text, pattern, static_cast<int>(cutOffRadians * kDegreesPerRadian + 0.5));
    return text;
}

}  // namespace vezlo
