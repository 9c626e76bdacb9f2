// TCXTriangulation: drawing the surface and its section lines.
#include <GL/gl.h>

#include "datafile/TrianglePlane.h"
#include "surfaces/CXTriangulation.h"
#include "surfaces/CXTriangulation_p.h"
#include "surfaces/SurfaceDraw_p.h"
#include "surfaces/SurfaceRecords_p.h"

namespace zt {

namespace {

// By 9 c1 + 3 c2 + c3 (corner classes: 0 on the plane, 1 positive, 2
// negative): draw flag, then the corner pairs whose lines give the two ends.
constexpr unsigned char kSectionCases[27][5] = {
    {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {1, 1, 2, 0, 2}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {1, 1, 2, 0, 2},
    {1, 0, 1, 2, 1}, {1, 0, 1, 2, 1}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {1, 1, 2, 0, 2},
    {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {1, 1, 2, 0, 2}, {1, 0, 1, 2, 1}, {1, 0, 1, 2, 1}, {1, 0, 1, 0, 2},
    {1, 2, 0, 1, 0}, {1, 2, 0, 1, 0}, {0, 0, 0, 0, 0}, {1, 2, 0, 1, 0}, {1, 2, 0, 1, 0}, {1, 1, 2, 1, 0},
    {0, 0, 0, 0, 0}, {1, 2, 0, 2, 1}, {0, 0, 0, 0, 0},
};

}  // namespace

using namespace surfacedraw;

// Drawing and sectioning both pass each triangle through this test before using its corner
// indices, so a hidden triangle or a bad index is skipped.
bool TCXTriangulation::Usable(const TCXTriangulationIndices& t) const {
    return !t.Hidden() && CornersIn(t, static_cast<int64_t>(points_.size()));
}

// The positions are cached and rebuilt only when the revision or the offset in use changes. The
// reference points into that cache, so a later call may change what it shows.
const std::vector<TCXVector3D>& TCXTriangulation::Displayed() const {
    const bool on = Header->OffsetOn != 0;
    // With the offset switched off a zero vector is compared, so editing DisplayOffset meanwhile
    // causes no rebuild.
    const TCXVector3D offset = on ? Header->DisplayOffset : TCXVector3D();
    if (displayedRevision_ != revision_ || displayedOffsetOn_ != on || !(displayedOffset_ == offset)) {
        displayed_.resize(points_.size());
        for (size_t i = 0; i < points_.size(); ++i) {
            const TCXVector3D p = points_[i].Position();
            displayed_[i] = on ? p + offset : p;
        }
        displayedRevision_ = revision_;
        displayedOffsetOn_ = on;
        displayedOffset_ = offset;
    }
    return displayed_;
}

// Turns the indexed triangles into flat arrays with three vertices each, so two usable triangles
// give 18 floats in either array. Like Displayed, it relies on revision_ being raised at each
// change.
const TTriangulationGeometry& TCXTriangulation::Geometry() {
    const bool on = Header->OffsetOn != 0;
    const TCXVector3D offset = on ? Header->DisplayOffset : TCXVector3D();
    if (geometryRevision_ == revision_ && geometryOffsetOn_ == on && geometryOffset_ == offset) return geometry_;
    const std::vector<TCXVector3D>& pos = Displayed();
    geometry_.Vertices.clear();
    geometry_.Normals.clear();
    geometry_.Vertices.reserve(triangles_.size() * 9);
    geometry_.Normals.reserve(triangles_.size() * 9);
    for (const TCXTriangulationIndices& t : triangles_) {
        if (!Usable(t)) continue;
        for (int32_t i : {t.P1, t.P2, t.P3}) {
            const TCXVector3D& p = pos[size_t(i)];
            // The offset was added in Displayed, before the narrowing to float, so an offset that
            // brings large coordinates near zero saves digits that a float would lose.
            geometry_.Vertices.insert(geometry_.Vertices.end(),
                                      {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)});
            // The triangle's one normal is repeated for each corner, because vertex arrays need as
            // many normals as vertices.
            geometry_.Normals.insert(geometry_.Normals.end(), {t.NX, t.NY, t.NZ});
        }
    }
    geometryRevision_ = revision_;
    geometryOffsetOn_ = on;
    geometryOffset_ = offset;
    return geometry_;
}

void TCXTriangulation::Draw() {
    // A stale texture is remade before Pixels and TextureName are tested on the next line.
    if (textureStale_) MakeTexture();
    const bool textured = Header->TextureOn != 0 && !Pixels.empty() && TextureName != 0;
    BeginSurface(textured, TextureName, Header->Colour, false);
    const TTriangulationGeometry& g = Geometry();
    if (g.VertexCount() > 0) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        // OpenGL is given plain pointers here and reads them during glDrawArrays, so the geometry
        // must not be rebuilt in between.
        glVertexPointer(3, GL_FLOAT, 0, g.Vertices.data());
        glNormalPointer(GL_FLOAT, 0, g.Normals.data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(g.VertexCount()));
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    EndSurface();
}

// Sends the triangles one by one without the geometry cache, adding the offset on the way.
// Coordinates are passed as doubles, where Draw passes floats.
void TCXTriangulation::DrawImmediate() {
    if (textureStale_) MakeTexture();
    const bool textured = Header->TextureOn != 0 && !Pixels.empty() && TextureName != 0;
    BeginSurface(textured, TextureName, Header->Colour, false);
    const TCXVector3D offset = Header->OffsetOn ? Header->DisplayOffset : TCXVector3D();
    glBegin(GL_TRIANGLES);
    for (const TCXTriangulationIndices& t : triangles_) {
        if (!Usable(t)) continue;
        glNormal3f(t.NX, t.NY, t.NZ);
        for (int32_t i : {t.P1, t.P2, t.P3}) {
            const TCXTriangulationPoint& p = points_[size_t(i)];
            glVertex3d(p.X + offset.x, p.Y + offset.y, p.Z + offset.z);
        }
    }
    glEnd();
    EndSurface();
}

// Cuts each usable triangle with the plane and returns at most one segment for it. Displayed
// positions are used, so the section matches the surface as drawn, offset included.
std::vector<TSectionSegment> TCXTriangulation::SectionSegments(const TTrianglePlane& plane) const {
    std::vector<TSectionSegment> out;
    const std::vector<TCXVector3D>& pos = Displayed();
    for (const TCXTriangulationIndices& t : triangles_) {
        if (!Usable(t)) continue;
        const TCXVector3D k[3] = {pos[size_t(t.P1)], pos[size_t(t.P2)], pos[size_t(t.P3)]};
        const int c[3] = {plane.ClassifyPoint(k[0]), plane.ClassifyPoint(k[1]), plane.ClassifyPoint(k[2])};
        // The classes are read as a number in base 3, so each must be 0, 1 or 2. Classes 1, 2, 0
        // give 9 + 6 + 0 = 15, whose entry names the pairs (0,1) and (2,1). The first end is cut
        // between corners 0 and 1; the second is corner 2 itself, which lies on the plane.
        const unsigned char* e = kSectionCases[9 * c[0] + 3 * c[1] + c[2]];
        // Three corners on the same side, or all on the plane, give no segment.
        if (e[0] != 1) continue;
        // A corner on the plane is its own crossing.
        auto end = [&](int a, int b, TCXVector3D& at) {
            if (c[a] == 0) {
                at = k[a];
                return true;
            }
            if (c[b] == 0) {
                at = k[b];
                return true;
            }
            return plane.IntersectLine(k[a], k[b], at);
        };
        TSectionSegment s;
        // Both ends must be found; if either intersection fails, the triangle adds nothing.
        if (end(e[1], e[2], s.A) && end(e[3], e[4], s.B)) out.push_back(s);
    }
    return out;
}

// The segments are computed anew at each call and drawn in the surface's colour.
void TCXTriangulation::DrawSection(const TTrianglePlane& plane) {
    DrawSegments(SectionSegments(plane), Header->Colour);
}

}  // namespace zt
