#include "surfaces/ui/Importgocaddlg.h"

#include <QEvent>

#include "platform/FileDialog.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/qt/ColourDialog.h"
#include "platform/qt/DialogHelp.h"
#include "surfaces/SurfaceExchange.h"

namespace zt {

namespace {

void PaintPanel(QPushButton* panel, uint32_t colour) {
    panel->setStyleSheet(QStringLiteral("background-color: rgb(%1, %2, %3); border: 1px solid gray;")
                             .arg(colour & 0xFF)
                             .arg((colour >> 8) & 0xFF)
                             .arg((colour >> 16) & 0xFF));
}

}  // namespace

TImportGoCadForm::TImportGoCadForm(QWidget* owner, bool extended) : TValidatingDialog(owner), extended_(extended) {
    ui.setupUi(this);
    setFixedSize(size());
    InstallHelpContext(this, kHelpContext);
    PaintPanel(ui.ColourPanel, colour_);
    connect(ui.MeshFileButton, &QPushButton::clicked, this, &TImportGoCadForm::GoCadFileButtonClick);
    connect(ui.OutputFileButton, &QPushButton::clicked, this, &TImportGoCadForm::OutputFileButtonClick);
    connect(ui.ColourPanel, &QPushButton::clicked, this, &TImportGoCadForm::ColourPanelClick);
    connect(ui.OKButton, &QPushButton::clicked, this, [this] {
        OKButtonClick();
        accept();
    });
    connect(ui.CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    ui.GoCadFileEdit->installEventFilter(this);
    ui.OutputFileEdit->installEventFilter(this);
}

bool TImportGoCadForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ui.GoCadFileEdit) GoCadFileButtonClick();
        if (watched == ui.OutputFileEdit) OutputFileButtonClick();
    }
    return TValidatingDialog::eventFilter(watched, event);
}

void TImportGoCadForm::SetColour(uint32_t colour) {
    colour_ = colour & 0x00FFFFFFu;
    PaintPanel(ui.ColourPanel, colour_);
}

void TImportGoCadForm::SetInputFile(const std::string& path) {
    InputFileName = path;
    ui.GoCadFileEdit->setText(QString::fromStdString(ExtractFileName(path)));
    OutputFileName = ChangeFileExt(path, extended_ ? ".ztx" : ".ztr");
    ui.OutputFileEdit->setText(QString::fromStdString(ExtractFileName(OutputFileName)));
}

void TImportGoCadForm::GoCadFileButtonClick() {
    TFileDialog dialog;
    dialog.kind = TFileDialog::Kind::Open;
    dialog.Filter = "GoCad TSurf File (*.ts)|*.ts";
    dialog.FileName = InputFileName;
    if (!dialog.Execute()) return;
    SetInputFile(dialog.FileName);
}

void TImportGoCadForm::OutputFileButtonClick() {
    TFileDialog dialog;
    dialog.kind = TFileDialog::Kind::Save;
    if (extended_) {
        dialog.Filter = "Zentara Extended Triangulation File (*.ztx)|*.ztx";
        dialog.DefaultExt = "ztx";
    } else {
        dialog.Filter = "Zentara Triangulation File (*.ztr)|*.ztr";
        dialog.DefaultExt = "ztr";
    }
    dialog.OverwritePrompt = true;
    dialog.FileName = OutputFileName;
    if (!dialog.Execute()) return;
    OutputFileName = dialog.FileName;
    ui.OutputFileEdit->setText(QString::fromStdString(ExtractFileName(OutputFileName)));
}

void TImportGoCadForm::ColourPanelClick() {
    TColourDialog dialog;
    dialog.FullOpen = true;
    dialog.Color = colour_;
    if (dialog.Execute(this)) SetColour(dialog.Color);
}

void TImportGoCadForm::OKButtonClick() {
    if (InputFileName.empty() || !FileExists(InputFileName)) {
        ErrorDlg("Select a Valid GoCad TSurf File");
        RefuseClose();
    } else if (OutputFileName.empty()) {
        ErrorDlg("Select a Valid Output File Name");
        RefuseClose();
    }
}

}  // namespace zt
