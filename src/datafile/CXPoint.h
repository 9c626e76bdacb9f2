#pragma once
// A stored vertex: a flag byte, seven fill bytes and the three coordinates.
// Graphics layer files hold these 32-byte records exactly as they sit in memory.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "datafile/CXVector3D.h"

namespace zt {

struct TCXPoint {
    static constexpr uint8_t kHidden = 0x20;
    static constexpr size_t kSize = 32;

    uint8_t Flags = 0;
    uint8_t Reserved[7] = {0, 0, 0, 0, 0, 0, 0};
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    TCXPoint() = default;
    TCXPoint(const TCXPoint&) = default;
    explicit TCXPoint(const TCXVector3D& v) : x(v.x), y(v.y), z(v.z) {}

    // Copies the coordinates and the flags (the fill bytes are not part of the value).
    TCXPoint& operator=(const TCXPoint& o) {
        x = o.x;
        y = o.y;
        z = o.z;
        Flags = o.Flags;
        return *this;
    }
    // Takes the coordinates of v; the point becomes visible (flags 0).
    TCXPoint& operator=(const TCXVector3D& v) {
        x = v.x;
        y = v.y;
        z = v.z;
        Flags = 0;
        return *this;
    }

    // Coordinates only; the flags are ignored.
    bool operator==(const TCXVector3D& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const TCXPoint& o) const { return x != o.x || y != o.y || z != o.z; }

    bool Hidden() const { return (Flags & kHidden) != 0; }
    TCXVector3D Position() const { return {x, y, z}; }

    // The 32 stored bytes (little-endian doubles).
    void Encode(uint8_t out[kSize]) const;
    static TCXPoint Decode(const uint8_t in[kSize]);
};

static_assert(std::is_standard_layout_v<TCXPoint>);
static_assert(sizeof(TCXPoint) == TCXPoint::kSize, "TCXPoint is a 32-byte file record");
static_assert(offsetof(TCXPoint, Flags) == 0 && offsetof(TCXPoint, x) == 8 && offsetof(TCXPoint, y) == 16 &&
              offsetof(TCXPoint, z) == 24);

}  // namespace zt
