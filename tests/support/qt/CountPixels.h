#pragma once
// Counting the pixels of an image that pass a test of their colour.
#include <QImage>
#include <QRect>

namespace zt::test {

// The pixels in box (both edges included) for which is(pixel) holds.
template <typename Test>
int CountPixels(const QImage& image, const QRect& box, Test is) {
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (is(image.pixel(x, y))) ++n;
    return n;
}

template <typename Test>
int CountPixels(const QImage& image, Test is) {
    return CountPixels(image, image.rect(), is);
}

}  // namespace zt::test
