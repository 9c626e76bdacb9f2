// TCXBlockMem: contour surfaces, the surface on which the block values equal
// one value, by marching cubes over the cubes between neighbouring block
// centres. The whole model is walked; trims and the visible range do not apply.
#include <GL/gl.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
#include <thread>

#include "blockmodel/BlockContour_p.h"
#include "blockmodel/BlockMem.h"
#include "blockmodel/ContourWalk.h"
#include "platform/Progress.h"
#include "platform/ThreadCount.h"
#include "surfaces/CXTriangulation.h"

namespace zt {

namespace {

// Threads for the walk: one for small models, where starting threads costs
// more than it brings.
int WalkThreads(int64_t blocks) {
    if (blocks < (int64_t{1} << 20)) return 1;
    const unsigned n = static_cast<unsigned>(UsableThreadCount());
    return static_cast<int>(std::clamp(n, 1u, 16u));
}

bool AxesMatch(const TCXBlockFileHeader& h) {
    return h.NumBlocksX > 0 && h.NumBlocksY > 0 && h.NumBlocksZ > 0 &&
           h.BlockWidthX.size() == size_t(h.NumBlocksX) && h.BlockWidthY.size() == size_t(h.NumBlocksY) &&
           h.BlockWidthZ.size() == size_t(h.NumBlocksZ) && h.BlockEdgeX.size() == size_t(h.NumBlocksX) &&
           h.BlockEdgeY.size() == size_t(h.NumBlocksY) && h.BlockEdgeZ.size() == size_t(h.NumBlocksZ);
}

// Point indices of a surface by exact coordinates: an open-addressing table
// of small slots (a hash tag and the index; the coordinates are the
// surface's own), sized once for the points a surface of n triangles has.
class TContourPointTable {
public:
    TContourPointTable(const TCXTriangulation& surface, size_t triangles) : surface_(surface) {
        size_t cap = 64;
        while (cap < triangles + 16) cap <<= 1;  // a closed surface has about half as many points
        slots_.assign(cap, Slot{});
        mask_ = cap - 1;
    }
    int Find(const double* p) const {
        double k[3];
        if (!Key(p, k)) return -1;
        const uint64_t h = Hash(k);
        const uint32_t tag = static_cast<uint32_t>(h >> 32);
        const std::span<const TCXTriangulationPoint> points = surface_.Points();
        for (size_t s = h & mask_;; s = (s + 1) & mask_) {
            const Slot& e = slots_[s];
            if (e.index < 0) return -1;
            if (e.tag != tag) continue;
            const TCXTriangulationPoint& q = points[static_cast<size_t>(e.index)];
            if (q.X == k[0] && q.Y == k[1] && q.Z == k[2]) return e.index;
        }
    }
    // The point at index (just added to the surface) under its coordinates.
    void Insert(const double* p, int index) {
        double k[3];
        if (!Key(p, k)) return;
        if (2 * (count_ + 1) > slots_.size()) Grow();
        Place(Hash(k), index);
        ++count_;
    }

private:
    struct Slot {
        uint32_t tag = 0;
        int32_t index = -1;
    };
    static bool Key(const double* p, double* k) {
        if (std::isnan(p[0]) || std::isnan(p[1]) || std::isnan(p[2])) return false;
        for (int d = 0; d < 3; ++d) k[d] = p[d] + 0.0;  // -0 becomes 0
        return true;
    }
    static uint64_t Hash(const double* k) {
        uint64_t h = std::bit_cast<uint64_t>(k[0]);
        h = (h ^ (h >> 31)) * 0x9E3779B97F4A7C15ull ^ std::bit_cast<uint64_t>(k[1]);
        h = (h ^ (h >> 31)) * 0x9E3779B97F4A7C15ull ^ std::bit_cast<uint64_t>(k[2]);
        h = (h ^ (h >> 29)) * 0xBF58476D1CE4E5B9ull;
        return h ^ (h >> 32);
    }
    void Place(uint64_t h, int index) {
        size_t s = h & mask_;
        while (slots_[s].index >= 0) s = (s + 1) & mask_;
        slots_[s] = {static_cast<uint32_t>(h >> 32), index};
    }
    void Grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        mask_ = slots_.size() - 1;
        const std::span<const TCXTriangulationPoint> points = surface_.Points();
        for (const Slot& e : old) {
            if (e.index < 0) continue;
            const TCXTriangulationPoint& q = points[static_cast<size_t>(e.index)];
            const double k[3] = {q.X + 0.0, q.Y + 0.0, q.Z + 0.0};
            Place(Hash(k), e.index);
        }
    }
    const TCXTriangulation& surface_;
    std::vector<Slot> slots_;
    size_t mask_ = 0;
    size_t count_ = 0;
};

}  // namespace

