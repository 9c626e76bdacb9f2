// Writes a few valid drill import parameter files into the folder argv[1].
#include <string>

#include "FuzzSupport.h"
#include "drillholes/DrillImportParams.h"
#include "drillholes/FixedText.h"

int main(int argc, char** argv) {
    const std::string dir = zt::fuzz::SeedFolder(argc, argv);
    if (dir.empty()) return 2;
    zt::TDrillImportParams p = zt::TDrillImportParams::ViewDefaults();
    bool ok = zt::SaveDrillImportParams(dir + "/defaults.zdi", p);
    zt::SetFieldText(p.Collar.File, "/data/collar.zda");
    zt::SetFieldText(p.Collar.HoleField, "HOLE");
    zt::SetFieldText(p.Survey.File, "/data/survey.zda");
    zt::SetFieldText(p.DownHole.TableName, "Assays");
    zt::SetFieldText(p.Colour.ColourFile, "/data/au.zcr");
    ok = zt::SaveDrillImportParams(dir + "/" + zt::TDrillImportParams::kLastParamsName, p) && ok;
    return ok ? 0 : 1;
}
