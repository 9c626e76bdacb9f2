#pragma once
// Bitmaps read into surface map pixels: any image QImage reads (Windows
// bitmaps of 24 and 8 bits, top-down or bottom-up), as R, G, B, 255 with the
// bottom row of the image first.
#include <cstdint>
#include <string>
#include <vector>

namespace zt {

// False (pixels emptied) when the file cannot be read as an image.
bool LoadBitmapPixels(const std::string& path, std::vector<uint8_t>& pixels, int& width, int& height);

}  // namespace zt
