#include "tables/ui/Addincr.h"

namespace zt {

TAddIncrDialog::TAddIncrDialog(QWidget* owner) : QDialog(owner) {
    ui.setupUi(this);
    setFixedSize(size());
    ui.AddIncrEdit->setFocus();
}

void TAddIncrDialog::SetParams(const TAddIncrParams& p) {
    setWindowTitle(QString::fromStdString(p.Caption));
    ui.Label1->setText(QString::fromStdString(p.Label));
    ui.AddIncrEdit->setText(QString::fromStdString(p.Text));
}

TAddIncrParams TAddIncrDialog::Params() const {
    return {windowTitle().toStdString(), ui.Label1->text().toStdString(), ui.AddIncrEdit->text().toStdString()};
}

}  // namespace zt
