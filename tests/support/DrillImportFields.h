#pragma once
// Drill import settings over the collar, survey and down-hole tables that the
// tests, the fuzz seeds and the benchmarks write, by their field names: collar
// HOLE EAST NORTH RL DEPTH, survey HOLE AT AZI DIP, down-hole HOLE FROM TO. The
// down-hole table is attached as `table` and the traces are coloured by its AU.
#include <string>

#include "drillholes/DrillImportParams.h"
#include "drillholes/FixedText.h"

namespace zt::test {

inline TDrillImportParams NamedFieldImport(const std::string& collar, const std::string& survey,
                                           const std::string& downHole, const std::string& table = "Assays") {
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
    SetFieldText(p.DownHole.File, downHole);
    SetFieldText(p.DownHole.HoleField, "HOLE");
    SetFieldText(p.DownHole.FromField, "FROM");
    SetFieldText(p.DownHole.ToField, "TO");
    SetFieldText(p.DownHole.TableName, table);
    SetFieldText(p.Colour.TableName, table);
    SetFieldText(p.Colour.ColourField, "AU");
    return p;
}

}  // namespace zt::test
