#pragma once
// Private helpers of TCXBlockMem shared by its source files.
#include <algorithm>
#include <vector>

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

template <typename Chunk>
bool TCXBlockMem::ScanValueChunks(Chunk&& chunk) {
    constexpr int64_t kChunk = 65536;
    if (BlockCount <= 0) return true;
    std::vector<float> buf(static_cast<size_t>(std::min(BlockCount, kChunk)));
    for (int64_t first = 0; first < BlockCount; first += kChunk) {
        const int64_t n = std::min(kChunk, BlockCount - first);
        const size_t bytes = static_cast<size_t>(n) * sizeof(float);
        const int64_t at = first * static_cast<int64_t>(sizeof(float));
        if (!PagingFile.Seek(at) || PagingFile.Read(buf.data(), bytes) != bytes) return false;
        if (chunk(buf.data(), first, n) && (!PagingFile.Seek(at) || PagingFile.Write(buf.data(), bytes) != bytes))
            return false;
    }
    return true;
}

// The runs of blocks first .. first + n - 1 that lie in the visible range r of
// a model of nx x ny blocks a layer: span(a, b) for each, as offsets from first.
template <typename Span>
void VisibleSpans(const int32_t r[6], int64_t nx, int64_t ny, int64_t first, int64_t n, Span&& span) {
    const int64_t end = first + n;
    int64_t i = first;
    while (i < end) {
        const int64_t row = i / nx, rowStart = row * nx;
        const int64_t y = row % ny, z = row / ny;
        if (y >= r[2] && y <= r[3] && z >= r[4] && z <= r[5]) {
            const int64_t a = std::max(i, rowStart + r[0]), b = std::min(end, rowStart + r[1] + 1);
            if (a < b) span(a - first, b - first);
        }
        i = rowStart + nx;
    }
}

}  // namespace zt
