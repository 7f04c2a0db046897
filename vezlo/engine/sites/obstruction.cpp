/*
 * Stores sky outlines in streams, compares them and decides whether a direction lies inside one.
 * For that decision, outline and direction go through the same projection onto an integer plane; a
 * bounding box rules out distant directions, and PolygonContains settles the rest. Vertices live
 * in the inherited list and are walked node by node, so their order is the drawing order.
 */
#include "obstruction.h"

#include "binary_stream.h"
#include "polygon_hit_test.h"

#include <cmath>
#include <cstdint>
#include <istream>
#include <new>
#include <ostream>

namespace vezlo {

namespace {

constexpr double kPi = 3.1416;  // the value the sky plot projects with
constexpr double kCoordinateLimit = 1e7;  // keeps projected values within an int
constexpr int kMaxVerticesWritten = 32767;

// Truncated toward zero; outlines come from files, so a value that is not a
// number or far off the plane is held within the integer range.
int32_t Truncated(double value) {
    // A value that is not a number would slip through both comparisons below, and converting it to
    // an integer is undefined.
    if (!std::isfinite(value)) return 0;
    if (value > kCoordinateLimit) value = kCoordinateLimit;
    if (value < -kCoordinateLimit) value = -kCoordinateLimit;
    return static_cast<int32_t>(value);
}

// Polar projection: radius 100 at the horizon, 0 at the zenith, north up.
GridPoint Project(const point<double>& p) {
    if (p.elevation == 90.0 && p.azimuth == 0.0) return {0, 0};
    // Elevation 45, azimuth 90 gives r = 50 and an angle of 1.5708, slightly past the quarter
    // turn, so x comes to just under 50 and truncates to 49; y is 0. North gets a negative y, as y
    // grows downward.
    double r = (1.0 - p.elevation * (1.0 / 90.0)) * 100.0;
    double angle = p.azimuth * (1.0 / 180.0) * kPi;
    return {Truncated(std::sin(angle) * r), Truncated(-std::cos(angle) * r)};
}

}  // namespace

bool Obstruction::Read(std::istream& in) {
    int16_t count = 0;
    if (!ReadInt16(in, count)) return false;
    // Vertices are added to those the list already holds, and the ones read before a failure stay
    // in it.
    for (int i = 0; i < count; ++i) {
        double elevation = 0.0, azimuth = 0.0;
        if (!ReadFloat64(in, elevation) || !ReadFloat64(in, azimuth)) return false;
        if (Append(point<double>(elevation, azimuth)) == 0) return false;
    }
    return in.good();
}

bool Obstruction::Write(std::ostream& out) const {
    // The capped count governs both the number written and the loop, so a reader finds as many
    // vertices as announced.
    int count = Count() < kMaxVerticesWritten ? Count() : kMaxVerticesWritten;
    WriteInt16(out, static_cast<int16_t>(count));
    const Node<point<double>>* node = HeadNode();
    for (int i = 0; i < count && node != nullptr; ++i, node = node->next) {
        WriteFloat64(out, node->element.elevation);
        WriteFloat64(out, node->element.azimuth);
    }
    return out.good();
}

bool Obstruction::operator==(const Obstruction& other) const {
    if (Count() != other.Count()) return false;
    const Node<point<double>>* a = HeadNode();
    const Node<point<double>>* b = other.HeadNode();
    for (; a != nullptr && b != nullptr; a = a->next, b = b->next) {
        if (a->element.elevation != b->element.elevation || a->element.azimuth != b->element.azimuth) return false;
    }
    return true;
}

int Obstruction::Contains(const point<double>& direction) const {
    if (Count() < 2) return 0;
    GridPoint* vertices = new (std::nothrow) GridPoint[Count()];
    if (vertices == nullptr) return 0;
    int n = 0;
    GridPoint low{0, 0}, high{0, 0};
    for (const Node<point<double>>* node = HeadNode(); node != nullptr && n < Count(); node = node->next) {
        GridPoint p = Project(node->element);
        // The first vertex seeds the box; starting from the zeros alone would stretch every box to
        // the plane's centre.
        if (n == 0 || p.x < low.x) low.x = p.x;
        if (n == 0 || p.y < low.y) low.y = p.y;
        if (n == 0 || p.x > high.x) high.x = p.x;
        if (n == 0 || p.y > high.y) high.y = p.y;
        vertices[n++] = p;
    }
    GridPoint at = Project(direction);
    int result = 0;
    // The low edges belong to the box and the high edges do not: with x from 10 to 20, 10 passes
    // and 20 fails. An outline whose projection has no width or no height therefore contains
    // nothing.
    if (at.x >= low.x && at.x < high.x && at.y >= low.y && at.y < high.y) {
        result = PolygonContains(vertices, n, at) ? 1 : 0;
    }
    delete[] vertices;
    return result;
}

}  // namespace vezlo
