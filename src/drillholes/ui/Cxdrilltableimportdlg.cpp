#include "drillholes/ui/Cxdrilltableimportdlg.h"

#include <QEvent>

#include "drillholes/DrillDialogChecks.h"
#include "drillholes/FixedText.h"
#include "drillholes/ui/DrillDialogs_p.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/qt/DialogHelp.h"

namespace zt {

using namespace drilldlg;

TCXDrillTableImportDlg::TCXDrillTableImportDlg(QWidget* owner, TDownHoleImportParams* block)
    : TValidatingDialog(owner), block_(block) {
    ui.setupUi(this);
    InstallHelpContext(this, kHelpContext);
    ui.AssayFileNameEdit->installEventFilter(this);
    connect(ui.BrowseButton, &QPushButton::clicked, this, [this] { BrowseButtonClick(); });
    connect(ui.FromToRB, &QRadioButton::toggled, this, [this] { UpdateFromTo(); });
    connect(ui.AttachButton, &QPushButton::clicked, this, [this] {
        AttachButtonClick();
        accept();
    });
    connect(ui.CancelButton, &QPushButton::clicked, this, [this] { reject(); });
    ui.AssayFileNameEdit->setText(QString::fromStdString(FieldText(block_->File)));
    // A block that names a table shows its fields with the stored ones chosen.
    if (FileExists(FieldText(block_->File)) && FillFields(FieldText(block_->File))) {
        SelectText(ui.AssayHoleCB, FieldText(block_->HoleField));
        SelectText(ui.AssayFromCB, FieldText(block_->FromField));
        SelectText(ui.AssayToCB, FieldText(block_->ToField));
    }
    (block_->FromTo != 0 ? ui.FromToRB : ui.DepthRB)->setChecked(true);
    ui.AssayTableNameEdit->setText(QString::fromStdString(FieldText(block_->TableName)));
    UpdateFromTo();
}

bool TCXDrillTableImportDlg::FillFields(const std::string& file) {
    for (QComboBox* box : {ui.AssayHoleCB, ui.AssayFromCB, ui.AssayToCB}) box->clear();
    std::vector<std::string> fields;
    if (!ReadTableFieldNames(file, fields)) {
        MessageBoxPlain("Unable to open Calderixon Assay File", "File Error", MsgButtons::OK);
        return false;
    }
    for (QComboBox* box : {ui.AssayHoleCB, ui.AssayFromCB, ui.AssayToCB}) FillCombo(box, fields);
    SelectText(ui.AssayHoleCB, PreselectField(fields, {"hole"}));
    SelectText(ui.AssayFromCB, PreselectField(fields, {"from"}));
    SelectText(ui.AssayToCB, PreselectField(fields, {"to"}));
    return true;
}

void TCXDrillTableImportDlg::BrowseButtonClick() {
    std::string chosen;
    if (!BrowseTable(FieldText(block_->File), chosen)) return;
    ui.AssayFileNameEdit->setText(QString::fromStdString(chosen));
    SetFieldText(block_->File, chosen);
    FillFields(chosen);
    ui.AssayTableNameEdit->setText(QString::fromStdString(StemOf(chosen).substr(0, 15)));
}

bool TCXDrillTableImportDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.AssayFileNameEdit && event->type() == QEvent::MouseButtonPress) BrowseButtonClick();
    return TValidatingDialog::eventFilter(watched, event);
}

void TCXDrillTableImportDlg::UpdateFromTo() {
    const bool fromTo = ui.FromToRB->isChecked();
    ui.AssayFromCB->setVisible(fromTo);
    ui.AssayFromLabel->setVisible(fromTo);
    ui.AssayToLabel->setText(fromTo ? "To Field Name:" : "Depth Field Name:");
}

void TCXDrillTableImportDlg::ControlsToBlock() {
    SetFieldText(block_->HoleField, ComboText(ui.AssayHoleCB));
    SetFieldText(block_->FromField, ComboText(ui.AssayFromCB));
    SetFieldText(block_->ToField, ComboText(ui.AssayToCB));
    block_->FromTo = ui.FromToRB->isChecked() ? 1 : 0;
    SetFieldText(block_->TableName, ui.AssayTableNameEdit->text().toStdString());
}

void TCXDrillTableImportDlg::AttachButtonClick() {
    ControlsToBlock();
    const TImportCheck check = CheckDownHoleImport(*block_);
    if (check.Message.empty()) return;
    if (check.Information)
        InfoDlg(check.Message);
    else
        ErrorDlg(check.Message);
    RefuseClose();
}

}  // namespace zt
