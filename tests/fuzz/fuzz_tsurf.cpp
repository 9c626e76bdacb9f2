// GOCAD TSurf text: read as the imports read it, then made into both surface
// kinds and written out again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "surfaces/CXExTriangulation.h"
#include "surfaces/CXTriangulation.h"
#include "surfaces/SurfaceExchange.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zt::fuzz::QuietMessages quiet;
    zt::fuzz::InputFile in(data, size, ".ts");
    if (!in.Ok()) return 0;
    zt::TSurfaceData surface;
    if (!zt::ReadGocadFile(in.Path(), surface, nullptr, "Getting Number of Points and Triangles")) return 0;
    zt::TCXTriangulation plain;
    zt::FillSurface(plain, surface);
    plain.Geometry();
    if (surface.Triangles.size() < 5000) {
        zt::TCXExTriangulation extended;
        zt::FillSurface(extended, surface);
        extended.Prepare();
        extended.Geometry();
    }
    plain.ExportGOCAD(zt::fuzz::ScratchPath("saved.ts"));
    return 0;
}
