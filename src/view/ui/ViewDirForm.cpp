#include "view/ui/ViewDirForm.h"

#include "platform/qt/DialogHelp.h"
#include "platform/qt/FitToTexts.h"

namespace zt {

TViewDirForm::TViewDirForm(QWidget* owner) : QDialog(owner) {
    ui.setupUi(this);
    FitToTexts(this);
    setFixedSize(size());
    InstallHelpContext(this, kHelpContext);
    ui.ViewBearing->setBuddy(ui.ViewBearingEdit);
    ui.ViewDip->setBuddy(ui.ViewDipEdit);
    ui.ViewTilt->setBuddy(ui.ViewTiltEdit);
    connect(ui.Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TViewDirForm::SetParams(const TViewDirParams& p) {
    ui.ViewBearingEdit->setText(QString::fromStdString(p.BearingText));
    ui.ViewDipEdit->setText(QString::fromStdString(p.DipText));
    ui.ViewTiltEdit->setText(QString::fromStdString(p.TiltText));
}

TViewDirParams TViewDirForm::Params() const {
    return {ui.ViewBearingEdit->text().toStdString(), ui.ViewDipEdit->text().toStdString(),
            ui.ViewTiltEdit->text().toStdString()};
}

}  // namespace zt
