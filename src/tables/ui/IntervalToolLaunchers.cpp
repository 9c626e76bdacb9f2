// The editor's launchers of the down-hole interval tools: "CompositeDownHoleFile1"
// (TCompositeDlg), "GenerateCutoffFile1" (TGenerateCutoffFileForm) and
// "AggregateDownHoleFile1" (TDownHoleAggregForm), each over the table and the
// table's file name when the editor opened, proposing its new table from the
// editor's output base. They write new files; the editor reads nothing back.
#include "tables/DownHoleIntervals.h"
#include "tables/ui/Compositedialog.h"
#include "tables/ui/Downholeaggregdlg.h"
#include "tables/ui/Generatecutoffdlg.h"
#include "tables/ui/TableTools.h"

namespace zt {

void InstallIntervalTools() {
    RegisterTableTool("CompositeDownHoleFile1", [](const TTableToolContext& c) {
        TCompositeDlg dialog(c.Owner, c.TableFile, c.TableFileName);
        if (!c.OutputBase.empty()) dialog.SetCompositeFileName(DefaultOutputName(c.OutputBase, "_Comp"));
        return dialog.exec() == QDialog::Accepted;
    });
    RegisterTableTool("GenerateCutoffFile1", [](const TTableToolContext& c) {
        TGenerateCutoffFileForm dialog(c.Owner, c.TableFile, c.TableFileName);
        if (!c.OutputBase.empty()) dialog.SetCutoffFileName(DefaultOutputName(c.OutputBase, "_Cutoff"));
        return dialog.exec() == QDialog::Accepted;
    });
    RegisterTableTool("AggregateDownHoleFile1", [](const TTableToolContext& c) {
        TDownHoleAggregForm dialog(c.Owner, c.TableFileName, c.TableFile);
        if (!c.OutputBase.empty()) dialog.SetAggregateFileName(DefaultOutputName(c.OutputBase, "_Aggreg"));
        return dialog.exec() == QDialog::Accepted;
    });
}

}  // namespace zt
