#pragma once
// Colour stretch files as another program's writer would lay them out.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "support/LittleEndianBytes.h"

namespace zt::test {

// The 404 bytes of a file: the count, then the colours given in the first
// slots and zero in the rest of the 100.
inline std::string StretchFileBytes(int32_t count, std::initializer_list<uint32_t> colours) {
    std::string s = U32(static_cast<uint32_t>(count));
    int n = 0;
    for (uint32_t c : colours) {
        s += U32(c);
        ++n;
    }
    for (; n < 100; ++n) s += U32(0);
    return s;
}

}  // namespace zt::test
