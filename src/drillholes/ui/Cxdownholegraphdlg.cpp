#include "drillholes/ui/Cxdownholegraphdlg.h"

#include "drillholes/DrillHoleLayer.h"
#include "drillholes/ui/DrillDialogs_p.h"
#include "platform/Messages.h"
#include "platform/qt/ColourDialog.h"
#include "platform/qt/DialogHelp.h"

namespace zt {

using namespace drilldlg;

TCXDownHoleGraphDialog::TCXDownHoleGraphDialog(QWidget* owner, TCXDrillHoleLayer* layer,
                                               TDownHoleGraphParams* block)
    : TValidatingDialog(owner), layer_(layer), block_(block) {
    ui.setupUi(this);
    InstallHelpContext(this, kHelpContext);
    PaintPanel(ui.GraphColourPanel, 0);
    connect(ui.GraphTableNameCB, &QComboBox::activated, this, [this] { GraphTableNameCBChange(); });
    connect(ui.GraphColourPanel, &QPushButton::clicked, this, [this] {
        TColourDialog d;
        d.Color = PanelColour(ui.GraphColourPanel);
        d.FullOpen = true;
        if (d.Execute(this)) PaintPanel(ui.GraphColourPanel, d.Color);
    });
    connect(ui.DownHoleGraphButton, &QPushButton::clicked, this, [this] {
        DownHoleGraphButtonClick();
        accept();
    });
    connect(ui.CancelButton, &QPushButton::clicked, this, [this] { reject(); });
    ShowGraphParams();
}

void TCXDownHoleGraphDialog::ShowGraphParams() {
    const TDownHoleGraphInput in = GraphInputOf(*block_);
    ui.GraphOnOffCB->setChecked(in.Show);
    FillCombo(ui.GraphTableNameCB, layer_->GetTableNames());
    SelectText(ui.GraphTableNameCB, in.Table);
    std::vector<std::string> fields;
    if (ui.GraphTableNameCB->currentIndex() >= 0)
        layer_->GetFieldNames(ui.GraphTableNameCB->currentIndex(), &fields);
    FillCombo(ui.GraphFieldNameCB, fields);
    SelectText(ui.GraphFieldNameCB, in.Field);
    ui.GraphScaleEdit->setText(QString::fromStdString(in.ScaleText));
    ui.GraphOffsetEdit->setText(QString::fromStdString(in.OffsetText));
    ui.GraphAxesCB->setChecked(in.ShowAxes);
    PaintPanel(ui.GraphColourPanel, in.Colour);
}

TDownHoleGraphInput TCXDownHoleGraphDialog::Input() const {
    TDownHoleGraphInput in;
    in.Show = ui.GraphOnOffCB->isChecked();
    in.Table = ComboText(ui.GraphTableNameCB);
    in.Field = ComboText(ui.GraphFieldNameCB);
    in.ScaleText = ui.GraphScaleEdit->text().toStdString();
    in.OffsetText = ui.GraphOffsetEdit->text().toStdString();
    in.Colour = PanelColour(ui.GraphColourPanel);
    in.ShowAxes = ui.GraphAxesCB->isChecked();
    return in;
}

void TCXDownHoleGraphDialog::GraphTableNameCBChange() {
    std::vector<std::string> fields;
    if (ui.GraphTableNameCB->currentIndex() >= 0)
        layer_->GetFieldNames(ui.GraphTableNameCB->currentIndex(), &fields);
    FillCombo(ui.GraphFieldNameCB, fields);
}

void TCXDownHoleGraphDialog::DownHoleGraphButtonClick() {
    const std::string message = StoreGraphParams(Input(), *block_);
    if (message.empty()) return;
    ErrorDlg(message);
    RefuseClose();
}

}  // namespace zt
