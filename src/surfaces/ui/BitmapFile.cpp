#include "surfaces/ui/BitmapFile.h"

#include <QImage>
#include <QString>
#include <bit>
#include <cstdint>
#include <cstring>

namespace zt {

static_assert(std::endian::native == std::endian::little, "pixel words are written as little-endian bytes");

bool LoadBitmapPixels(const std::string& path, std::vector<uint8_t>& pixels, int& width, int& height) {
    pixels.clear();
    QImage image;
    if (!image.load(QString::fromStdString(path)) || image.isNull()) return false;
    const bool rgb32 = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    // Any other form goes to RGBA bytes in memory order first, every alpha 255
    // (a bitmap's alpha, if any, is not used).
    if (!rgb32) image = image.convertToFormat(QImage::Format_RGBX8888);
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return false;
    width = image.width();
    height = image.height();
    const size_t row = static_cast<size_t>(width) * 4;
    pixels.resize(row * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        uint8_t* out = pixels.data() + row * static_cast<size_t>(height - 1 - y);
        if (!rgb32) {
            std::memcpy(out, image.constScanLine(y), row);
            continue;
        }
        // 0xAARRGGBB words (what 24-bit bitmaps load as) to R, G, B, 255 bytes.
        const auto* in = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const uint32_t v = in[x];
            const uint32_t rgba = 0xFF000000u | ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu);
            std::memcpy(out + size_t(x) * 4, &rgba, 4);
        }
    }
    return true;
}

}  // namespace zt
