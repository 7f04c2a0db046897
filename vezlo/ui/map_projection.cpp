/*
 * Fits the map into the dialog and converts between pixels and degrees around its centre. LonToX
 * and LatToY truncate while PointToLatLon does not, so a picked position can land a pixel off the
 * click when drawn.
 */
#include "map_projection.h"

#include <cmath>
#include <cstdio>

#include "angle_helpers.h"

namespace vezlo {

MapRect MapRectForClient(const RECT& client, int aveCharWidth, int charHeight) {
    MapRect map;
    map.left = client.left + 7 * aveCharWidth;
    map.right = static_cast<int>(client.right * 0.8) - 7 * aveCharWidth;
    map.top = client.top + charHeight;
    map.bottom = static_cast<int>(client.bottom * 0.8) - charHeight;
    int width = map.Width();
    int height = map.Height();
    int fittedWidth = width;
    int fittedHeight = height;
    // Only the side too long for 9:5 is cut: an area 316 wide and 288 high keeps its width, gets
    // height 175 (175.6 truncated) and moves down by 56.
    if (width * 5.0 / 9.0 >= height) fittedWidth = static_cast<int>(height * 1.8);
    else fittedHeight = static_cast<int>(width * 5.0 / 9.0);
    map.left += (width - fittedWidth) / 2;
    map.right = map.left + fittedWidth;
    map.top += (height - fittedHeight) / 2;
    map.bottom = map.top + fittedHeight;
    map.x0 = (map.left + map.right) / 2;
    map.y0 = (map.top + map.bottom) / 2;
    return map;
}

int LonToX(const MapRect& map, double longitude) {
    return static_cast<int>(map.Width() * (longitude * (1.0 / 360.0)) + map.x0);
}

int LatToY(const MapRect& map, double latitude) {
    return static_cast<int>(map.y0 - map.Height() * (latitude * (1.0 / 180.0)));
}

void PointToLatLon(const MapRect& map, int x, int y, double* latitude, double* longitude) {
    *longitude = map.Width() > 0 ? (x - map.x0) * 360.0 / map.Width() : 0.0;
    *latitude = map.Height() > 0 ? (y - map.y0) * -180.0 / map.Height() : 0.0;
}

std::string DmsText(const char* format, double degrees, char positive, char negative) {
    Dms dms = DegreesToDms(std::fabs(degrees));
    // The sign survives only in this letter, since the split works on the absolute value; zero
    // takes the positive one.
    char letter[2] = {degrees >= 0 ? positive : negative, '\0'};
    char text[64];
    std::snprintf(text, sizeof text, format, dms.degrees, dms.minutes, dms.seconds, dms.hundredths, letter);
    return text;
}

}  // namespace vezlo
