#include "datafile/CXPoint.h"

#include <cstring>

#include "platform/ByteOrder.h"

namespace zt {

void TCXPoint::Encode(uint8_t out[kSize]) const {
    out[0] = Flags;
    std::memcpy(out + 1, Reserved, sizeof Reserved);
    PutLE(out, 8, x);
    PutLE(out, 16, y);
    PutLE(out, 24, z);
}

TCXPoint TCXPoint::Decode(const uint8_t in[kSize]) {
    TCXPoint p;
    p.Flags = in[0];
    std::memcpy(p.Reserved, in + 1, sizeof p.Reserved);
    p.x = GetLE<double>(in, 8);
    p.y = GetLE<double>(in, 16);
    p.z = GetLE<double>(in, 24);
    return p;
}

}  // namespace zt
