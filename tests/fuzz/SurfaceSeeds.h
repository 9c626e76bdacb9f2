#pragma once
// Small triangulated surfaces for the surface seed programs, built with the
// surface's own calls; each seed program adds its own modes and saves them.
#include <cmath>

namespace zt::fuzz {

// A 7 x 7 grid of points over a wavy surface, two triangles to a cell.
template <typename Surface>
void AddWavyGrid(Surface& grid) {
    const int n = 6;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) grid.AddPointXYZ({double(i), double(j), std::sin(i * 0.7) + j * 0.2});
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int p = j * (n + 1) + i;
            grid.AddTriangle(p, p + 1, p + n + 2);
            grid.AddTriangle(p, p + n + 2, p + n + 1);
        }
}

// One triangle with a grey 2 x 2 texture, turned on.
template <typename Surface>
void AddTexturedTriangle(Surface& textured) {
    textured.AddPointXYZ({0, 0, 0});
    textured.AddPointXYZ({4, 0, 0});
    textured.AddPointXYZ({0, 4, 0});
    textured.AddTriangle(0, 1, 2);
    textured.Header->TextureWidth = 2;
    textured.Header->TextureHeight = 2;
    textured.Header->TextureOn = 1;
    textured.Pixels.assign(16, 0x80);
}

}  // namespace zt::fuzz
