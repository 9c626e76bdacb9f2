// Seeds for the graphics layer harness: layers saved by the layer itself, with
// and without their table.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "datafile/CXFile.h"
#include "graphics/GraphicsLayer.h"

namespace {

zt::TCXPoint P(double x, double y, double z, uint8_t flags = 0) {
    zt::TCXPoint p;
    p.x = x;
    p.y = y;
    p.z = z;
    p.Flags = flags;
    return p;
}

void Add(zt::TGraphicsLayer& layer, int16_t kind, const std::vector<zt::TCXPoint>& pts, int32_t colour,
         bool hidden = false) {
    zt::TCXGraphicsPoint o;
    o.Kind = kind;
    o.X = pts.front().x;
    o.Y = pts.front().y;
    o.Z = pts.front().z;
    o.Style1.Colour = o.Style2.Colour = colour;
    if (hidden) o.Flags = zt::kGraphicsHiddenFlag;
    layer.AddObject(o, pts);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = zt::fuzz::SeedFolder(argc, argv);
    if (folder.empty()) return 2;
    zt::RecordingMessageSink sink;
    zt::ScopedMessageSink scope(&sink);

    // With the default table, filled in.
    zt::TGraphicsLayer withTable;
    Add(withTable, zt::fmPoint, {P(10, 20, 30)}, 0x0000FF);
    Add(withTable, zt::fmPolyline, {P(0, 0, 0), P(5, 0, 1), P(5, 5, 2, zt::TCXPoint::kHidden), P(0, 5, 3)}, 0x00FF00);
    Add(withTable, zt::fmPolygon, {P(1, 1, 1), P(2, 1, 1), P(2, 2, 1), P(1, 1, 1)}, 0xFF0000, true);
    if (zt::TCXFile* t = withTable.SavedTable()) {
        for (int r = 0; r < t->RecordCount(); ++r) {
            t->ClearRecord();
            t->SetFieldNumber(10.0 * r, 0);
            t->SetFieldText("obj" + std::to_string(r), 4);
            t->WriteRecord(r);
        }
    }
    withTable.Fonts = {"Arial"};
    withTable.Texts = {"label"};
    if (!withTable.SaveToFile(folder + "/seed-table.zgr")) return 1;

    // Without a table: one line and a point far out.
    zt::TGraphicsLayer plain;
    plain.Init();
    Add(plain, zt::fmLine, {P(-1e6, 2e6, 0), P(1e6, -2e6, 100)}, 0x123456);
    Add(plain, zt::fmPoint, {P(3e7, 3e7, -500)}, 0);
    if (!plain.SaveToFile(folder + "/seed-plain.zgr")) return 1;
    return 0;
}
