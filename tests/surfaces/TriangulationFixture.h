#pragma once
// Small surfaces the surface tests build with the object's own operations.
#include "surfaces/CXTriangulation.h"

namespace zt::test {

// Two triangles over the unit square at height z = x + y: (0,0) (1,0) (1,1)
// and (0,0) (1,1) (0,1), counter-clockwise seen from above.
inline void AddUnitSquare(TCXTriangulation& t, double x0 = 0, double y0 = 0, double size = 1) {
    auto z = [&](double x, double y) { return (x - x0) + (y - y0); };
    const int a = t.AddPointXYZ({x0, y0, z(x0, y0)});
    const int b = t.AddPointXYZ({x0 + size, y0, z(x0 + size, y0)});
    const int c = t.AddPointXYZ({x0 + size, y0 + size, z(x0 + size, y0 + size)});
    const int d = t.AddPointXYZ({x0, y0 + size, z(x0, y0 + size)});
    t.AddTriangle(a, b, c);
    t.AddTriangle(a, c, d);
}

// A regular grid of n x n cells of `size`, two triangles each, heights from f.
template <typename F>
void AddGrid(TCXTriangulation& t, int n, double size, F&& f) {
    const int base = t.GetNumPoints();
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) t.AddPointXYZ({i * size, j * size, f(i * size, j * size)});
    auto at = [&](int i, int j) { return base + j * (n + 1) + i; };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            t.AddTriangle(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            t.AddTriangle(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
}

}  // namespace zt::test
