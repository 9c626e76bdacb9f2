// Column data files in the binary header form (.zda): opened into a working
// copy, read, edited and saved again in both forms.
#include <cstddef>
#include <cstdint>

#include "ColumnDataTouch.h"
#include "drillholes/DrillDialogChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zt::fuzz::QuietMessages quiet;
    zt::fuzz::InputFile in(data, size, ".zda");
    if (!in.Ok()) return 0;
    zt::TCXFile table(in.Path());
    zt::fuzz::TouchTable(table);
    // The field lists of the drill dialogs come from the header alone.
    std::vector<std::string> names;
    zt::ReadTableFieldNames(in.Path(), names);
    return 0;
}
