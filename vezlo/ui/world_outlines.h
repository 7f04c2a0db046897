#pragma once
// The map picker's built-in land outlines: 49 coarse polygons of whole-degree
// vertices (latitude -90..90, longitude -180..180), continents first, then
// islands, drawn in this order. Most polygons repeat their first vertex at
// the end; two equal vertices stand for an island of one pixel.
#include <cstdint>

namespace vezlo {

struct MapVertex {
    int32_t latitude;   // degrees, north positive
    int32_t longitude;  // degrees, east positive
};

constexpr int kMapPolygonCount = 49;
constexpr int kMapVertexCount = 492;

// Vertices of each polygon, in drawing order; they sum to kMapVertexCount.
extern const int MapOutlineSizes[kMapPolygonCount];
// All vertices, polygon after polygon.
const MapVertex* MapOutlineVertices();

}  // namespace vezlo
