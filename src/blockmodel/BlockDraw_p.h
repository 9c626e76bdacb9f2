#pragma once
// Private helpers of the block model's drawing and section walks.
#include <algorithm>
#include <cstdint>

#include "blockmodel/BlockMem.h"

namespace zt::blockdraw {

// The visible range of the model held inside its blocks: hi indexes past the
// last block are taken as the last block. False, with nothing to walk, when the
// model's arrays do not match its counts, a low index lies outside the model or
// a range is empty after holding. Every walk goes through this, so none reads
// outside the class bytes or the per-axis arrays whatever range the header holds.
inline bool WalkableRange(const TCXBlockMem& m, int32_t r[6]) {
    const TCXBlockFileHeader& h = m.Header;
    const int32_t n[3] = {h.NumBlocksX, h.NumBlocksY, h.NumBlocksZ};
    if (n[0] <= 0 || n[1] <= 0 || n[2] <= 0) return false;
    const size_t count = static_cast<size_t>(n[0]) * static_cast<size_t>(n[1]) * static_cast<size_t>(n[2]);
    if (m.ClassIndex.size() != count || m.BlockCount != static_cast<int64_t>(count)) return false;
    if (h.BlockWidthX.size() != size_t(n[0]) || h.BlockEdgeX.size() != size_t(n[0]) ||
        h.BlockWidthY.size() != size_t(n[1]) || h.BlockEdgeY.size() != size_t(n[1]) ||
        h.BlockWidthZ.size() != size_t(n[2]) || h.BlockEdgeZ.size() != size_t(n[2]))
        return false;
    for (int a = 0; a < 3; ++a) {
        const int32_t lo = h.VisibleRange[2 * a], hi = std::min(h.VisibleRange[2 * a + 1], n[a] - 1);
        if (lo < 0 || lo >= n[a] || hi < lo) return false;
        r[2 * a] = lo;
        r[2 * a + 1] = hi;
    }
    return true;
}

// The block iterator's step inside a held range r (x fastest, then y, then z).
inline bool StepWithin(TCXBlockMem& m, const int32_t r[6]) {
    if (++m.IteratorX > r[1]) {
        m.IteratorX = r[0];
        if (++m.IteratorY > r[3]) {
            m.IteratorY = r[2];
            ++m.IteratorZ;
        }
    }
    return m.IteratorZ <= r[5];
}

// Where a corner of a block lies along x, y and z: 0 at the low edge, 1 at the high one.
struct CornerAt {
    uint8_t x, y, z;
};

// The face table's order of the corners, and the marching-cubes order.
inline constexpr CornerAt kFaceCornerOrder[8] = {{0, 1, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 1},
                                                 {1, 1, 0}, {1, 0, 0}, {1, 0, 1}, {1, 1, 1}};
inline constexpr CornerAt kCubeCornerOrder[8] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1},
                                                 {0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}};

// The eight corners of block (x, y, z) in the given order.
inline void BlockCorners(const TCXBlockMem& m, int x, int y, int z, const CornerAt (&order)[8],
                         TCXVector3D c[8]) {
    const TCXBlockFileHeader& h = m.Header;
    const double xs[2] = {h.BlockEdgeX[x], h.BlockEdgeX[x] + h.BlockWidthX[x]};
    const double ys[2] = {h.BlockEdgeY[y], h.BlockEdgeY[y] + h.BlockWidthY[y]};
    const double zs[2] = {h.BlockEdgeZ[z], h.BlockEdgeZ[z] + h.BlockWidthZ[z]};
    for (int k = 0; k < 8; ++k) c[k] = {xs[order[k].x], ys[order[k].y], zs[order[k].z]};
}

// Index of block (x, y, z).
inline int64_t BlockIndex(const TCXBlockMem& m, int64_t x, int64_t y, int64_t z) {
    return int64_t{m.Header.NumBlocksX} * (y + z * m.Header.NumBlocksY) + x;
}

// What the arrays of the model are built from.
inline TBlockDrawKey BlockDrawKeyOf(const TCXBlockMem& m) {
    const TCXBlockFileHeader& h = m.Header;
    TBlockDrawKey k;
    k.Generation = m.DrawGeneration;
    k.Loaded = m.IsLoaded();
    k.Mode = h.DisplayMode;
    k.Dims[0] = h.NumBlocksX;
    k.Dims[1] = h.NumBlocksY;
    k.Dims[2] = h.NumBlocksZ;
    std::copy(std::begin(h.VisibleRange), std::end(h.VisibleRange), k.Range);
    k.Origin[0] = h.OriginX;
    k.Origin[1] = h.OriginY;
    k.Origin[2] = h.OriginZ;
    k.AxisData[0] = h.BlockEdgeX.data();
    k.AxisData[1] = h.BlockEdgeY.data();
    k.AxisData[2] = h.BlockEdgeZ.data();
    k.ClassData = m.ClassIndex.data();
    k.ClassSize = m.ClassIndex.size();
    k.CutoffValue = h.CutoffValue;
    k.DataMin = h.DataMin;
    k.NumClasses = h.NumClasses;
    k.Bounds.assign(std::begin(h.ClassBounds), std::end(h.ClassBounds));
    k.Colours = m.ColourArray;
    return k;
}

}  // namespace zt::blockdraw
