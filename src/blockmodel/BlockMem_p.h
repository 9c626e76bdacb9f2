#pragma once
// Private helpers of TCXBlockMem shared by its source files.
#include <algorithm>

#include "blockmodel/BlockMem.h"

namespace zt {

// Walks the blocks of the visible range in block order (z, then y, then x)
// through the 256-value read window: a window is reloaded at a block once the
// block lies more than 254 values past the window start, so its last value is
// never used. visit(value) is called for each block. False when a window load
// failed; the walk stops there.
template <typename Visit>
bool TCXBlockMem::ScanVisible(Visit&& visit) {
    const int32_t* r = Header.VisibleRange;
    const int64_t nx = Header.NumBlocksX;
    const int64_t nxy = nx * Header.NumBlocksY;
    if (BlockCount <= 0) return true;
    if (LoadWindow(0, PageBuffer) == 0) return false;
    int64_t start = 0;
    for (int64_t z = r[4]; z <= r[5]; ++z) {
        for (int64_t y = r[2]; y <= r[3]; ++y) {
            const int64_t row = nxy * z + nx * y;
            int64_t e = row + r[0];
            const int64_t end = row + static_cast<int64_t>(r[1]) + 1;
            // The row in runs of blocks that lie in the current window.
            while (e < end) {
                int64_t i = e - start;
                if (i < 0 || i > kWindowSize - 2) {
                    if (LoadWindow(e, PageBuffer) == 0) return false;
                    start = e;
                    i = 0;
                }
                const int64_t run = std::min<int64_t>(end - e, kWindowSize - 1 - i);
                const float* p = PageBuffer + i;
                for (int64_t j = 0; j < run; ++j) visit(p[j]);
                e += run;
            }
        }
    }
    return true;
}

}  // namespace zt
