// TCXBlockMem: the block iterators of the face displays and the drawing of
// the block, cutoff, slice and interpolated-face modes.
#include <GL/gl.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "blockmodel/BlockDraw_p.h"
#include "blockmodel/BlockMem.h"

namespace zt {

using blockdraw::BlockCorners;
using blockdraw::BlockDrawKeyOf;
using blockdraw::BlockIndex;
using blockdraw::ExposedFaces;
using blockdraw::kFaceCornerOrder;
using blockdraw::StepWithin;
using blockdraw::ThresholdClass;
using blockdraw::WalkableRange;

namespace {

// The walk shared by the exposed and the cutoff blocks: a block is drawn when
// its class is not 255 and above t (t = -1: every non-null block). A face is
// exposed on the edge of the visible range or next to a block not drawn.
bool NextFaceBlock(TCXBlockMem& m, int t, TCXVector3D corners[8], int32_t* colour, uint8_t* faces) {
    int32_t r[6];
    if (!WalkableRange(m, r)) {
        m.ResetIterator();
        return false;
    }
    for (;;) {
        const int x = m.IteratorX, y = m.IteratorY, z = m.IteratorZ;
        // Past the end, or an iterator left outside the range: the walk is over.
        if (z > r[5] || z < r[4] || y < r[2] || y > r[3] || x < r[0] || x > r[1]) {
            m.ResetIterator();
            return false;
        }
        StepWithin(m, r);
        const uint8_t mask = ExposedFaces(m, t, r, x, y, z);
        if (mask == 0) continue;
        BlockCorners(m, x, y, z, kFaceCornerOrder, corners);
        *colour = m.GetBlockColour(BlockIndex(m, x, y, z));
        *faces = mask;
        return true;
    }
}

// --- Quads between block centres on the sides of the visible box ---

struct Side {
    int fixedAxis;  // 0 x, 1 y, 2 z
    bool high;      // at the high end of the fixed axis
    int fast, slow;
    int offsets[4][2];  // (fast, slow) offsets of corners 0..3
    float normal[3];
};

// West, East, South, North, Bottom.
const Side kSides[5] = {
    {0, false, 1, 2, {{1, 0}, {0, 0}, {0, 1}, {1, 1}}, {-1.0f, 0.0f, 0.0f}},
    {0, true, 1, 2, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {1.0f, 0.0f, 0.0f}},
    {1, false, 0, 2, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0.0f, -1.0f, 0.0f}},
    {1, true, 0, 2, {{1, 0}, {0, 0}, {0, 1}, {1, 1}}, {0.0f, 1.0f, 0.0f}},
    {2, false, 0, 1, {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {0.0f, 0.0f, -1.0f}},
};
enum SideIndex { kWest, kEast, kSouth, kNorth, kBottom };

double Centre(const TCXBlockMem& m, int axis, int i) {
    const TCXBlockFileHeader& h = m.Header;
    switch (axis) {
        case 0:
            return h.BlockEdgeX[i] + h.BlockWidthX[i] * 0.5;
        case 1:
            return h.BlockEdgeY[i] + h.BlockWidthY[i] * 0.5;
        default:
            return h.BlockEdgeZ[i] + h.BlockWidthZ[i] * 0.5;
    }
}

double& Coord(TCXVector3D& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

int32_t& Iterator(TCXBlockMem& m, int axis) {
    return axis == 0 ? m.IteratorX : axis == 1 ? m.IteratorY : m.IteratorZ;
}

void FaceStart(const TCXBlockMem& m, const Side& s, TCXVector3D quad[4]) {
    int32_t r[6];
    if (!WalkableRange(m, r)) return;
    const double c = Centre(m, s.fixedAxis, r[2 * s.fixedAxis + (s.high ? 1 : 0)]);
    for (int k = 0; k < 4; ++k) Coord(quad[k], s.fixedAxis) = c;
}

bool NextFaceQuad(TCXBlockMem& m, const Side& s, TCXVector3D quad[4], int32_t colours[4], uint8_t* valid) {
    int32_t r[6];
    if (!WalkableRange(m, r)) {
        m.ResetIterator();
        return false;
    }
    int32_t& fast = Iterator(m, s.fast);
    int32_t& slow = Iterator(m, s.slow);
    const int32_t fastLo = r[2 * s.fast], fastHi = r[2 * s.fast + 1];
    const int32_t slowLo = r[2 * s.slow], slowHi = r[2 * s.slow + 1];
    if (slow >= slowHi || slow < slowLo || fast < fastLo) {
        m.ResetIterator();
        return false;
    }
    if (fast >= fastHi) return false;
    const int fixed = r[2 * s.fixedAxis + (s.high ? 1 : 0)];
    uint8_t mask = 0;
    for (int k = 0; k < 4; ++k) {
        const int f = fast + s.offsets[k][0], w = slow + s.offsets[k][1];
        Coord(quad[k], s.fast) = Centre(m, s.fast, f);
        Coord(quad[k], s.slow) = Centre(m, s.slow, w);
        int ix[3];
        ix[s.fixedAxis] = fixed;
        ix[s.fast] = f;
        ix[s.slow] = w;
        colours[k] = m.GetBlockColour(BlockIndex(m, ix[0], ix[1], ix[2]));
        if (colours[k] != NoColour) mask |= uint8_t(1u << k);
    }
    *valid = mask;
    if (++fast >= fastHi) {
        fast = fastLo;
        ++slow;
    }
    return true;
}

// The walk of the display mode. block(corners, colour, mask) for each drawn
// block; side(index) when a side of the interpolated faces starts, and
// quad(quad, colours) for each of its quads whose four blocks are non-null.
template <typename Block, typename SideStart, typename Quad>
void WalkDisplay(TCXBlockMem& m, Block&& block, SideStart&& side, Quad&& quad) {
    const uint8_t mode = m.GetDisplayMode();
    m.ResetIterator();
    TCXVector3D corners[8];
    int32_t colour = 0;
    uint8_t faces = 0;
    if (mode == dmCutoff || mode == dmSliceClip) {
        // The slab of the slice mode leaves out every block of class 0.
        const float threshold = m.Header.DisplayMode == dmCutoff
                                    ? m.Header.CutoffValue
                                    : static_cast<float>(m.Header.DataMin - 0.0001);
        while (m.NextCutoffBlock(threshold, corners, &colour, &faces))
            if (colour != NoColour) block(corners, colour, faces);
    } else if (mode == dmInterpolatedFaces) {
        // West, East, South, North, Bottom: the walks of FaceStartWest and
        // NextFaceQuadWest and their siblings.
        TCXVector3D q[4];
        int32_t colours[4];
        uint8_t valid = 0;
        for (int s = 0; s < 5; ++s) {
            FaceStart(m, kSides[s], q);
            side(s);
            while (NextFaceQuad(m, kSides[s], q, colours, &valid))
                if (valid == 15) quad(q, colours);
        }
    } else {
        while (m.NextExposedBlock(corners, &colour, &faces))
            if (colour != NoColour) block(corners, colour, faces);
    }
}

// The arrays by two walks of the display (a count, then the fill).
void BuildBlockArraysByWalk(TCXBlockMem& m, TBlockDrawCache& c) {
    c.Reset();
    TBlockDrawArrays& a = c.Arrays;
    a.Primitive = TBlockDrawArrays::Quads;
    a.PerVertexNormals = true;
    if (!m.IsLoaded()) return;

    size_t vertices = 0;
    WalkDisplay(
        m, [&](const TCXVector3D*, int32_t, uint8_t faces) { vertices += 4 * std::popcount(faces); },
        [](int) {}, [&](const TCXVector3D*, const int32_t*) { vertices += 4; });
    if (vertices > c.MaxVertices) {
        c.Immediate = true;
        return;
    }
    try {
        a.Reserve(vertices);
    } catch (const std::bad_alloc&) {
        c.Reset();
        c.Immediate = true;
        return;
    }
    const float* sideNormal = kSides[kWest].normal;
    WalkDisplay(
        m,
        [&](const TCXVector3D* corners, int32_t colour, uint8_t faces) {
            const TRgb rgb = RgbOf(colour);
            for (int row : BlockFaceDrawOrder) {
                if (!(faces & (1u << row))) continue;
                for (int k = 0; k < 4; ++k) {
                    const TCXVector3D& p = corners[BlockFaceCorners[row][k]];
                    a.AddVertex(p.x, p.y, p.z, rgb);
                    a.AddAxisNormal(BlockFaceNormals[row]);
                }
            }
        },
        [&](int s) { sideNormal = kSides[s].normal; },
        [&](const TCXVector3D* q, const int32_t* colours) {
            for (int k = 0; k < 4; ++k) {
                a.AddVertex(q[k].x, q[k].y, q[k].z, RgbOf(colours[k]));
                a.AddAxisNormal(sideNormal);
            }
        });
}

// --- One pass over the class bytes, row by row ---
//
// Whether each block is drawn is kept as one byte (0 or 1) per block for the
// plane below, the current plane and the plane above, each row padded with a
// zero at both ends of the visible range (and enough zeros after it for a word
// read), so the edges of the range read as blocks not drawn. Eight blocks are
// tested at once: drawn and with at least one neighbour not drawn.

static_assert(std::endian::native == std::endian::little, "the word tests take byte k as bits 8k..8k+7");

inline uint64_t Word(const uint8_t* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// The vertex arrays written through raw pointers, grown as they fill.
class TFaceWriter {
public:
    TFaceWriter(TBlockDrawArrays& a, size_t maxVertices) : a_(a), max_(maxVertices) {}

    // Room for n more vertices; false when that passes the budget. The
    // arrays are sized a chunk at a time within what they hold.
    bool Room(size_t n) {
        if (count_ + n > max_) return false;
        if (count_ + n > size_) {
            const size_t held = a_.Positions.capacity() / 3;
            size_t want = std::min(std::max(count_ + n, size_ + kChunk), max_);
            if (want > held) want = std::min(std::max(want, held + held / 2), max_);
            a_.Positions.resize(want * 3);
            a_.Normals.resize(want * 3);
            a_.Colours.resize(want * 4);
            size_ = want;
        }
        return true;
    }
    void Reserve(size_t n) {
        n = std::min(n, max_);
        a_.Positions.reserve(n * 3);
        a_.Normals.reserve(n * 3);
        a_.Colours.reserve(n * 4);
    }
    void Vertex(float x, float y, float z, const int8_t n[3], const uint8_t rgba[4]) {
        float* p = a_.Positions.data() + count_ * 3;
        p[0] = x;
        p[1] = y;
        p[2] = z;
        int8_t* q = a_.Normals.data() + count_ * 3;
        q[0] = n[0];
        q[1] = n[1];
        q[2] = n[2];
        std::memcpy(a_.Colours.data() + count_ * 4, rgba, 4);
        ++count_;
    }
    // Trims the arrays to what was written, giving back a large unused tail.
    void Finish() {
        a_.Positions.resize(count_ * 3);
        a_.Normals.resize(count_ * 3);
        a_.Colours.resize(count_ * 4);
        if (a_.Positions.capacity() / 3 - count_ > count_ / 4) {
            a_.Positions.shrink_to_fit();
            a_.Normals.shrink_to_fit();
            a_.Colours.shrink_to_fit();
        }
    }

private:
    TBlockDrawArrays& a_;
    size_t max_;
    size_t count_ = 0;
    size_t size_ = 0;
    static constexpr size_t kChunk = 16384;
};

// False when the arrays would pass the budget (nothing kept).
bool BuildFaceArraysByRows(TCXBlockMem& m, int t, TBlockDrawCache& c) {
    int32_t r[6];
    if (!WalkableRange(m, r)) return true;
    const TCXBlockFileHeader& h = m.Header;
    const int64_t nx = h.NumBlocksX, nxy = nx * h.NumBlocksY;
    const int64_t rx = r[1] - r[0] + 1, ry = r[3] - r[2] + 1;
    const size_t rowLen = size_t(rx) + 2 + 8;
    const size_t planeLen = rowLen * size_t(ry);

    uint8_t drawn[256];
    for (int k = 0; k < 256; ++k) drawn[k] = (k != 255 && k > t) ? 1 : 0;

    // The corners of each block along each axis, as the walk's corners give them.
    std::vector<float> lo[3], hi[3];
    const std::vector<double>* edges[3] = {&h.BlockEdgeX, &h.BlockEdgeY, &h.BlockEdgeZ};
    const std::vector<float>* widths[3] = {&h.BlockWidthX, &h.BlockWidthY, &h.BlockWidthZ};
    for (int ax = 0; ax < 3; ++ax) {
        const int32_t first = r[2 * ax], last = r[2 * ax + 1];
        lo[ax].resize(size_t(last - first + 1));
        hi[ax].resize(size_t(last - first + 1));
        for (int32_t i = first; i <= last; ++i) {
            const double e = (*edges[ax])[size_t(i)];
            lo[ax][size_t(i - first)] = static_cast<float>(e);
            hi[ax][size_t(i - first)] = static_cast<float>(e + (*widths[ax])[size_t(i)]);
        }
    }

    std::vector<uint8_t> planes(planeLen * 3 + rowLen, 0);
    const uint8_t* zeroRow = planes.data() + planeLen * 3;
    const uint8_t* cls = m.ClassIndex.data();
    auto fillPlane = [&](uint8_t* plane, int32_t z) {
        for (int64_t y = 0; y < ry; ++y) {
            const uint8_t* src = cls + (z * nxy + (r[2] + y) * nx + r[0]);
            uint8_t* dst = plane + size_t(y) * rowLen + 1;
            for (int64_t x = 0; x < rx; ++x) dst[x] = drawn[src[x]];
        }
    };
    uint8_t* below = planes.data();
    uint8_t* here = below + planeLen;
    uint8_t* above = here + planeLen;
    fillPlane(here, r[4]);

    // Corner selectors (low 0, high 1 on x, y, z) of each face row, in the
    // face table's order of corners; normals as the arrays hold them.
    struct FaceRow {
        uint8_t bit;
        uint8_t sel[4][3];
        int8_t normal[3];
    };
    FaceRow rows[6];
    for (int k = 0; k < 6; ++k) {
        const int row = BlockFaceDrawOrder[k];
        rows[k].bit = uint8_t(1u << row);
        for (int v = 0; v < 4; ++v) {
            const blockdraw::CornerAt at = kFaceCornerOrder[BlockFaceCorners[row][v]];
            rows[k].sel[v][0] = at.x;
            rows[k].sel[v][1] = at.y;
            rows[k].sel[v][2] = at.z;
        }
        for (int a = 0; a < 3; ++a) {
            const float n = BlockFaceNormals[row][a];
            rows[k].normal[a] = n > 0.0f ? int8_t{127} : n < 0.0f ? int8_t{-128} : int8_t{0};
        }
    }

    TFaceWriter out(c.Arrays, c.MaxVertices);
    // A first guess: the faces on the sides of the range.
    out.Reserve(size_t(8) * size_t(rx * ry + ry * (r[5] - r[4] + 1) + rx * (r[5] - r[4] + 1)));
    const size_t colours = m.ColourArray.size();

    for (int32_t z = r[4]; z <= r[5]; ++z) {
        const bool hasBelow = z > r[4], hasAbove = z < r[5];
        if (hasAbove) fillPlane(above, z + 1);
        const float z0 = lo[2][size_t(z - r[4])], z1 = hi[2][size_t(z - r[4])];
        for (int64_t y = 0; y < ry; ++y) {
            const uint8_t* row = here + size_t(y) * rowLen;
            const uint8_t* rowS = y > 0 ? row - rowLen : zeroRow;
            const uint8_t* rowN = y + 1 < ry ? row + rowLen : zeroRow;
            const uint8_t* rowB = hasBelow ? below + size_t(y) * rowLen : zeroRow;
            const uint8_t* rowT = hasAbove ? above + size_t(y) * rowLen : zeroRow;
            const uint8_t* rowCls = cls + (z * nxy + (r[2] + y) * nx + r[0]);
            const float y0 = lo[1][size_t(y)], y1 = hi[1][size_t(y)];
            for (int64_t p = 1; p <= rx; p += 8) {
                const uint64_t inner = Word(row + p - 1) & Word(row + p + 1) & Word(rowS + p) & Word(rowN + p) &
                                       Word(rowB + p) & Word(rowT + p);
                uint64_t any = Word(row + p) & ~inner;
                while (any) {
                    const int64_t q = p + (std::countr_zero(any) >> 3);
                    any &= any - 1;
                    const uint8_t mask = uint8_t((row[q - 1] ? 0 : kFaceWest) | (rowS[q] ? 0 : kFaceSouth) |
                                                 (row[q + 1] ? 0 : kFaceEast) | (rowN[q] ? 0 : kFaceNorth) |
                                                 (rowT[q] ? 0 : kFaceTop) | (rowB[q] ? 0 : kFaceBottom));
                    const uint8_t k = rowCls[q - 1];
                    // A class without a colour is not drawn.
                    if (k >= colours || m.ColourArray[k] == NoColour) continue;
                    const TRgb rgb = RgbOf(m.ColourArray[k]);
                    const uint8_t rgba[4] = {rgb.r, rgb.g, rgb.b, 255};
                    if (!out.Room(size_t(4) * size_t(std::popcount(mask)))) return false;
                    const float xs[2] = {lo[0][size_t(q - 1)], hi[0][size_t(q - 1)]};
                    const float ys[2] = {y0, y1}, zs[2] = {z0, z1};
                    for (const FaceRow& f : rows) {
                        if (!(mask & f.bit)) continue;
                        for (int v = 0; v < 4; ++v)
                            out.Vertex(xs[f.sel[v][0]], ys[f.sel[v][1]], zs[f.sel[v][2]], f.normal, rgba);
                    }
                }
            }
        }
        uint8_t* old = below;
        below = here;
        here = above;
        above = old;
    }
    out.Finish();
    return true;
}

// The arrays of the display mode: the face displays in one pass over the
// class bytes, the interpolated faces by the walk of the sides.
void BuildBlockArrays(TCXBlockMem& m, TBlockDrawCache& c) {
    const uint8_t mode = m.GetDisplayMode();
    if (mode == dmInterpolatedFaces) {
        BuildBlockArraysByWalk(m, c);
        return;
    }
    c.Reset();
    TBlockDrawArrays& a = c.Arrays;
    a.Primitive = TBlockDrawArrays::Quads;
    a.PerVertexNormals = true;
    if (!m.IsLoaded()) return;
    m.ResetIterator();
    int t = -1;
    if (mode == dmCutoff || mode == dmSliceClip) {
        const float threshold = mode == dmCutoff ? m.Header.CutoffValue
                                                 : static_cast<float>(m.Header.DataMin - 0.0001);
        t = ThresholdClass(m, threshold);
    }
    bool kept = false;
    try {
        kept = BuildFaceArraysByRows(m, t, c);
    } catch (const std::bad_alloc&) {
        kept = false;
    }
    if (!kept) {
        c.Reset();
        c.Immediate = true;
    }
}

}  // namespace

// --- Block iterators ---

bool TCXBlockMem::NextExposedBlock(TCXVector3D corners[8], int32_t* colour, uint8_t* faces) {
    return NextFaceBlock(*this, -1, corners, colour, faces);
}

bool TCXBlockMem::NextCutoffBlock(float threshold, TCXVector3D corners[8], int32_t* colour, uint8_t* faces) {
    return NextFaceBlock(*this, ThresholdClass(*this, threshold), corners, colour, faces);
}

void TCXBlockMem::FaceStartWest(TCXVector3D quad[4]) const { FaceStart(*this, kSides[kWest], quad); }
void TCXBlockMem::FaceStartEast(TCXVector3D quad[4]) const { FaceStart(*this, kSides[kEast], quad); }
void TCXBlockMem::FaceStartSouth(TCXVector3D quad[4]) const { FaceStart(*this, kSides[kSouth], quad); }
void TCXBlockMem::FaceStartNorth(TCXVector3D quad[4]) const { FaceStart(*this, kSides[kNorth], quad); }
void TCXBlockMem::FaceStartBottom(TCXVector3D quad[4]) const { FaceStart(*this, kSides[kBottom], quad); }

bool TCXBlockMem::NextFaceQuadWest(TCXVector3D quad[4], int32_t colours[4], uint8_t* valid) {
    return NextFaceQuad(*this, kSides[kWest], quad, colours, valid);
}
bool TCXBlockMem::NextFaceQuadEast(TCXVector3D quad[4], int32_t colours[4], uint8_t* valid) {
    return NextFaceQuad(*this, kSides[kEast], quad, colours, valid);
}
bool TCXBlockMem::NextFaceQuadSouth(TCXVector3D quad[4], int32_t colours[4], uint8_t* valid) {
    return NextFaceQuad(*this, kSides[kSouth], quad, colours, valid);
}
bool TCXBlockMem::NextFaceQuadNorth(TCXVector3D quad[4], int32_t colours[4], uint8_t* valid) {
    return NextFaceQuad(*this, kSides[kNorth], quad, colours, valid);
}
bool TCXBlockMem::NextFaceQuadBottom(TCXVector3D quad[4], int32_t colours[4], uint8_t* valid) {
    return NextFaceQuad(*this, kSides[kBottom], quad, colours, valid);
}

// --- Drawing ---

void TCXBlockMem::BuildBlockDrawArraysByWalk(TBlockDrawCache& out) {
    BuildBlockArraysByWalk(*this, out);
    out.Key = BlockDrawKeyOf(*this);
    out.Valid = true;
}

const TBlockDrawCache& TCXBlockMem::BlockDrawCache() {
    TBlockDrawKey key = BlockDrawKeyOf(*this);
    if (!BlockCache.Valid || !(BlockCache.Key == key)) {
        BuildBlockArrays(*this, BlockCache);
        BlockCache.Key = std::move(key);
        BlockCache.Valid = true;
    }
    return BlockCache;
}

void TCXBlockMem::Draw() {
    if (!IsLoaded()) return;
    const TBlockDrawCache& c = BlockDrawCache();
    if (c.Immediate) {
        DrawImmediate();
        return;
    }
    glLineWidth(1.0f);
    c.Arrays.Submit();
}

void TCXBlockMem::DrawImmediate() {
    if (!IsLoaded()) return;
    glLineWidth(1.0f);
    glBegin(GL_QUADS);
    WalkDisplay(
        *this,
        [](const TCXVector3D* corners, int32_t colour, uint8_t faces) {
            const TRgb rgb = RgbOf(colour);
            glColor3ub(rgb.r, rgb.g, rgb.b);
            for (int row : BlockFaceDrawOrder) {
                if (!(faces & (1u << row))) continue;
                const float* n = BlockFaceNormals[row];
                glNormal3f(n[0], n[1], n[2]);
                for (int k = 0; k < 4; ++k) {
                    const TCXVector3D& p = corners[BlockFaceCorners[row][k]];
                    glVertex3d(p.x, p.y, p.z);
                }
            }
        },
        [](int s) {
            const float* n = kSides[s].normal;
            glNormal3f(n[0], n[1], n[2]);
        },
        [](const TCXVector3D* q, const int32_t* colours) {
            for (int k = 0; k < 4; ++k) {
                const TRgb rgb = RgbOf(colours[k]);
                glColor3ub(rgb.r, rgb.g, rgb.b);
                glVertex3d(q[k].x, q[k].y, q[k].z);
            }
        });
    glEnd();
}

}  // namespace zt
