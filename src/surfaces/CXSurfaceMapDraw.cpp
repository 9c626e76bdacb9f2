// TCXSurfaceMap: the texture object and the blended, textured drape.
#include <GL/gl.h>

#include "surfaces/CXSurfaceMap.h"
#include "surfaces/CXTriangulation.h"
#include "surfaces/SurfaceDraw_p.h"
#include "surfaces/SurfaceMapTexture.h"
#include "surfaces/SurfaceRecords_p.h"

namespace zt {

void TCXSurfaceMap::DeleteTexture() { surfacedraw::DeleteTexture(Texture); }

void TCXSurfaceMap::UploadTexture() {
    DeleteTexture();
    textureStale_ = false;
    const int32_t w = Header->TextureWidth, h = Header->TextureHeight;
    const int64_t bytes = PixelBytes();
    if (bytes == 0 || static_cast<int64_t>(Pixels.size()) < bytes) return;
    Texture = surfacedraw::NewTexture();
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    if (IsTextureSize(w, h)) {
        glTexImage2D(GL_TEXTURE_2D, 0, 4, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, Pixels.data());
    } else {
        // A file may hold any sides: the texture takes the sides the
        // registration gives a bitmap, by the same rule.
        const int tw = TextureSide(w), th = TextureSide(h);
        const std::vector<uint8_t> scaled = ScaleImageRGBA(Pixels, w, h, tw, th);
        glTexImage2D(GL_TEXTURE_2D, 0, 4, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE, scaled.data());
    }
}

const TSurfaceMapGeometry& TCXSurfaceMap::Geometry() {
    const TCXTriangulation* drape = Drape.get();
    const uint64_t revision = drape ? drape->Revision() : 0;
    if (geometryValid_ && geometryDrape_ == drape && geometryRevision_ == revision) return geometry_;
    geometry_ = {};
    geometryValid_ = true;
    geometryDrape_ = drape;
    geometryRevision_ = revision;
    if (!drape) return geometry_;
    const TCXVector3D o = Header->OffsetOn ? Header->DisplayOffset : TCXVector3D{};
    const auto points = drape->Points();
    const auto triangles = drape->Triangles();
    const int64_t n = static_cast<int64_t>(points.size());
    geometry_.Vertices.reserve(triangles.size() * 9);
    geometry_.Normals.reserve(triangles.size() * 9);
    geometry_.TexCoords.reserve(triangles.size() * 6);
    for (const TCXTriangulationIndices& t : triangles) {
        if (t.Hidden()) continue;
        if (!CornersIn(t, n)) continue;
        for (int32_t index : {t.P1, t.P2, t.P3}) {
            const TCXVector3D p = points[static_cast<size_t>(index)].Position();
            double s = 0, tc = 0;
            TextureCoordinates(p, &s, &tc);
            geometry_.TexCoords.push_back(static_cast<float>(s));
            geometry_.TexCoords.push_back(static_cast<float>(tc));
            geometry_.Normals.insert(geometry_.Normals.end(), {t.NX, t.NY, t.NZ});
            geometry_.Vertices.insert(geometry_.Vertices.end(), {static_cast<float>(p.x + o.x),
                                                                 static_cast<float>(p.y + o.y),
                                                                 static_cast<float>(p.z + o.z)});
        }
    }
    return geometry_;
}

void TCXSurfaceMap::Draw() {
    if (!Drape) return;
    if (textureStale_ || (Texture == 0 && PixelBytes() > 0)) UploadTexture();
    const TSurfaceMapGeometry& g = Geometry();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glLineWidth(1.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, Texture);
    if (g.VertexCount() > 0) {
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, g.Vertices.data());
        glNormalPointer(GL_FLOAT, 0, g.Normals.data());
        glTexCoordPointer(2, GL_FLOAT, 0, g.TexCoords.data());
        // Draped on a surface, the map lies at the surface's own depth: it is
        // drawn a little towards the eye and passes where it is level with it.
        GLint depthFunc = GL_LESS;
        glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -2.0f);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(g.VertexCount()));
        glPolygonOffset(0.0f, 0.0f);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDepthFunc(static_cast<GLenum>(depthFunc));
        glPopClientAttrib();
    }
    surfacedraw::EndSurface();
}

}  // namespace zt
