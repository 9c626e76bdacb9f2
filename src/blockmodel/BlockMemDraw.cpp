// TCXBlockMem: the block iterators of the face displays and the drawing of
// the block, cutoff, slice and interpolated-face modes.
#include <GL/gl.h>

#include <bit>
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

void BuildBlockArrays(TCXBlockMem& m, TBlockDrawCache& c) {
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
