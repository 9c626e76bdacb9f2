#pragma once
// A point or vector in world coordinates: x easting, y northing, z elevation.
// Comparisons are exact; no tolerance is applied anywhere.

namespace zt {

struct TCXVector3D {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr TCXVector3D() = default;
    constexpr TCXVector3D(double ax, double ay, double az) : x(ax), y(ay), z(az) {}

    constexpr bool operator==(const TCXVector3D& o) const { return x == o.x && y == o.y && z == o.z; }
    constexpr TCXVector3D operator+(const TCXVector3D& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr TCXVector3D operator-(const TCXVector3D& o) const { return {x - o.x, y - o.y, z - o.z}; }
};

}  // namespace zt
