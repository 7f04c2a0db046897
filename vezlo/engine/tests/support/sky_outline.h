#pragma once
// Obstruction outlines for tests, written as vertex lists.
#include "obstruction.h"

#include <initializer_list>
#include <vector>

// An outline of (elevation, azimuth) vertices in degrees, in order.
inline vezlo::Obstruction Outline(std::initializer_list<vezlo::point<double>> vertices) {
    vezlo::Obstruction outline;
    for (const vezlo::point<double>& v : vertices) outline.Append(v);
    return outline;
}

// The vertices of an outline, in order.
inline std::vector<vezlo::point<double>> Vertices(const vezlo::Obstruction& outline) {
    std::vector<vezlo::point<double>> vertices;
    for (const vezlo::Node<vezlo::point<double>>* n = outline.HeadNode(); n != nullptr; n = n->next) {
        vertices.push_back(n->element);
    }
    return vertices;
}
