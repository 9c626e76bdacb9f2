// Colour text files (.zct): load arbitrary bytes, look colours up, save again
// and read the saved file back; the editor's own read of the same bytes.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "drillholes/ColourTextFile.h"
#include "drillholes/DrillDialogChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zt::fuzz::QuietMessages quiet;
    zt::fuzz::InputFile in(data, size, ".zct");
    if (!in.Ok()) return 0;
    zt::TColourTextFile file(in.Path());
    int colour = 0;
    for (const char* key : {"", "A", "AB", "ABX", "ZONE1", "*"}) file.GetColour(key, &colour);
    const std::string saved = zt::fuzz::ScratchPath("saved.zct");
    file.SaveToFile(saved);
    zt::TColourTextFile again(saved);
    again.GetColour("AB", &colour);
    zt::TColourTextData edited;
    if (zt::ReadColourTextForEdit(in.Path(), edited).empty() && (edited.Count < 0 || edited.Count > 32)) __builtin_trap();
    return 0;
}
