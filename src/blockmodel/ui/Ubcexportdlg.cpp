#include "blockmodel/ui/Ubcexportdlg.h"

#include <QEvent>

#include "platform/FileDialog.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/qt/DialogHelp.h"
#include "platform/qt/FitToTexts.h"

namespace zt {

TUBCExportForm::TUBCExportForm(QWidget* owner) : TValidatingDialog(owner) {
    ui.setupUi(this);
    FitToTexts(this);
    setFixedSize(size());
    InstallHelpContext(this, kHelpContext);
    connect(ui.UBCMeshBrowseButton, &QPushButton::clicked, this, [this] { UBCMeshBrowseButtonClick(); });
    connect(ui.UBCDataBrowseButton, &QPushButton::clicked, this, [this] { UBCDataBrowseButtonClick(); });
    connect(ui.ExportButton, &QPushButton::clicked, this, [this] {
        ExportButtonClick();
        accept();
    });
    // A click on either read-only name browses for it.
    ui.UBCMeshFileNameEdit->installEventFilter(this);
    ui.UBCDataFileNameEdit->installEventFilter(this);
}

void TUBCExportForm::SetMeshFileName(const std::string& path) {
    meshFileName_ = path;
    ui.UBCMeshFileNameEdit->setText(QString::fromStdString(ExtractFileName(path)));
}

void TUBCExportForm::SetDataFileName(const std::string& path) {
    dataFileName_ = path;
    ui.UBCDataFileNameEdit->setText(QString::fromStdString(ExtractFileName(path)));
}

bool TUBCExportForm::Browse(std::string& path) {
    TFileDialog d;
    d.kind = TFileDialog::Kind::Save;
    d.Filter = kUBCExportFilter;
    d.OverwritePrompt = true;
    d.FileName = path;
    const std::string folder = ExtractFileDir(path);
    if (!folder.empty()) d.InitialDir = folder;
    if (!d.Execute()) return false;
    path = d.FileName;
    return true;
}

void TUBCExportForm::UBCMeshBrowseButtonClick() {
    std::string path = meshFileName_;
    if (Browse(path)) SetMeshFileName(path);
}

void TUBCExportForm::UBCDataBrowseButtonClick() {
    std::string path = dataFileName_;
    if (Browse(path)) SetDataFileName(path);
}

void TUBCExportForm::ExportButtonClick() {
    if (meshFileName_.empty() || dataFileName_.empty()) {
        ErrorDlg(kMsgTwoFileNames);
        RefuseClose();
    }
}

bool TUBCExportForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ui.UBCMeshFileNameEdit) UBCMeshBrowseButtonClick();
        if (watched == ui.UBCDataFileNameEdit) UBCDataBrowseButtonClick();
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace zt
