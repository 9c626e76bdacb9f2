#pragma once
// Private helpers of the block model's drawing and section walks.
#include <algorithm>
#include <cstdint>
#include <vector>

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

// The class of a threshold: the number of leading class bounds below it.
inline int ThresholdClass(const TCXBlockMem& m, float threshold) {
    const int n = m.Header.NumClasses;
    const int bounds = std::min(n, kMaxClassBounds);
    for (int k = 0; k < bounds; ++k)
        if (threshold <= m.Header.ClassBounds[k]) return k;
    return std::max(n, 0);
}

// The exposed faces of block (x, y, z) of the held range r in the walk of the
// face displays with class threshold t (t = -1: every non-null block): 0 when
// the block is not drawn (class 255 or not above t) or has no face on the edge
// of the range or next to a block not drawn.
inline uint8_t ExposedFaces(const TCXBlockMem& m, int t, const int32_t r[6], int x, int y, int z) {
    const int64_t nx = m.Header.NumBlocksX, nxy = nx * m.Header.NumBlocksY;
    const uint8_t* cls = m.ClassIndex.data();
    auto drawn = [cls, t](int64_t i) {
        const int c = cls[i];
        return c != 255 && c > t;
    };
    const int64_t i = BlockIndex(m, x, y, z);
    if (!drawn(i)) return 0;
    uint8_t mask = 0;
    if (x == r[0] || !drawn(i - 1)) mask |= kFaceWest;
    if (y == r[2] || !drawn(i - nx)) mask |= kFaceSouth;
    if (z == r[4] || !drawn(i - nxy)) mask |= kFaceBottom;
    if (x == r[1] || !drawn(i + 1)) mask |= kFaceEast;
    if (y == r[3] || !drawn(i + nx)) mask |= kFaceNorth;
    if (z == r[5] || !drawn(i + nxy)) mask |= kFaceTop;
    return mask;
}

// A line in the world: p + t d.
struct MouseLine {
    double p[3], d[3];
};

// The blocks of the held range r that the line passes through, each with its
// neighbours on every side (what rounding between the line and the window
// arithmetic can move a hit onto), as block indexes in walk order.
std::vector<int64_t> BlocksAlongLine(const TCXBlockMem& m, const int32_t r[6], const MouseLine& line);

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
