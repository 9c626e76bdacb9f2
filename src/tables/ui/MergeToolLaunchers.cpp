// The editor's launchers of the merge tool and the conversions: "MergeData1"
// (TZTMergeDialog over the table, with an empty name), "SimpleConversions1"
// (TZTSimpleConvertDialog) and "NumericalConversions1" (TZTNumConvForm). OK of
// any of them changes the table in place; the editor then reloads its grid.
#include "tables/ui/TableTools.h"

namespace zt {

void InstallMergeTools() {
    // One RegisterTableTool call per built tool (see TableTools.h). None is built yet.
}

}  // namespace zt
