// Writes the example drill hole layer: 25 holes drilled from the ground into
// the example ore body (examples/orebody.zbm), inclined 70 degrees to the east,
// assayed every 5 m with the grade of the block each interval's middle lies in,
// imported through the program's own drill import and coloured by grade (grey
// below 0.5, green to 1.5, yellow to 3, red above). The collar, survey and
// assay tables and the colour range file are written to a temporary folder and
// imported from there; the layer file embeds the tables.
//   make_drillholes [path]   (default: holes.zdl in the current folder)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "blockmodel/BlockMem.h"
#include "blockmodel/ExampleModel.h"
#include "datafile/CXFile.h"
#include "drillholes/DrillImport.h"
#include "drillholes/FixedText.h"
#include "platform/NumberText.h"

namespace {

constexpr int kNX = 40, kNY = 40, kNZ = 20;  // the example model's blocks
constexpr double kX0 = 1000, kY0 = 2000, kZ0 = 100, kBlockXY = 10, kBlockZ = 5;
constexpr double kDepth = 130, kInterval = 5, kAzimuth = 90, kDip = -70;

// The grade of the example model at a point; waste outside the model or above the ground.
double GradeAt(double x, double y, double z) {
    const int ix = static_cast<int>(std::floor((x - kX0) / kBlockXY));
    const int iy = static_cast<int>(std::floor((y - kY0) / kBlockXY));
    const int iz = static_cast<int>(std::floor((z - kZ0) / kBlockZ));
    if (ix < 0 || iy < 0 || iz < 0 || ix >= kNX || iy >= kNY || iz >= kNZ) return 0.05;
    const float v = zt::ExampleBlockValue(ix, iy, iz, kNX, kNY, kNZ);
    return v == zt::kBlockNullValue ? 0.05 : v;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zt;
    const std::string path = argc > 1 ? argv[1] : "holes.zdl";
    std::string pattern = (std::filesystem::temp_directory_path() / "ztholesXXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 1;
    const std::string dir = pattern;
    const std::string collar = dir + "/collar.zda", survey = dir + "/survey.zda", assay = dir + "/assay.zda",
                      colours = dir + "/grade.zcr";
    const double rad = M_PI / 180.0;
    {
        TCXFile c, s, a;
        c.SetFields({TCXFieldDesc::Make("HOLE", 'C', 10), TCXFieldDesc::Make("EAST", 'N', 12, 2),
                     TCXFieldDesc::Make("NORTH", 'N', 12, 2), TCXFieldDesc::Make("RL", 'N', 10, 2),
                     TCXFieldDesc::Make("DEPTH", 'N', 10, 2)});
        s.SetFields({TCXFieldDesc::Make("HOLE", 'C', 10), TCXFieldDesc::Make("AT", 'N', 10, 2),
                     TCXFieldDesc::Make("AZI", 'N', 8, 2), TCXFieldDesc::Make("DIP", 'N', 8, 2)});
        a.SetFields({TCXFieldDesc::Make("HOLE", 'C', 10), TCXFieldDesc::Make("FROM", 'N', 8, 2),
                     TCXFieldDesc::Make("TO", 'N', 8, 2), TCXFieldDesc::Make("AU", 'N', 8, 3)});
        if (!c.CreateNamedFile(collar) || !s.CreateNamedFile(survey) || !a.CreateNamedFile(assay)) return 1;
        int hole = 0, row = 0;
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 5; ++i, ++hole) {
                const std::string name = FormatC("DH%02d", hole + 1);
                const double x = 1020 + i * 70, y = 2040 + j * 80;
                // On the example ground (see make_topography).
                const double fx = (x - 1000.0) / 400.0;
                const double z =
                    108.0 + 100.0 * (0.95 - 0.2 * fx) + 3.0 * std::sin(x / 60.0) * std::cos(y / 80.0);
                c.ClearRecord();
                c.SetFieldText(name, 0);
                c.SetFieldNumber(x, 1);
                c.SetFieldNumber(y, 2);
                c.SetFieldNumber(z, 3);
                c.SetFieldNumber(kDepth, 4);
                c.WriteRecord(hole);
                s.ClearRecord();
                s.SetFieldText(name, 0);
                s.SetFieldNumber(0, 1);
                s.SetFieldNumber(kAzimuth, 2);
                s.SetFieldNumber(kDip, 3);
                s.WriteRecord(hole);
                for (double from = 0; from < kDepth; from += kInterval, ++row) {
                    const double mid = from + kInterval / 2;
                    const double h = mid * std::cos(kDip * rad);
                    const double grade =
                        GradeAt(x + h * std::sin(kAzimuth * rad), y + h * std::cos(kAzimuth * rad),
                                z + mid * std::sin(kDip * rad));
                    a.ClearRecord();
                    a.SetFieldText(name, 0);
                    a.SetFieldNumber(from, 1);
                    a.SetFieldNumber(from + kInterval, 2);
                    a.SetFieldNumber(grade, 3);
                    a.WriteRecord(row);
                }
            }
    }
    TColourRangeFile range;
    range.Data.DefaultColour = 0x808080;
    range.Data.SetCount(4);
    range.Data.Items[0] = {0xA0A0A0, {}, -1, 0.5, "0", "0.5"};
    range.Data.Items[1] = {0x00C000, {}, 0.5, 1.5, "0.5", "1.5"};
    range.Data.Items[2] = {0x00FFFF, {}, 1.5, 3, "1.5", "3"};
    range.Data.Items[3] = {0x0000FF, {}, 3, 100, "3", "100"};
    bool ok = range.SaveToFile(colours);

    TDrillImportParams p = TDrillImportParams::ViewDefaults();
    SetFieldText(p.Collar.File, collar);
    SetFieldText(p.Collar.HoleField, "HOLE");
    SetFieldText(p.Collar.EastField, "EAST");
    SetFieldText(p.Collar.NorthField, "NORTH");
    SetFieldText(p.Collar.RLField, "RL");
    SetFieldText(p.Collar.TotalDepthField, "DEPTH");
    SetFieldText(p.Survey.File, survey);
    SetFieldText(p.Survey.HoleField, "HOLE");
    SetFieldText(p.Survey.DepthField, "AT");
    SetFieldText(p.Survey.AzimuthField, "AZI");
    SetFieldText(p.Survey.DipField, "DIP");
    p.Survey.TraceWidth = 2.0f;
    SetFieldText(p.DownHole.File, assay);
    SetFieldText(p.DownHole.HoleField, "HOLE");
    SetFieldText(p.DownHole.FromField, "FROM");
    SetFieldText(p.DownHole.ToField, "TO");
    SetFieldText(p.DownHole.TableName, "Assays");
    SetFieldText(p.Colour.TableName, "Assays");
    SetFieldText(p.Colour.ColourField, "AU");
    SetFieldText(p.Colour.ColourFile, colours);
    auto layer = ok ? ImportDrillHoles(p) : nullptr;
    ok = layer && layer->CollarCount() == 25 && !layer->TracePoints.empty() && layer->SaveToFile(path);
    layer.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (!ok) {
        std::fprintf(stderr, "make_drillholes: could not write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
