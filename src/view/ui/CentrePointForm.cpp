#include "view/ui/CentrePointForm.h"

#include "platform/NumberText.h"
#include "platform/qt/DialogHelp.h"
#include "platform/qt/FitToTexts.h"

namespace zt {

namespace {

void SetIfGiven(QWidget* w, const std::string& text) {
    if (text.empty()) return;
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(QString::fromStdString(text));
    else
        w->setWindowTitle(QString::fromStdString(text));
}

}  // namespace

TCentrePointForm::TCentrePointForm(QWidget* owner) : TCentrePointForm(owner, 0.0) {}

TCentrePointForm::TCentrePointForm(QWidget* owner, double resetValue) : QDialog(owner) {
    ui.setupUi(this);
    FitToTexts(this);
    setFixedSize(size());
    InstallHelpContext(this, kHelpContext);
    for (double& v : ResetValues) v = resetValue;
    connect(ui.Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.ResetButton, &QPushButton::clicked, this, &TCentrePointForm::ResetButtonClick);
}

void TCentrePointForm::SetParams(const TCentrePointParams& p) {
    SetIfGiven(this, p.Caption);
    SetIfGiven(ui.CentreX, p.LabelX);
    SetIfGiven(ui.CentreY, p.LabelY);
    SetIfGiven(ui.CentreZ, p.LabelZ);
    ui.CentreXEdit->setText(QString::fromStdString(p.XText));
    ui.CentreYEdit->setText(QString::fromStdString(p.YText));
    ui.CentreZEdit->setText(QString::fromStdString(p.ZText));
    ui.ResetButton->setVisible(p.ShowReset);
    FitToTexts(this);  // the labels given may be longer than the form's own
}

TCentrePointParams TCentrePointForm::Params() const {
    TCentrePointParams p;
    p.Caption = windowTitle().toStdString();
    p.LabelX = ui.CentreX->text().toStdString();
    p.LabelY = ui.CentreY->text().toStdString();
    p.LabelZ = ui.CentreZ->text().toStdString();
    p.XText = ui.CentreXEdit->text().toStdString();
    p.YText = ui.CentreYEdit->text().toStdString();
    p.ZText = ui.CentreZEdit->text().toStdString();
    p.ShowReset = !ui.ResetButton->isHidden();
    return p;
}

void TCentrePointForm::ResetButtonClick() {
    QLineEdit* edits[3] = {ui.CentreXEdit, ui.CentreYEdit, ui.CentreZEdit};
    for (int i = 0; i < 3; ++i) edits[i]->setText(QString::fromStdString(FormatFixed(ResetValues[i], 2)));
}

}  // namespace zt
