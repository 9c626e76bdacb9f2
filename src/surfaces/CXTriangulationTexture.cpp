// TCXTriangulation: the texture object made from the surface's pixels.
#include "surfaces/CXTriangulation.h"
#include "surfaces/SurfaceDraw_p.h"

namespace zt {

void TCXTriangulation::DeleteTexture() { surfacedraw::DeleteTexture(TextureName); }

void TCXTriangulation::MakeTexture() {
    textureStale_ = false;
    surfacedraw::MakeTexture(TextureName, Header->TextureWidth, Header->TextureHeight, Pixels);
}

}  // namespace zt
