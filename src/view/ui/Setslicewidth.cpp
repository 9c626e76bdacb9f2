#include "view/ui/Setslicewidth.h"

#include "platform/qt/DialogHelp.h"
#include "platform/qt/FitToTexts.h"

namespace zt {

TSetSliceWidthDialog::TSetSliceWidthDialog(QWidget* owner) : QDialog(owner) {
    ui.setupUi(this);
    FitToTexts(this);
    setFixedSize(size());
    InstallHelpContext(this, kHelpContext);
    connect(ui.OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TSetSliceWidthDialog::SetParams(const TSliceWidthParams& p) {
    if (!p.Caption.empty()) setWindowTitle(QString::fromStdString(p.Caption));
    if (!p.LabelText.empty()) ui.Label1->setText(QString::fromStdString(p.LabelText));
    ui.SliceWidthEdit->setText(QString::fromStdString(p.ValueText));
    FitToTexts(this);  // a label given may be longer than the form's own
}

TSliceWidthParams TSetSliceWidthDialog::Params() const {
    return {windowTitle().toStdString(), ui.Label1->text().toStdString(),
            ui.SliceWidthEdit->text().toStdString()};
}

}  // namespace zt
