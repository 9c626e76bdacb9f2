#include "support/osmesa/OsMesaContext.h"

#include <GL/gl.h>
#include <GL/osmesa.h>

namespace zt::test {

OsMesaContext::OsMesaContext(int width, int height)
    : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1) {
    buffer_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    ctx_ = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
    MakeCurrent();
}

OsMesaContext::~OsMesaContext() {
    if (!ctx_) return;
    if (OSMesaGetCurrentContext() == static_cast<OSMesaContext>(ctx_))
        OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0);
    OSMesaDestroyContext(static_cast<OSMesaContext>(ctx_));
}

bool OsMesaContext::MakeCurrent() {
    current_ = ctx_ && OSMesaMakeCurrent(static_cast<OSMesaContext>(ctx_), buffer_.data(), GL_UNSIGNED_BYTE,
                                         width_, height_);
    return current_;
}

void OsMesaContext::Finish() {
    if (current_) glFinish();
}

uint32_t OsMesaContext::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // Row 0 of the buffer is the bottom row (OSMesa's default).
    const uint8_t* p = buffer_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[2]);
}

int OsMesaContext::CountPixels(uint32_t rgb) const {
    int n = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (Pixel(x, y) == rgb) ++n;
    return n;
}

void OsMesaContext::SetPixelProjection() {
    glViewport(0, 0, width_, height_);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width_, 0, height_, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void OsMesaContext::Clear(uint32_t rgb) {
    glClearColor(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace zt::test
