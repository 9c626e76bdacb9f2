// The editor's launchers of the merge tool and the conversions: "MergeData1"
// (TZTMergeDialog over the table, with an empty name), "SimpleConversions1"
// (TZTSimpleConvertDialog) and "NumericalConversions1" (TZTNumConvForm). OK of
// any of them changes the table in place; the editor then reloads its grid.
#include <string>

#include "tables/ui/TableTools.h"
#include "tables/ui/Ztmergedlg.h"
#include "tables/ui/Ztnumerconv.h"
#include "tables/ui/Ztsimpconvdialog.h"

namespace zt {

void InstallMergeTools() {
    RegisterTableTool("MergeData1", [](const TTableToolContext& c) {
        TZTMergeDialog dialog(c.Owner, c.TableFile, std::string());
        return dialog.exec() == QDialog::Accepted;
    });
    RegisterTableTool("SimpleConversions1", [](const TTableToolContext& c) {
        TZTSimpleConvertDialog dialog(c.Owner, c.TableFile);
        return dialog.exec() == QDialog::Accepted;
    });
    RegisterTableTool("NumericalConversions1", [](const TTableToolContext& c) {
        TZTNumConvForm dialog(c.Owner, c.TableFile);
        return dialog.exec() == QDialog::Accepted;
    });
}

}  // namespace zt
