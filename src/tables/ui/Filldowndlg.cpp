#include "tables/ui/Filldowndlg.h"

namespace zt {

TFillDownDialog::TFillDownDialog(QWidget* owner) : QDialog(owner) {
    ui.setupUi(this);
    setFixedSize(size());
}

void TFillDownDialog::SetParams(const TFillDownParams& p) {
    setWindowTitle(p.AddDown ? "Add Column Down" : "Fill Column Down");
    ui.Label1->setText(p.AddDown ? "Add Down From:" : "Fill Down With:");
    ui.Label3->setText(p.AddDown ? "of the file with the value below incremented." : "of the file with the value below.");
    ui.Label4->setVisible(p.AddDown);
    ui.AddIncrEdit->setVisible(p.AddDown);
    ui.FillDownEdit->setText(QString::fromStdString(p.Value));
    ui.AddIncrEdit->setText(QString::fromStdString(p.Increment));
    ui.OverwriteYes->setChecked(p.Overwrite);
    ui.OverwriteNo->setChecked(!p.Overwrite);
    ui.FillDownEdit->setFocus();
}

TFillDownParams TFillDownDialog::Params() const {
    TFillDownParams p;
    p.AddDown = !ui.AddIncrEdit->isHidden();
    p.Value = ui.FillDownEdit->text().toStdString();
    p.Increment = ui.AddIncrEdit->text().toStdString();
    p.Overwrite = ui.OverwriteYes->isChecked();
    return p;
}

}  // namespace zt