TContourCache& TCXBlockMem::ContourState() {
    if (!ContourCache) ContourCache = std::make_shared<TContourCache>();
    TContourCache& c = *ContourCache;
    const TCXBlockFileHeader& h = Header;
    const int32_t dims[3] = {h.NumBlocksX, h.NumBlocksY, h.NumBlocksZ};
    if (c.ValuesValid && c.Generation == DrawGeneration && std::equal(dims, dims + 3, c.Dims)) return c;
    c = TContourCache{};
    c.Generation = DrawGeneration;
    std::copy(dims, dims + 3, c.Dims);
    if (!IsLoaded() || !AxesMatch(h) || BlockCount != int64_t{dims[0]} * dims[1] * dims[2]) {
        // Nothing to walk: no surface.
        c.ValuesValid = true;
        return c;
    }
    ContourCentres(h.BlockEdgeX[0], h.BlockWidthX.data(), dims[0], c.CentresX);
    ContourCentres(h.BlockEdgeY[0], h.BlockWidthY.data(), dims[1], c.CentresY);
    ContourCentres(h.BlockEdgeZ[0], h.BlockWidthZ.data(), dims[2], c.CentresZ);
    // A model with one block along an axis has no cubes: its values are not needed.
    if (dims[0] > 1 && dims[1] > 1 && dims[2] > 1 && BlockCount <= kMaxContourValues) {
        try {
            c.Values.resize(static_cast<size_t>(BlockCount));
            const size_t bytes = c.Values.size() * sizeof(float);
            if (!PagingFile.Seek(0) || PagingFile.Read(c.Values.data(), bytes) != bytes) {
                c.Values.clear();
                c.Values.shrink_to_fit();
                c.CentresX.clear();  // values that cannot be read give no surface
            }
        } catch (const std::bad_alloc&) {
            c.Values.clear();
            c.Values.shrink_to_fit();
        }
    }
    c.ValuesValid = true;
    return c;
}

