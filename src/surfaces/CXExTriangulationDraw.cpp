// TCXExTriangulation: drawing by colour and shading mode, section lines,
// the texture object and the picks.
#include <GL/gl.h>

#include "datafile/TrianglePlane.h"
#include "surfaces/CXExTriangulation.h"
#include "surfaces/SurfaceDraw_p.h"
#include "surfaces/SurfaceRecords_p.h"

namespace zt {

using namespace surfacedraw;

namespace {

void PushColour(std::vector<uint8_t>& out, uint32_t colour) {
    out.insert(out.end(), {static_cast<uint8_t>(colour & 0xFF), static_cast<uint8_t>((colour >> 8) & 0xFF),
                           static_cast<uint8_t>((colour >> 16) & 0xFF)});
}

}  // namespace

bool TCXExTriangulation::Usable(const TCXTExTriangulationTriangle& t) const {
    return !t.Hidden() && CornersIn(t, static_cast<int64_t>(points_.size()));
}

const TExTriangulationGeometry& TCXExTriangulation::Geometry() {
    const bool on = Header->OffsetOn != 0;
    const TCXVector3D offset = on ? Header->DisplayOffset : TCXVector3D();
    const int colourMode = Header->ColourMode, shadingMode = Header->ShadingMode;
    if (geometryRevision_ == revision_ && geometryOffsetOn_ == on && geometryOffset_ == offset &&
        geometryColourMode_ == colourMode && geometryShadingMode_ == shadingMode)
        return geometry_;
    TExTriangulationGeometry& g = geometry_;
    g.Vertices.clear();
    g.Normals.clear();
    g.Colours.clear();
    // Smooth when the vertex normals are given, or when point colours blend
    // across flat-normalled triangles.
    g.Smooth = shadingMode == 1 || (shadingMode == 0 && colourMode == 2);
    const bool faceNormals = shadingMode == 0, vertexNormals = shadingMode == 1;
    const bool triangleColours = colourMode == 1, pointColours = colourMode == 2;
    g.Vertices.reserve(triangles_.size() * 9);
    if (faceNormals || vertexNormals) g.Normals.reserve(triangles_.size() * 9);
    if (triangleColours || pointColours) g.Colours.reserve(triangles_.size() * 9);
    for (const TCXTExTriangulationTriangle& t : triangles_) {
        if (!Usable(t)) continue;
        for (int32_t i : {t.P1, t.P2, t.P3}) {
            const TCXPExTriangulationPoint& p = points_[size_t(i)];
            g.Vertices.insert(g.Vertices.end(), {static_cast<float>(p.X + offset.x), static_cast<float>(p.Y + offset.y),
                                                 static_cast<float>(p.Z + offset.z)});
            if (faceNormals) g.Normals.insert(g.Normals.end(), {t.NX, t.NY, t.NZ});
            if (vertexNormals) g.Normals.insert(g.Normals.end(), {p.NX, p.NY, p.NZ});
            if (triangleColours) PushColour(g.Colours, t.Colour);
            if (pointColours) PushColour(g.Colours, p.Colour);
        }
    }
    geometryRevision_ = revision_;
    geometryOffsetOn_ = on;
    geometryOffset_ = offset;
    geometryColourMode_ = colourMode;
    geometryShadingMode_ = shadingMode;
    return g;
}

void TCXExTriangulation::Draw() {
    if (textureStale_) MakeTexture();
    const bool textured = Header->TextureOn != 0 && !Pixels.empty() && TextureName != 0;
    const TExTriangulationGeometry& g = Geometry();
    BeginSurface(textured, TextureName, Header->Colour, g.Smooth);
    if (g.VertexCount() > 0) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, g.Vertices.data());
        if (!g.Normals.empty()) {
            glEnableClientState(GL_NORMAL_ARRAY);
            glNormalPointer(GL_FLOAT, 0, g.Normals.data());
        }
        if (!g.Colours.empty()) {
            glEnableClientState(GL_COLOR_ARRAY);
            glColorPointer(3, GL_UNSIGNED_BYTE, 0, g.Colours.data());
        }
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(g.VertexCount()));
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    EndSurface();
    glShadeModel(GL_FLAT);
}

const TCXTriangulation& TCXExTriangulation::Plain() const {
    if (!plain_) plain_ = std::make_unique<TCXTriangulation>();
    if (plainRevision_ != revision_) {
        plain_->Clear();
        for (const TCXPExTriangulationPoint& p : points_) plain_->AddPointXYZ(p.Position());
        for (const TCXTExTriangulationTriangle& t : triangles_) {
            TCXTriangulationIndices r;
            r.Flags = static_cast<uint8_t>(t.Flags & kTriangleHidden);
            r.P1 = t.P1, r.P2 = t.P2, r.P3 = t.P3;
            r.NX = t.NX, r.NY = t.NY, r.NZ = t.NZ;
            plain_->AddTriangle(r);
        }
        plainRevision_ = revision_;
    }
    plain_->Header->Colour = Header->Colour;
    plain_->Header->OffsetOn = Header->OffsetOn;
    plain_->Header->DisplayOffset = Header->DisplayOffset;
    return *plain_;
}

std::vector<TSectionSegment> TCXExTriangulation::SectionSegments(const TTrianglePlane& plane) const {
    return Plain().SectionSegments(plane);
}

void TCXExTriangulation::DrawSection(const TTrianglePlane& plane) {
    DrawSegments(SectionSegments(plane), Header->Colour);
}

bool TCXExTriangulation::PickSurfacePoint(const double mv[16], const double pr[16], const int vp[4], int x, int y,
                                          TCXVector3D* point, double* depth) const {
    return Plain().PickSurfacePoint(mv, pr, vp, x, y, point, depth);
}

bool TCXExTriangulation::PickEdgePoint(const double mv[16], const double pr[16], const int vp[4], int x, int y,
                                       TCXVector3D* point, double* distance) const {
    return Plain().PickEdgePoint(mv, pr, vp, x, y, point, distance);
}

bool TCXExTriangulation::PickVertex(const double mv[16], const double pr[16], const int vp[4], int x, int y,
                                    TCXVector3D* point, double* distance) const {
    return Plain().PickVertex(mv, pr, vp, x, y, point, distance);
}

void TCXExTriangulation::PreparePicking() const { Plain().PreparePicking(); }

}  // namespace zt
