#include "blockmodel/ui/Trimdialog.h"

#include "platform/qt/DialogHelp.h"
#include "platform/qt/FitToTexts.h"

namespace zt {

TTrimDlg::TTrimDlg(QWidget* owner) : QDialog(owner) {
    ui.setupUi(this);
    FitToTexts(this);
    setFixedSize(size());
    InstallHelpContext(this, kHelpContext);
}

void TTrimDlg::SetParams(const TTrimParams& p) {
    ui.WestTrimEdit->setText(QString::fromStdString(p.West));
    ui.EastTrimEdit->setText(QString::fromStdString(p.East));
    ui.SouthTrimEdit->setText(QString::fromStdString(p.South));
    ui.NorthTrimEdit->setText(QString::fromStdString(p.North));
    ui.BottomTrimEdit->setText(QString::fromStdString(p.Bottom));
    ui.TopTrimEdit->setText(QString::fromStdString(p.Top));
}

TTrimParams TTrimDlg::Params() const {
    return {ui.WestTrimEdit->text().toStdString(),   ui.EastTrimEdit->text().toStdString(),
            ui.SouthTrimEdit->text().toStdString(),  ui.NorthTrimEdit->text().toStdString(),
            ui.BottomTrimEdit->text().toStdString(), ui.TopTrimEdit->text().toStdString()};
}

}  // namespace zt
