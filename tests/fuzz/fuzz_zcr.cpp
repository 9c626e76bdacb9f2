// Colour range files (.zcr): load arbitrary bytes, look colours up, save again
// and read the saved file back; the editor's own read of the same bytes.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "drillholes/ColourRangeFile.h"
#include "drillholes/DrillDialogChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zt::fuzz::QuietMessages quiet;
    zt::fuzz::InputFile in(data, size, ".zcr");
    if (!in.Ok()) return 0;
    zt::TColourRangeFile file(in.Path());
    int colour = 0;
    for (float v : {-1e30f, -1.0f, 0.0f, 0.5f, 1.0f, 10.0f, 1e30f}) file.GetColour(v, &colour);
    const std::string saved = zt::fuzz::ScratchPath("saved.zcr");
    file.SaveToFile(saved);
    zt::TColourRangeFile again(saved);
    again.GetColour(0.5f, &colour);
    zt::TColourRangeData edited;
    if (zt::ReadColourRangeForEdit(in.Path(), edited).empty() && (edited.Count < 0 || edited.Count > 32)) __builtin_trap();
    return 0;
}
