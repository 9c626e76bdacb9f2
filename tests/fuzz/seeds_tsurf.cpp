// Seeds for the TSurf harness: text the export writes, and text in the ways
// other programs write it (ids from 0, properties, ATOM lines, two TFACEs,
// blank lines, CR-only line ends, a line past the length limit).
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "surfaces/CXTriangulation.h"

int main(int argc, char** argv) {
    const std::string folder = zt::fuzz::SeedFolder(argc, argv);
    if (folder.empty()) return 2;
    zt::RecordingMessageSink sink;
    zt::ScopedMessageSink scope(&sink);
    bool ok = true;
    {
        zt::TCXTriangulation square;
        square.AddPointXYZ({0, 0, 0});
        square.AddPointXYZ({1, 0, 0.5});
        square.AddPointXYZ({1, 1, 1e-9});
        square.AddPointXYZ({0, 1, 12345678.125});
        square.AddTriangle(0, 1, 2);
        square.AddTriangle(0, 2, 3);
        ok = square.ExportGOCAD(folder + "/seed-square.ts") && ok;
    }
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream f(folder + "/" + name, std::ios::binary);
        f << text;
        ok = f.good() && ok;
    };
    write("seed-others.ts",
          "GOCAD TSurf 1\nHEADER {\nname:x\n}\nPROPERTIES a\nTFACE\n\nPVRTX 0 1 2 3 9\rPVRTX 1 2 2 3 9\r"
          "VRTX 2 1 3 3\r\nATOM 3 1\nTRGL 0 1 2\n\nTFACE\nVRTX 7 5 5 5\nTRGL 2 3 7\nPVRTX 8 1 1 1 " +
              std::string(600, '4') + "\nTRGL 0 2 8\nEND\n");
    write("regress-missing-id.ts", "VRTX 1 0 0 0\nVRTX 2 1 0 0\nVRTX 3 0 1 0\nTRGL 1 2 99\n");
    return ok ? 0 : 1;
}
