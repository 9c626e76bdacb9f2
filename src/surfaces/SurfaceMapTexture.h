#pragma once
// Texture sides and rescaling of RGBA images for surface maps: the sides the
// texture takes (powers of two) and the box-filtered resampling to them.
#include <cstdint>
#include <vector>

namespace zt {

// The side a texture takes for an image side: the largest power of two not
// above it (1 for 1); 0 for a side that is not positive.
int TextureSide(int side);
// True when both sides already are texture sides.
bool IsTextureSize(int width, int height);
// Resamples an RGBA image (rows in order, 4 bytes a pixel) to the new size:
// each new pixel is the mean of the source pixels its area covers (nearest
// source pixel when enlarging). Empty when a size is not positive or the
// source is shorter than its size says.
std::vector<uint8_t> ScaleImageRGBA(const std::vector<uint8_t>& source, int width, int height, int newWidth,
                                    int newHeight);

}  // namespace zt
