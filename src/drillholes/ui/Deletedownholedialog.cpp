#include "drillholes/ui/Deletedownholedialog.h"

#include "platform/qt/DialogHelp.h"

namespace zt {

TDeleteTableDlg::TDeleteTableDlg(QWidget* owner) : QDialog(owner) {
    ui.setupUi(this);
    InstallHelpContext(this, kHelpContext);
    connect(ui.OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace zt
