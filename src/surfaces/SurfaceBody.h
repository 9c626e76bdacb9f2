#pragma once
// What the plain and the extended triangulated surface hold and do alike: the
// point and triangle lists, the header, the texture pixels and texture object,
// the file name and the layer flags, and the operations that read them the
// same way (counts, extents, colour, section-line mode, texture, the picks
// under the current GL matrices).
//
// The records and the header stay each kind's own: the files give them other
// sizes and offsets, and the extended kind adds a vertex normal and a colour
// to every point and a colour to every triangle.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "datafile/CXVector3D.h"

namespace zt {

namespace surfacebody {
// The current GL model-view and projection matrices and viewport.
void CurrentMatrices(double mv[16], double pr[16], int vp[4]);
}  // namespace surfacebody

// Derived is the surface kind itself: the picks without matrices read the
// current ones and call the kind's own picks with them (no virtual calls:
// the surfaces stay plain objects).
template <class Derived, class PointT, class TriangleT, class HeaderT>
class TSurfaceBody {
public:
    int GetNumPoints() const { return static_cast<int>(points_.size()); }
    int GetNumTriangles() const { return static_cast<int>(triangles_.size()); }
    // Read-only views of the lists.
    std::span<const PointT> Points() const { return points_; }
    std::span<const TriangleT> Triangles() const { return triangles_; }

    void SetColour(int colour) {
        Header->Colour = static_cast<uint32_t>(colour);
        Modified = true;
    }
    int GetColour() const { return static_cast<int>(Header->Colour); }
    bool GetSectionLineMode() const { return Header->SectionLineMode != 0; }
    void SetSectionLineMode(bool on) { Header->SectionLineMode = on ? 1 : 0; }
    // The points' box as min X, Y, Z then max X, Y, Z; false without points.
    bool GetExtents(double ext[6]) const;

    // Whether the file constructor read its file whole.
    bool Loaded() const { return loaded_; }
    // Goes up with every change of points or triangles.
    uint64_t Revision() const { return revision_; }

    // --- Texture (inside the view's GL context) ---
    // (Re)makes the texture object from the pixels; Draw calls it when the
    // pixels are new since the last one.
    void MakeTexture();
    void DeleteTexture();

    // --- Picking at window position (x, y) under the current GL matrices ---
    bool PickSurfacePoint(int x, int y, TCXVector3D* point, double* depth) const {
        double mv[16], pr[16];
        int vp[4];
        surfacebody::CurrentMatrices(mv, pr, vp);
        return self().PickSurfacePoint(mv, pr, vp, x, y, point, depth);
    }
    bool PickEdgePoint(int x, int y, TCXVector3D* point, double* distance) const {
        double mv[16], pr[16];
        int vp[4];
        surfacebody::CurrentMatrices(mv, pr, vp);
        return self().PickEdgePoint(mv, pr, vp, x, y, point, distance);
    }
    bool PickVertex(int x, int y, TCXVector3D* point, double* distance) const {
        double mv[16], pr[16];
        int vp[4];
        surfacebody::CurrentMatrices(mv, pr, vp);
        return self().PickVertex(mv, pr, vp, x, y, point, distance);
    }

    std::unique_ptr<HeaderT> Header;
    uint32_t TextureName = 0;
    std::vector<uint8_t> Pixels;  // TextureWidth x TextureHeight x 4, RGBA
    std::string FileName;
    bool IsNew = false;
    bool Modified = false;

protected:
    TSurfaceBody() = default;
    ~TSurfaceBody() = default;

    std::vector<PointT> points_;
    size_t pointCursor_ = 0;
    std::vector<TriangleT> triangles_;
    size_t triangleCursor_ = 0;
    bool loaded_ = false;
    bool textureStale_ = false;
    uint64_t revision_ = 0;

private:
    const Derived& self() const { return static_cast<const Derived&>(*this); }
};

}  // namespace zt
