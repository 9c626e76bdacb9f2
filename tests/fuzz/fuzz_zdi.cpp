// Drill import parameter files (.zdi, LASTDRILL.ZAR): load arbitrary bytes,
// read the blocks' texts as the dialogs do, save again.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "drillholes/DrillImportParams.h"
#include "drillholes/FixedText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zt::fuzz::QuietMessages quiet;
    zt::fuzz::InputFile in(data, size, ".zdi");
    if (!in.Ok()) return 0;
    zt::TDrillImportParams params = zt::TDrillImportParams::ViewDefaults();
    zt::LoadDrillImportParams(in.Path(), params);
    size_t n = zt::FieldText(params.Collar.File).size() + zt::FieldText(params.Survey.DipField).size() +
               zt::FieldText(params.DownHole.TableName).size() + zt::FieldText(params.Colour.ColourField).size();
    (void)n;
    zt::SaveDrillImportParams(zt::fuzz::ScratchPath("saved.zdi"), params);
    return 0;
}
