// The operations both surface kinds share, made once for each kind.
#include "surfaces/SurfaceBody.h"

#include <GL/gl.h>

#include "surfaces/CXExTriangulation.h"
#include "surfaces/CXTriangulation.h"
#include "surfaces/SurfaceDraw_p.h"
#include "surfaces/SurfaceRecords_p.h"

namespace zt {

void surfacebody::CurrentMatrices(double mv[16], double pr[16], int vp[4]) {
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
}

template <class Derived, class PointT, class TriangleT, class HeaderT>
bool TSurfaceBody<Derived, PointT, TriangleT, HeaderT>::GetExtents(double ext[6]) const {
    return PointExtents(points_, ext);
}

template <class Derived, class PointT, class TriangleT, class HeaderT>
void TSurfaceBody<Derived, PointT, TriangleT, HeaderT>::MakeTexture() {
    textureStale_ = false;
    surfacedraw::MakeTexture(TextureName, Header->TextureWidth, Header->TextureHeight, Pixels);
}

template <class Derived, class PointT, class TriangleT, class HeaderT>
void TSurfaceBody<Derived, PointT, TriangleT, HeaderT>::DeleteTexture() {
    surfacedraw::DeleteTexture(TextureName);
}

template class TSurfaceBody<TCXTriangulation, TCXTriangulationPoint, TCXTriangulationIndices,
                            TCXTriangulationHeader>;
template class TSurfaceBody<TCXExTriangulation, TCXPExTriangulationPoint, TCXTExTriangulationTriangle,
                            TCXExTriangulationHeader>;

}  // namespace zt
