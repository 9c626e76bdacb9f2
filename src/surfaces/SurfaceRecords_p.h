#pragma once
// What both surface kinds do alike with their records: points with X, Y, Z,
// triangles with the point indices P1, P2, P3 and a normal NX, NY, NZ.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Messages.h"

namespace zt {

// Every corner of the triangle one of `count` points.
template <typename Triangle>
bool CornersIn(const Triangle& t, int64_t count) {
    return t.P1 >= 0 && t.P1 < count && t.P2 >= 0 && t.P2 < count && t.P3 >= 0 && t.P3 < count;
}

inline std::string InvalidCornerMessage(size_t triangle) {
    return "Triangle " + std::to_string(triangle + 1) + " References Invalid Point";
}

// Sets each triangle's unit normal from its corners; a triangle with a corner
// outside the points is told and skipped. False when some triangle has no
// area (its normal is left as it was).
template <typename Point, typename Triangle>
bool CalculateFaceNormals(const std::vector<Point>& points, std::vector<Triangle>& triangles) {
    bool result = true;
    const int64_t count = static_cast<int64_t>(points.size());
    for (size_t i = 0; i < triangles.size(); ++i) {
        Triangle& t = triangles[i];
        if (!CornersIn(t, count)) {
            ErrorDlg(InvalidCornerMessage(i));
            continue;
        }
        const Point& a = points[static_cast<size_t>(t.P1)];
        const Point& b = points[static_cast<size_t>(t.P2)];
        const Point& c = points[static_cast<size_t>(t.P3)];
        const double nx = (b.Y - a.Y) * (c.Z - a.Z) - (c.Y - a.Y) * (b.Z - a.Z);
        const double ny = (b.Z - a.Z) * (c.X - a.X) - (c.Z - a.Z) * (b.X - a.X);
        const double nz = (b.X - a.X) * (c.Y - a.Y) - (c.X - a.X) * (b.Y - a.Y);
        const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
        if (len == 0.0) {
            result = false;
            continue;
        }
        t.NX = static_cast<float>(nx / len);
        t.NY = static_cast<float>(ny / len);
        t.NZ = static_cast<float>(nz / len);
    }
    return result;
}

// The points' box as min X, Y, Z then max X, Y, Z; false when there are none.
template <typename Point>
bool PointExtents(const std::vector<Point>& points, double ext[6]) {
    if (points.empty()) return false;
    const Point& p0 = points[0];
    double e[6] = {p0.X, p0.Y, p0.Z, p0.X, p0.Y, p0.Z};
    for (size_t i = 1; i < points.size(); ++i) {
        const double c[3] = {points[i].X, points[i].Y, points[i].Z};
        for (int k = 0; k < 3; ++k) {
            if (c[k] <= e[k]) e[k] = c[k];
            if (c[k] >= e[k + 3]) e[k + 3] = c[k];
        }
    }
    std::memcpy(ext, e, sizeof e);
    return true;
}

}  // namespace zt
