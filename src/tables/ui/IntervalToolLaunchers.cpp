// The editor's launchers of the down-hole interval tools: "CompositeDownHoleFile1"
// (TCompositeDlg), "GenerateCutoffFile1" (TGenerateCutoffFileForm) and
// "AggregateDownHoleFile1" (TDownHoleAggregForm), each over the table and the
// table's file name when the editor opened. They write new files; the editor
// reads nothing back.
#include "tables/ui/TableTools.h"

namespace zt {

void InstallIntervalTools() {
    // One RegisterTableTool call per built tool (see TableTools.h). None is built yet.
}

}  // namespace zt