bool TCXBlockMem::ContourTriangles(float value, std::vector<double>& out, TProgressForm* progress) {
    out.clear();
    TContourCache& c = ContourState();
    if (c.CentresX.empty()) return c.ValuesValid;
    TContourGrid g;
    g.nx = c.Dims[0];
    g.ny = c.Dims[1];
    g.nz = c.Dims[2];
    g.cx = c.CentresX.data();
    g.cy = c.CentresY.data();
    g.cz = c.CentresZ.data();
    if (g.nx < 2 || g.ny < 2 || g.nz < 2) return true;
    const size_t layer = size_t(g.nx) * size_t(g.ny);
    // The bar moves about ten times over the model, first at layer 1.
    float mark = 0.0f;
    const float step = static_cast<float>(g.nz) * 0.1f;
    auto stepAt = [&](int k) {
        if (progress && static_cast<int>(mark) < k) {
            progress->StepIt();
            mark += step;
        }
    };
    if (!c.Values.empty()) {
        if (!progress) {
            ContourAllLayers(g, c.Values.data(), value, WalkThreads(BlockCount), out);
            return true;
        }
        for (int k = 0; k + 1 < g.nz; ++k) {
            stepAt(k);
            ContourLayerPair(g, c.Values.data() + layer * k, c.Values.data() + layer * (k + 1), k, value,
                             out);
        }
        return true;
    }
    // Too large to hold: two layers at a time from the paging file.
    std::vector<float> lower, upper;
    try {
        lower.resize(layer);
        upper.resize(layer);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const size_t bytes = layer * sizeof(float);
    if (!PagingFile.Seek(0) || PagingFile.Read(upper.data(), bytes) != bytes) return false;
    for (int k = 0; k + 1 < g.nz; ++k) {
        stepAt(k);
        std::swap(lower, upper);
        if (PagingFile.Read(upper.data(), bytes) != bytes) {
            out.clear();
            return false;
        }
        ContourLayerPair(g, lower.data(), upper.data(), k, value, out);
    }
    return true;
}

const std::vector<double>& TCXBlockMem::ContourSurface() {
    TContourCache& c = ContourState();
    const uint32_t bits = std::bit_cast<uint32_t>(Header.ContourValue);
    if (!c.SurfaceValid || c.SurfaceValueBits != bits) {
        c.SurfaceValid = true;
        c.SurfaceValueBits = bits;
        c.ArraysValid = false;
        c.Positions.clear();
        c.Normals.clear();
        std::vector<double> tris;
        tris.swap(c.Triangles);  // keeps the storage for the next frame of a sweep
        try {
            ContourTriangles(Header.ContourValue, tris, nullptr);
        } catch (const std::bad_alloc&) {
            tris.clear();
            tris.shrink_to_fit();
        }
        c.Triangles.swap(tris);
    }
    return c.Triangles;
}

std::unique_ptr<TCXTriangulation> TCXBlockMem::ContourToTriangulation(float value, TProgressForm* progress) {
    auto surface = std::make_unique<TCXTriangulation>();
    std::vector<double> tris;
    try {
        ContourTriangles(value, tris, progress);
    } catch (const std::bad_alloc&) {
        tris.clear();
        tris.shrink_to_fit();
    }
    // Two cubes that cut the same edge give exactly the same point: found
    // again by its coordinates in a hash table (equal as numbers: 0 and -0
    // are one point, a point that is not a number is never found).
    try {
        TContourPointTable points(*surface, tris.size() / 9);
        auto pointOf = [&](const double* p) {
            int i = points.Find(p);
            if (i < 0) {
                i = surface->AddPointXYZ({p[0], p[1], p[2]});
                points.Insert(p, i);
            }
            return i;
        };
        TCXTriangulationIndices t;
        const size_t count = tris.size() / 9;
        for (size_t n = 0; n < count; ++n) {
            const double* p = tris.data() + 9 * n;
            t.P1 = pointOf(p);
            t.P2 = pointOf(p + 3);
            t.P3 = pointOf(p + 6);
            // A triangle squeezed onto a cube corner repeats a point: dropped.
            if (t.P1 != t.P2 && t.P2 != t.P3 && t.P1 != t.P3) surface->AddTriangle(t);
        }
    } catch (const std::bad_alloc&) {
        surface = std::make_unique<TCXTriangulation>();  // no room: no surface
    }
    surface->CalculateNormals();
    return surface;
}

bool TCXBlockMem::TriangleNormal(const TCXVector3D tri[3], TCXVector3D* n) {
    if (!tri || !n) return false;
    const double t[9] = {tri[0].x, tri[0].y, tri[0].z, tri[1].x, tri[1].y,
                         tri[1].z, tri[2].x, tri[2].y, tri[2].z};
    double u[3];
    if (!ContourTriangleNormal(t, u)) return false;
    *n = {u[0], u[1], u[2]};
    return true;
}

void TCXBlockMem::DrawContour() {
    if (!IsLoaded()) return;
    const std::vector<double>& tris = ContourSurface();
    TContourCache& c = *ContourCache;
    const size_t count = tris.size() / 9;
    if (!c.ArraysValid) {
        c.ArraysValid = true;
        try {
            c.Positions.clear();
            c.Normals.clear();
            c.Positions.reserve(count * 9);
            c.Normals.reserve(count * 9);
            double n[3];
            for (size_t t = 0; t < count; ++t) {
                const double* p = tris.data() + 9 * t;
                // Degenerate triangles are left out.
                if (!ContourTriangleNormal(p, n)) continue;
                for (int v = 0; v < 3; ++v) {
                    for (int d = 0; d < 3; ++d) c.Positions.push_back(static_cast<float>(p[3 * v + d]));
                    for (int d = 0; d < 3; ++d) c.Normals.push_back(static_cast<float>(n[d]));
                }
            }
        } catch (const std::bad_alloc&) {
            c.Positions.clear();
            c.Positions.shrink_to_fit();
            c.Normals.clear();
            c.Normals.shrink_to_fit();
        }
    }
    glDisable(GL_CULL_FACE);
    glLineWidth(1.0f);
    const TRgb rgb = RgbOf(Header.ContourColour);
    glColor3ub(rgb.r, rgb.g, rgb.b);
    const size_t vertices = c.Positions.size() / 3;
    if (vertices > 0) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, c.Positions.data());
        glNormalPointer(GL_FLOAT, 0, c.Normals.data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices));
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        // The last triangle's normal stays current, as drawing them one by one leaves it.
        glNormal3fv(c.Normals.data() + 3 * (vertices - 1));
    } else if (count > 0) {
        // No room for the arrays: triangle by triangle.
        glBegin(GL_TRIANGLES);
        double n[3];
        for (size_t t = 0; t < count; ++t) {
            const double* p = tris.data() + 9 * t;
            if (!ContourTriangleNormal(p, n)) continue;
            glNormal3dv(n);
            for (int v = 0; v < 3; ++v) glVertex3dv(p + 3 * v);
        }
        glEnd();
    }
    glEnable(GL_CULL_FACE);
}

}  // namespace zt
