// TCXBlockMem: the section display, the cut of the visible blocks by a plane.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "blockmodel/BlockDraw_p.h"
#include "blockmodel/BlockMem.h"
#include "blockmodel/BlockSection.h"
#include "datafile/TrianglePlane.h"

namespace zt {

using blockdraw::BlockCorners;
using blockdraw::BlockDrawKeyOf;
using blockdraw::BlockIndex;
using blockdraw::kCubeCornerOrder;
using blockdraw::StepWithin;
using blockdraw::WalkableRange;

namespace {

// Every cut, non-null block of the visible range in block order:
// polygon(points, n, colour). The blocks are those NextSectionBlock walks; a
// block whose corners the plane clearly leaves on one side (by more than a
// rounding margin, from the separable bounds of A x + B y + C z + D) is passed
// over without building its corners, and every other block takes the exact
// corner test.
template <typename Polygon>
void WalkSection(TCXBlockMem& m, const TTrianglePlane& plane, Polygon&& polygon) {
    int32_t r[6];
    if (!WalkableRange(m, r)) {
        m.ResetIterator();
        return;
    }
    const TCXBlockFileHeader& h = m.Header;
    // The coefficient k may be negative, which swaps the ends, hence the min and max: k = -2 on an
    // edge at 10 with width 5 gives -20 and -30, so lo = -30 and hi = -20.
    auto span = [](const std::vector<double>& edge, const std::vector<float>& width, double k, int i,
                   double& lo, double& hi) {
        const double a = k * edge[i], b = k * (edge[i] + width[i]);
        lo = std::min(a, b);
        hi = std::max(a, b);
    };
    const size_t nx = static_cast<size_t>(r[1] - r[0] + 1);
    std::vector<double> xlo(nx), xhi(nx);
    // Largest magnitude among D and the products on the three axes; it sizes the rounding margin
    // below.
    double scale = std::fabs(plane.D);
    for (size_t i = 0; i < nx; ++i) {
        span(h.BlockEdgeX, h.BlockWidthX, plane.A, r[0] + static_cast<int>(i), xlo[i], xhi[i]);
        scale = std::max(scale, std::max(std::fabs(xlo[i]), std::fabs(xhi[i])));
    }
    double ylo, yhi, zlo, zhi;
    // This pass over y, like the one over z, only feeds scale. Their bounds are worked out again
    // in the walk, while those of x are kept because the innermost loop needs them for every row.
    for (int y = r[2]; y <= r[3]; ++y) {
        span(h.BlockEdgeY, h.BlockWidthY, plane.B, y, ylo, yhi);
        scale = std::max(scale, std::max(std::fabs(ylo), std::fabs(yhi)));
    }
    for (int z = r[4]; z <= r[5]; ++z) {
        span(h.BlockEdgeZ, h.BlockWidthZ, plane.C, z, zlo, zhi);
        scale = std::max(scale, std::max(std::fabs(zlo), std::fabs(zhi)));
    }
    // Four terms are summed, each at most scale in size, so the margin grows with the coordinates:
    // a scale of 1e6 gives 0.004.
    const double margin = 1e-9 * 4 * scale;

    TCXVector3D corners[8], pts[6];
    for (int z = r[4]; z <= r[5]; ++z) {
        span(h.BlockEdgeZ, h.BlockWidthZ, plane.C, z, zlo, zhi);
        for (int y = r[2]; y <= r[3]; ++y) {
            span(h.BlockEdgeY, h.BlockWidthY, plane.B, y, ylo, yhi);
            const double lo = ylo + zlo + plane.D, hi = yhi + zhi + plane.D;
            for (int x = r[0]; x <= r[1]; ++x) {
                const size_t i = static_cast<size_t>(x - r[0]);
                // The sums are the least and greatest values of the plane expression over the
                // block. With a margin of 0.004, bounds of 3 to 7 are skipped, while -2 to 5 or 0
                // to 4 go on to the corner test.
                if (xlo[i] + lo > margin || xhi[i] + hi < -margin) continue;
                const int64_t index = BlockIndex(m, x, y, z);
                if (m.ClassIndex[static_cast<size_t>(index)] == 255) continue;
                BlockCorners(m, x, y, z, kCubeCornerOrder, corners);
                const int c = SectionCase(plane, corners);
                if (c == 0 || c == 255) continue;
                const int32_t colour = m.GetBlockColour(index);
                if (colour == NoColour) continue;
                const int n = SectionPolygon(plane, corners, c, pts);
                // Fewer than three points enclose no area. The points live in pts, which the next
                // block overwrites, so the callback must use them before it returns.
                if (n >= 3) polygon(pts, n, colour);
            }
        }
    }
    m.ResetIterator();
}

}  // namespace

// A null plane cuts nothing. Otherwise the plane cuts the visible box as soon as one corner falls
// on a different side from corner 0.
bool TCXBlockMem::PlaneCutsModel(TTrianglePlane* plane) {
    if (!plane) return false;
    TCXVector3D box[8];
    GetVisibleBox(box);
    const bool side = plane->IsOnPositiveSide(box[0]);
    for (int i = 1; i < 8; ++i)
        if (plane->IsOnPositiveSide(box[i]) != side) return true;
    return false;
}

// Hands out every block of the range, null and uncut ones included, so the caller does the
// testing. At the end it returns false with the outputs untouched and the iterator reset, and a
// further call starts a new walk.
bool TCXBlockMem::NextSectionBlock(TCXVector3D corners[8], int64_t* index) {
    int32_t r[6];
    const int x = IteratorX, y = IteratorY, z = IteratorZ;
    if (!WalkableRange(*this, r) || z > r[5] || z < r[4] || y < r[2] || y > r[3] || x < r[0] || x > r[1]) {
        ResetIterator();
        return false;
    }
    BlockCorners(*this, x, y, z, kCubeCornerOrder, corners);
    *index = BlockIndex(*this, x, y, z);
    // Steps only after the corners and index are taken from the copied position.
    StepWithin(*this, r);
    return true;
}

// The reference is to the member cache, so a later call with another plane or changed model state
// overwrites what it shows.
const TBlockDrawCache& TCXBlockMem::SectionDrawCache(TTrianglePlane* plane) {
    TBlockDrawKey key = BlockDrawKeyOf(*this);
    if (plane) {
        key.Plane[0] = plane->A;
        key.Plane[1] = plane->B;
        key.Plane[2] = plane->C;
        key.Plane[3] = plane->D;
    }
    TBlockDrawCache& c = SectionCache;
    if (c.Valid && c.Key == key) return c;
    // A turning view builds a new section every frame: keep the storage.
    c.Immediate = false;
    c.Arrays.Clear();
    // Key and Valid are set before the early return below, so an empty section is cached too.
    c.Key = std::move(key);
    c.Valid = true;
    TBlockDrawArrays& a = c.Arrays;
    a.Primitive = TBlockDrawArrays::Triangles;
    a.PerVertexNormals = false;
    if (!IsLoaded() || !plane || !PlaneCutsModel(plane)) return c;
    TCXVector3D normal{0.0, 0.0, 1.0};
    plane->GetUnitNormal(normal);
    a.Normal[0] = normal.x;
    a.Normal[1] = normal.y;
    a.Normal[2] = normal.z;
    // A section holds few blocks of a model; the arrays grow as it is walked.
    bool tooLarge = false;
    try {
        WalkSection(*this, *plane, [&](const TCXVector3D* p, int n, int32_t colour) {
            // The walk cannot be stopped from here, so once over budget the remaining polygons are
            // ignored.
            if (tooLarge) return;
            // A polygon of n points makes n - 2 triangles: six points need 4 triangles, or 12
            // vertices.
            if (a.VertexCount() + 3 * (n - 2) > c.MaxVertices) {
                tooLarge = true;
                return;
            }
            const TRgb rgb = RgbOf(colour);
            // Fan around point 0: five points give (0,1,2), (0,2,3) and (0,3,4).
            for (int i = 1; i + 1 < n; ++i)
                for (const TCXVector3D* q : {&p[0], &p[i], &p[i + 1]}) a.AddVertex(q->x, q->y, q->z, rgb);
        });
    } catch (const std::bad_alloc&) {
        tooLarge = true;
    }
    if (tooLarge) {
        // Drawn call by call instead; the storage is given back.
        c.Reset();
        c.Valid = true;
        c.Immediate = true;
    }
    return c;
}

bool TCXBlockMem::DrawSection(TTrianglePlane* plane) {
    // True means the plane cuts the visible box, even if only null blocks lie on it and nothing
    // appears.
    if (!IsLoaded() || !PlaneCutsModel(plane)) return false;
    const TBlockDrawCache& c = SectionDrawCache(plane);
    if (c.Immediate) return DrawSectionImmediate(plane);
    // The section can be seen from either side, so culling is off while it is drawn; it is enabled
    // on return whatever its state before.
    glDisable(GL_CULL_FACE);
    glLineWidth(1.0f);
    c.Arrays.Submit();
    glEnable(GL_CULL_FACE);
    return true;
}

bool TCXBlockMem::DrawSectionImmediate(TTrianglePlane* plane) {
    if (!IsLoaded() || !PlaneCutsModel(plane)) return false;
    TCXVector3D normal{0.0, 0.0, 1.0};
    plane->GetUnitNormal(normal);
    glDisable(GL_CULL_FACE);
    glLineWidth(1.0f);
    glBegin(GL_TRIANGLES);
    // One normal serves the whole section, as all its polygons lie in the same plane.
    glNormal3d(normal.x, normal.y, normal.z);
    WalkSection(*this, *plane, [](const TCXVector3D* p, int n, int32_t colour) {
        const TRgb rgb = RgbOf(colour);
        glColor3ub(rgb.r, rgb.g, rgb.b);
        for (int i = 1; i + 1 < n; ++i)
            for (const TCXVector3D* q : {&p[0], &p[i], &p[i + 1]}) glVertex3d(q->x, q->y, q->z);
    });
    glEnd();
    glEnable(GL_CULL_FACE);
    return true;
}

}  // namespace zt
