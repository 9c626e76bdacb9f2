#include "surfaces/SurfaceMapTexture.h"

#include <algorithm>
#include <cmath>

namespace zt {

int TextureSide(int side) {
    if (side <= 0) return 0;
    int s = 1;
    while (s <= side / 2) s *= 2;
    return s;
}

bool IsTextureSize(int width, int height) {
    return width > 0 && height > 0 && TextureSide(width) == width && TextureSide(height) == height;
}

std::vector<uint8_t> ScaleImageRGBA(const std::vector<uint8_t>& source, int width, int height, int newWidth,
                                    int newHeight) {
    if (width <= 0 || height <= 0 || newWidth <= 0 || newHeight <= 0) return {};
    if (static_cast<int64_t>(source.size()) < int64_t(width) * height * 4) return {};
    std::vector<uint8_t> out(static_cast<size_t>(newWidth) * newHeight * 4);
    const double sx = double(width) / newWidth, sy = double(height) / newHeight;
    // Source column span of each new column, computed once.
    std::vector<int> x0(newWidth), x1(newWidth);
    for (int i = 0; i < newWidth; ++i) {
        x0[i] = std::min(width - 1, static_cast<int>(std::floor(i * sx)));
        x1[i] = std::max(x0[i] + 1, std::min(width, static_cast<int>(std::ceil((i + 1) * sx))));
    }
    for (int j = 0; j < newHeight; ++j) {
        const int y0 = std::min(height - 1, static_cast<int>(std::floor(j * sy)));
        const int y1 = std::max(y0 + 1, std::min(height, static_cast<int>(std::ceil((j + 1) * sy))));
        uint8_t* row = out.data() + static_cast<size_t>(j) * newWidth * 4;
        for (int i = 0; i < newWidth; ++i) {
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int y = y0; y < y1; ++y) {
                const uint8_t* p = source.data() + (static_cast<size_t>(y) * width + x0[i]) * 4;
                for (int x = x0[i]; x < x1[i]; ++x, p += 4)
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
            }
            const uint32_t n = static_cast<uint32_t>((y1 - y0) * (x1[i] - x0[i]));
            for (int c = 0; c < 4; ++c) row[i * 4 + c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
        }
    }
    return out;
}

}  // namespace zt
