#include "blockmodel/ui/Setclipvaluesdlg.h"

#include "platform/qt/DialogHelp.h"
#include "platform/qt/FitToTexts.h"

namespace zt {

TMinMaxValueForm::TMinMaxValueForm(QWidget* owner) : QDialog(owner) {
    ui.setupUi(this);
    FitToTexts(this);
    setFixedSize(size());
    InstallHelpContext(this, kHelpContext);
    connect(ui.ResetButton, &QPushButton::clicked, this, [this] { ResetButtonClick(); });
}

void TMinMaxValueForm::SetParams(const TClipValueParams& p) {
    ui.MinimumValueEdit->setText(QString::fromStdString(p.MinimumText));
    ui.MaximumValueEdit->setText(QString::fromStdString(p.MaximumText));
    ui.MinimumValueST->setText(QString::fromStdString(p.DataMinimumText));
    ui.MaximumValueST->setText(QString::fromStdString(p.DataMaximumText));
}

TClipValueParams TMinMaxValueForm::Params() const {
    return {ui.MinimumValueEdit->text().toStdString(), ui.MaximumValueEdit->text().toStdString(),
            ui.MinimumValueST->text().toStdString(), ui.MaximumValueST->text().toStdString()};
}

void TMinMaxValueForm::ResetButtonClick() {
    ui.MinimumValueEdit->setText(ui.MinimumValueST->text());
    ui.MaximumValueEdit->setText(ui.MaximumValueST->text());
}

}  // namespace zt
