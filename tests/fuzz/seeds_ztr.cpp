// Seeds for the triangulated surface harness: surfaces saved by the surface
// itself, empty, small, with a display offset and with a texture.
#include <cmath>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "SurfaceSeeds.h"
#include "surfaces/CXTriangulation.h"

int main(int argc, char** argv) {
    const std::string folder = zt::fuzz::SeedFolder(argc, argv);
    if (folder.empty()) return 2;
    zt::RecordingMessageSink sink;
    zt::ScopedMessageSink scope(&sink);
    bool ok = true;
    {
        zt::TCXTriangulation empty;
        ok = empty.SaveToFile(folder + "/seed-empty.ztr") && ok;
    }
    {
        zt::TCXTriangulation square;
        const int a = square.AddPointXYZ({0, 0, 0}), b = square.AddPointXYZ({1, 0, 0.5}),
                  c = square.AddPointXYZ({1, 1, 1}), d = square.AddPointXYZ({0, 1, 0.5});
        square.AddTriangle(a, b, c);
        square.AddTriangle(a, c, d);
        square.CalculateNormals();
        square.TriangleAt(1)->Flags = zt::kTriangleHidden;
        square.SetColour(0x00FF00);
        square.SetSectionLineMode(true);
        ok = square.SaveToFile(folder + "/seed-square.ztr") && ok;
    }
    {
        zt::TCXTriangulation grid;
        zt::fuzz::AddWavyGrid(grid);
        grid.CalculateNormals();
        grid.Header->OffsetOn = 1;
        grid.Header->DisplayOffset = {100, 200, 5};
        ok = grid.SaveToFile(folder + "/seed-grid.ztr") && ok;
    }
    {
        zt::TCXTriangulation textured;
        zt::fuzz::AddTexturedTriangle(textured);
        ok = textured.SaveToFile(folder + "/seed-textured.ztr") && ok;
    }
    {
        // Corners outside the points: refused as a whole when read.
        zt::TCXTriangulation bad;
        bad.AddPointXYZ({0, 0, 0});
        bad.AddTriangle(0, 5, -1);
        ok = bad.SaveToFile(folder + "/regress-bad-corner.ztr") && ok;
    }
    {
        // Degenerate and non-finite triangles beside a sound one.
        zt::TCXTriangulation odd;
        const double inf = HUGE_VAL;
        odd.AddPointXYZ({0, 0, 0});
        odd.AddPointXYZ({1, 1, 1});
        odd.AddPointXYZ({2, 2, 2});
        odd.AddPointXYZ({inf, 0, 0});
        odd.AddPointXYZ({0, std::nan(""), 0});
        odd.AddPointXYZ({0, 1, 0});
        odd.AddTriangle(0, 1, 2);
        odd.AddTriangle(0, 3, 4);
        odd.AddTriangle(0, 0, 0);
        odd.AddTriangle(0, 1, 5);
        ok = odd.SaveToFile(folder + "/regress-degenerate.ztr") && ok;
    }
    {
        // Texture sides whose byte count passes 64 bits: refused, never multiplied out.
        zt::TCXTriangulation small;
        small.AddPointXYZ({0, 0, 0});
        const std::string path = folder + "/regress-texture-overflow.ztr";
        ok = small.SaveToFile(path) && ok;
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        const unsigned char sides[8] = {0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F};
        f.seekp(16 + 36);  // after the 16-byte tag: texture width and height
        f.write(reinterpret_cast<const char*>(sides), sizeof sides);
        ok = f.good() && ok;
    }
    return ok ? 0 : 1;
}
