#include "view/Setslicewidth.h"

#include "platform/qt/DialogHelp.h"

namespace zt {

TSetSliceWidthDialog::TSetSliceWidthDialog(QWidget* owner) : QDialog(owner) {
    ui.setupUi(this);
    setFixedSize(size());
    InstallHelpContext(this, kHelpContext);
    connect(ui.OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TSetSliceWidthDialog::SetParams(const TSliceWidthParams& p) {
    if (!p.Caption.empty()) setWindowTitle(QString::fromStdString(p.Caption));
    if (!p.LabelText.empty()) ui.Label1->setText(QString::fromStdString(p.LabelText));
    ui.SliceWidthEdit->setText(QString::fromStdString(p.ValueText));
}

TSliceWidthParams TSetSliceWidthDialog::Params() const {
    return {windowTitle().toStdString(), ui.Label1->text().toStdString(),
            ui.SliceWidthEdit->text().toStdString()};
}

}  // namespace zt
