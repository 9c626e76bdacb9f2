#pragma once
// The colour stretch file (.zcs): a count and up to 100 colours 0x00BBGGRR,
// 404 bytes, little-endian, no magic.
#include <cstdint>

namespace zt {

struct TColourStretchData {
    int32_t count = 0;
    uint32_t colour[100] = {};
};
static_assert(sizeof(TColourStretchData) == 404, "colour stretch file is 404 bytes");

}  // namespace zt
