// Seeds for the extended triangulation harness: surfaces saved by the surface
// itself (empty, small with a hidden triangle, a grid with an offset and modes,
// textured) and plain surfaces for the .ztr conversion.
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "SurfaceSeeds.h"
#include "surfaces/CXExTriangulation.h"
#include "surfaces/CXTriangulation.h"

int main(int argc, char** argv) {
    const std::string folder = zt::fuzz::SeedFolder(argc, argv);
    if (folder.empty()) return 2;
    zt::RecordingMessageSink sink;
    zt::ScopedMessageSink scope(&sink);
    bool ok = true;
    {
        zt::TCXExTriangulation empty;
        ok = empty.SaveToFile(folder + "/seed-empty.ztx") && ok;
    }
    {
        zt::TCXExTriangulation square;
        square.AddPointXYZ({0, 0, 0});
        square.AddPointXYZ({1, 0, 0.5});
        square.AddPointXYZ({1, 1, 1});
        square.AddPointXYZ({0, 1, 0.5});
        square.AddTriangle(0, 1, 2);
        square.AddTriangle(0, 2, 3);
        square.CalculateNormals();
        square.Prepare();
        square.TriangleAt(1)->Flags = zt::kTriangleHidden;
        square.SetColourMode(1);
        ok = square.SaveToFile(folder + "/seed-square.ztx") && ok;
    }
    {
        zt::TCXExTriangulation grid;
        zt::fuzz::AddWavyGrid(grid);
        grid.CalculateNormals();
        grid.Prepare();
        grid.SetColourMode(2);
        grid.SetShadingMode(1);
        grid.Header->OffsetOn = 1;
        grid.Header->DisplayOffset = {100, 200, 5};
        grid.SetSectionLineMode(true);
        ok = grid.SaveToFile(folder + "/seed-grid.ztx") && ok;
    }
    {
        zt::TCXExTriangulation textured;
        zt::fuzz::AddTexturedTriangle(textured);
        ok = textured.SaveToFile(folder + "/seed-textured.ztx") && ok;
    }
    {
        // A plain surface, marked for the harness's .ztr path in the last
        // byte of its tag, which no reader compares.
        zt::TCXTriangulation plain;
        plain.AddPointXYZ({0, 0, 0});
        plain.AddPointXYZ({1, 0, 0});
        plain.AddPointXYZ({0, 1, 0});
        plain.AddTriangle(0, 1, 2);
        plain.SetColour(0x00AA55);
        const std::string path = folder + "/seed-plain.ztx";
        ok = plain.SaveToFile(path) && ok;
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(15);
        f.put(1);
        ok = f.good() && ok;
    }
    return ok ? 0 : 1;
}
