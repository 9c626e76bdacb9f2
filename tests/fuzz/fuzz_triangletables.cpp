// Triangle data tables: the bytes are a points table and a triangles table
// (split where the first two bytes say), imported into both surface kinds as
// the import dialog does, with corners counted from 1 and from 0.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "surfaces/CXExTriangulation.h"
#include "surfaces/CXTriangulation.h"
#include "surfaces/TriangleTableImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zt::fuzz::QuietMessages quiet;
    if (size < 2) return 0;
    const size_t split = std::min<size_t>(size - 2, size_t(data[0]) | size_t(data[1]) << 8);
    zt::fuzz::InputFile points(data + 2, split, ".zda");
    const std::string trianglesPath = zt::fuzz::ScratchPath("triangles.zda");
    {
        zt::fuzz::InputFile tri(data + 2 + split, size - 2 - split, ".tmp");
        std::rename(tri.Path().c_str(), trianglesPath.c_str());
    }
    zt::TTriangleTablesParams p;
    p.PointsFileName = points.Path();
    p.TrianglesFileName = trianglesPath;
    p.OutputFileName = zt::fuzz::ScratchPath("out.ztr");
    p.EastingField = "EAST";
    p.NorthingField = "NORTH";
    p.RLField = "RL";
    p.CornerFields[0] = "CORNER1";
    p.CornerFields[1] = "CORNER2";
    p.CornerFields[2] = "CORNER3";
    for (bool zero : {false, true}) {
        p.ZeroBased = zero;
        zt::TCXTriangulation plain;
        if (zt::ImportTriangleTables(p, &plain, nullptr)) plain.Geometry();
    }
    zt::TCXExTriangulation extended;
    if (zt::ImportTriangleTables(p, nullptr, &extended)) extended.Geometry();
    std::remove(trianglesPath.c_str());
    return 0;
}
