#pragma once
// GL state the surfaces share when they draw (inside the view's context).
#include <cstdint>
#include <vector>

#include "surfaces/CXTriangulation.h"

namespace zt::surfacedraw {

// A 0x00BBGGRR colour as the current colour.
void ColourOf(uint32_t colour);

// Deletes the texture object, if any, and sets name to 0.
void DeleteTexture(uint32_t& name);
// A new texture object, bound, with the surfaces' filtering, wrapping and
// blending and byte-aligned rows; the caller gives it its image.
uint32_t NewTexture();
// Replaces the texture object with one of the w x h RGBA pixels, or none
// when the pixels are not that many.
void MakeTexture(uint32_t& name, int32_t w, int32_t h, const std::vector<uint8_t>& pixels);

// Before a surface's triangles: the texture, blended, when textured, the
// colour otherwise; the shade model, both faces, lines one pixel wide.
void BeginSurface(bool textured, uint32_t texture, uint32_t colour, bool smooth);
// After them: back faces culled again, no texture, no blending.
void EndSurface();

// Section lines, one pixel wide, in the colour.
void DrawSegments(const std::vector<TSectionSegment>& segments, uint32_t colour);

}  // namespace zt::surfacedraw
