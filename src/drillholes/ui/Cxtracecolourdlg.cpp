#include "drillholes/ui/Cxtracecolourdlg.h"

#include <QEvent>

#include "drillholes/DrillDialogChecks.h"
#include "drillholes/DrillHoleLayer.h"
#include "drillholes/FixedText.h"
#include "drillholes/ui/DrillDialogs_p.h"
#include "platform/Messages.h"
#include "platform/qt/DialogHelp.h"

namespace zt {

using namespace drilldlg;

TCXTraceColourDialog::TCXTraceColourDialog(QWidget* owner, TTraceColourParams* block,
                                           TCXDrillHoleLayer* layer)
    : TValidatingDialog(owner), block_(block), layer_(layer) {
    ui.setupUi(this);
    InstallHelpContext(this, kHelpContext);
    ui.ColourFileNameEdit->installEventFilter(this);
    connect(ui.TableNameCB, &QComboBox::activated, this, [this] { TableNameCBChange(); });
    connect(ui.ColourCharRB, &QRadioButton::clicked, this, [this] { ColourModeClick(); });
    connect(ui.ColourNumberRB, &QRadioButton::clicked, this, [this] { ColourModeClick(); });
    connect(ui.BrowseButton, &QPushButton::clicked, this, [this] { BrowseButtonClick(); });
    connect(ui.ColourTraceButton, &QPushButton::clicked, this, [this] {
        ColourTraceButtonClick();
        accept();
    });
    connect(ui.CancelButton, &QPushButton::clicked, this, [this] { reject(); });

    loading_ = true;
    FillCombo(ui.TableNameCB, layer_->GetTableNames());
    SelectText(ui.TableNameCB, FieldText(block_->TableName));
    TableNameCBChange();
    SelectText(ui.ColourFieldNameCB, FieldText(block_->ColourField));
    ui.ColourFileNameEdit->setText(QString::fromStdString(NameOf(FieldText(block_->ColourFile))));
    PaintPanel(ui.TraceDefaultColourPanel, block_->DefaultColour);
    (block_->StringMode != 0 ? ui.ColourCharRB : ui.ColourNumberRB)->setChecked(true);
    loading_ = false;
}

bool TCXTraceColourDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.ColourFileNameEdit && event->type() == QEvent::MouseButtonDblClick) {
        ColourFileNameDblClick();
        return true;
    }
    return TValidatingDialog::eventFilter(watched, event);
}

void TCXTraceColourDialog::TableNameCBChange() {
    std::vector<std::string> fields;
    if (ui.TableNameCB->currentIndex() >= 0) layer_->GetFieldNames(ui.TableNameCB->currentIndex(), &fields);
    FillCombo(ui.ColourFieldNameCB, fields);
}

void TCXTraceColourDialog::ColourModeClick() {
    if (loading_) return;
    ui.ColourFileNameEdit->clear();
    SetFieldText(block_->ColourFile, "");
}

void TCXTraceColourDialog::BrowseButtonClick() {
    std::string chosen;
    if (!BrowseColourFile(FieldText(block_->ColourFile), ui.ColourCharRB->isChecked(), chosen)) return;
    ui.ColourFileNameEdit->setText(QString::fromStdString(NameOf(chosen)));
    SetFieldText(block_->ColourFile, chosen);
}

void TCXTraceColourDialog::ColourFileNameDblClick() {
    // A file saved in the editor is the one the user means to colour by.
    const std::string saved = EditColourFile(this, FieldText(block_->ColourFile), ui.ColourCharRB->isChecked());
    if (saved.empty()) return;
    ui.ColourFileNameEdit->setText(QString::fromStdString(NameOf(saved)));
    SetFieldText(block_->ColourFile, saved);
}

void TCXTraceColourDialog::ControlsToBlock() {
    SetFieldText(block_->TableName, ComboText(ui.TableNameCB));
    SetFieldText(block_->ColourField, ComboText(ui.ColourFieldNameCB));
    block_->DefaultColour = PanelColour(ui.TraceDefaultColourPanel);
    block_->StringMode = ui.ColourCharRB->isChecked() ? 1 : 0;
}

void TCXTraceColourDialog::ColourTraceButtonClick() {
    ControlsToBlock();
    const std::string message = CheckTraceColour(*block_);
    if (message.empty()) return;
    ErrorDlg(message);
    RefuseClose();
}

}  // namespace zt
