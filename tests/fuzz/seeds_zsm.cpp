// Seeds for the surface map harness: maps saved by the map itself, with a flat
// drape, a textured drape, no pixels, and damaged counts.
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "surfaces/CXSurfaceMap.h"
#include "surfaces/CXTriangulation.h"

namespace {

void Registered(zt::TCXSurfaceMap& m, int w, int h) {
    m.Header->TextureWidth = w;
    m.Header->TextureHeight = h;
    m.Pixels.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < m.Pixels.size(); ++i) m.Pixels[i] = static_cast<uint8_t>(i * 13);
    m.Header->Corners[0] = {0, 0, 0};
    m.Header->Corners[1] = {10, 0, 0};
    m.Header->Corners[2] = {10, 5, 1};
    m.Header->Corners[3] = {0, 5, 1};
    m.Header->TexS = {0, 0, 0.1973955598};
    m.Header->TexT = {0.1, 1 / 5.0990195136, 1};
    m.Header->MatrixMode = 1;
    zt::TRegistrationPoint p;
    zt::TRegistrationPoint::SetText(p.PixelX, "1.00");
    zt::TRegistrationPoint::SetText(p.PixelY, "2.00");
    zt::TRegistrationPoint::SetText(p.Easting, "100");
    m.RegistrationPoints = {p, p};
    m.BuildTransform();
}

bool Patch(const std::string& path, std::streamoff at, const unsigned char* bytes, size_t n) {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    f.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(n));
    return f.good();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = zt::fuzz::SeedFolder(argc, argv);
    if (folder.empty()) return 2;
    zt::RecordingMessageSink sink;
    zt::ScopedMessageSink scope(&sink);
    bool ok = true;
    {
        zt::TCXSurfaceMap flat;
        Registered(flat, 4, 2);
        flat.MakeFlatTriangulation();
        ok = flat.SaveToFile(folder + "/seed-flat.zsm") && ok;
    }
    {
        zt::TCXSurfaceMap draped;
        Registered(draped, 2, 2);
        draped.Header->AttachedToTriangulation = 1;
        draped.Header->ProjectionAxis = zt::paPlan;
        draped.Header->OffsetOn = 1;
        draped.Header->DisplayOffset = {0, 0, 2};
        draped.Drape = std::make_unique<zt::TCXTriangulation>();
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) draped.Drape->AddPointXYZ({i * 5.0, j * 2.5, 0.1 * i * j});
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                const int p = j * 3 + i;
                draped.Drape->AddTriangle(p, p + 1, p + 4);
                draped.Drape->AddTriangle(p, p + 4, p + 3);
            }
        draped.Drape->CalculateNormals();
        draped.Drape->TriangleAt(2)->Flags = zt::kTriangleHidden;
        ok = draped.SaveToFile(folder + "/seed-draped.zsm") && ok;
    }
    {
        zt::TCXSurfaceMap planar;
        planar.Header->Corners[1] = {1, 0, 0};
        planar.Header->Corners[2] = {1, 1, 0};
        planar.Header->Corners[3] = {0, 1, 0};
        planar.Header->TexS = {1, 0, 0};
        planar.Header->TexT = {0, 1, 0};
        planar.MakeFlatTriangulation();
        ok = planar.SaveToFile(folder + "/seed-planar-nopixels.zsm") && ok;
    }
    {
        // Texture sides whose byte count passes 64 bits, and a huge point count.
        zt::TCXSurfaceMap small;
        Registered(small, 2, 1);
        small.MakeFlatTriangulation();
        const std::string sides = folder + "/regress-texture-overflow.zsm";
        const std::string count = folder + "/regress-point-count.zsm";
        ok = small.SaveToFile(sides) && small.SaveToFile(count) && ok;
        const unsigned char huge[8] = {0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F};
        ok = Patch(sides, 16 + 20, huge, 8) && Patch(count, 16 + 208, huge, 4) && ok;
    }
    return ok ? 0 : 1;
}
