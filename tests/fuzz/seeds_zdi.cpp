// Writes a few valid drill import parameter files into the folder argv[1].
#include <string>

#include "drillholes/DrillImportParams.h"
#include "drillholes/FixedText.h"

int main(int argc, char** argv) {
    if (argc < 2) return 1;
    const std::string dir = argv[1];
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
