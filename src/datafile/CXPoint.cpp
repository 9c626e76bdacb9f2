#include "datafile/CXPoint.h"

#include <bit>
#include <cstring>

namespace zt {

static_assert(std::endian::native == std::endian::little, "file records are little-endian");

void TCXPoint::Encode(uint8_t out[kSize]) const {
    out[0] = Flags;
    std::memcpy(out + 1, Reserved, sizeof Reserved);
    std::memcpy(out + 8, &x, 8);
    std::memcpy(out + 16, &y, 8);
    std::memcpy(out + 24, &z, 8);
}

TCXPoint TCXPoint::Decode(const uint8_t in[kSize]) {
    TCXPoint p;
    p.Flags = in[0];
    std::memcpy(p.Reserved, in + 1, sizeof p.Reserved);
    std::memcpy(&p.x, in + 8, 8);
    std::memcpy(&p.y, in + 16, 8);
    std::memcpy(&p.z, in + 24, 8);
    return p;
}

}  // namespace zt
