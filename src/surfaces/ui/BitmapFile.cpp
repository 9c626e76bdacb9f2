#include "surfaces/ui/BitmapFile.h"

#include <QImage>
#include <QString>

namespace zt {

bool LoadBitmapPixels(const std::string& path, std::vector<uint8_t>& pixels, int& width, int& height) {
    pixels.clear();
    QImage image;
    if (!image.load(QString::fromStdString(path)) || image.isNull()) return false;
    image = image.convertToFormat(QImage::Format_RGB888);
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return false;
    width = image.width();
    height = image.height();
    pixels.resize(static_cast<size_t>(width) * height * 4);
    uint8_t* out = pixels.data();
    for (int y = height - 1; y >= 0; --y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < width; ++x, out += 4) {
            out[0] = line[x * 3];
            out[1] = line[x * 3 + 1];
            out[2] = line[x * 3 + 2];
            out[3] = 255;
        }
    }
    return true;
}

}  // namespace zt
