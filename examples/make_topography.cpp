// Writes the example ground surface: the sloping ground over the example ore
// body (examples/orebody.zbm), reaching 100 m past the model on every side,
// with a gentle swell, as a triangulated surface in the colour of grass.
//   make_topography [path]   (default: topography.ztr in the current folder)
#include <cmath>
#include <cstdio>
#include <string>

#include "surfaces/CXTriangulation.h"

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : "topography.ztr";
    // The model covers x 1000..1400, y 2000..2400, z 100..200; its ground falls
    // from 95 % of its height in the west to 75 % in the east; the blocks reach
    // up to 5 m above that line, so the ground lies 8 m higher, give or take its swell.
    constexpr int kCells = 30;
    constexpr double kCell = 20.0, kX0 = 900.0, kY0 = 1900.0;
    zt::TCXTriangulation ground;
    for (int j = 0; j <= kCells; ++j)
        for (int i = 0; i <= kCells; ++i) {
            const double x = kX0 + i * kCell, y = kY0 + j * kCell;
            const double fx = (x - 1000.0) / 400.0;
            const double z =
                108.0 + 100.0 * (0.95 - 0.2 * fx) + 3.0 * std::sin(x / 60.0) * std::cos(y / 80.0);
            ground.AddPointXYZ({x, y, z});
        }
    auto at = [](int i, int j) { return j * (kCells + 1) + i; };
    for (int j = 0; j < kCells; ++j)
        for (int i = 0; i < kCells; ++i) {
            ground.AddTriangle(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            ground.AddTriangle(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    ground.CalculateNormals();
    ground.SetColour(0x30A050);
    if (!ground.SaveToFile(path)) {
        std::fprintf(stderr, "make_topography: could not write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
