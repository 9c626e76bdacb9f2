#pragma once
// An off-screen OpenGL context in memory (Mesa's OSMesa), for pixel tests and
// drawing benchmarks without an X server.
//
// Link zt_test_osmesa before any other GL library: libOSMesa carries its own
// gl* entry points, and they must win over libGL's dispatch stubs, which do
// nothing without a GLX context.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zt::test {

class OsMesaContext {
public:
    // RGBA colour buffer of width x height pixels with a 24-bit depth buffer,
    // made current at once.
    OsMesaContext(int width, int height);
    ~OsMesaContext();
    OsMesaContext(const OsMesaContext&) = delete;
    OsMesaContext& operator=(const OsMesaContext&) = delete;

    bool IsValid() const { return ctx_ != nullptr && current_; }
    bool MakeCurrent();
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Finishes pending drawing; then the pixel at (x, y), origin at the bottom
    // left as in OpenGL window coordinates, as 0xRRGGBB.
    void Finish();
    uint32_t Pixel(int x, int y) const;
    // Number of pixels of exactly that 0xRRGGBB colour.
    int CountPixels(uint32_t rgb) const;
    // A plain 2D set-up for tests: viewport over the whole buffer, orthographic
    // projection of one world unit per pixel with the origin at the bottom-left
    // corner (pixel (i, j) is centred on (i + 0.5, j + 0.5)), identity model-view.
    void SetPixelProjection();
    // Clears colour and depth to the given 0xRRGGBB colour.
    void Clear(uint32_t rgb);

private:
    void* ctx_ = nullptr;  // OSMesaContext
    bool current_ = false;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> buffer_;
};

}  // namespace zt::test
