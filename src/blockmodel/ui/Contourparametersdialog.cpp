#include "blockmodel/ui/Contourparametersdialog.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/qt/ColourDialog.h"
#include "platform/qt/DialogHelp.h"
#include "platform/qt/FitToTexts.h"

namespace zt {

TSetContourParamsDlg::TSetContourParamsDlg(QWidget* owner) : QDialog(owner) {
    ui.setupUi(this);
    FitToTexts(this);
    setFixedSize(size());
    InstallHelpContext(this, kHelpContext);
    ui.ContourColourPanel->installEventFilter(this);
    SetPanelColour(kYellow);
}

void TSetContourParamsDlg::SetPanelColour(uint32_t colour) {
    panelColour_ = colour & 0x00FFFFFF;
    QPalette pal = ui.ContourColourPanel->palette();
    pal.setColor(QPalette::Window, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    ui.ContourColourPanel->setPalette(pal);
}

void TSetContourParamsDlg::SetParams(const TContourParams& p) {
    ui.ContourValueEdit->setText(QString::fromStdString(p.ValueText));
    SetPanelColour(p.Colour);
}

TContourParams TSetContourParamsDlg::Params() const {
    return {ui.ContourValueEdit->text().toStdString(), panelColour_};
}

void TSetContourParamsDlg::ContourColourPanelClick() {
    TColourDialog dlg;
    dlg.FullOpen = true;
    dlg.Color = panelColour_;
    if (dlg.Execute(this)) SetPanelColour(dlg.Color);
}

bool TSetContourParamsDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.ContourColourPanel) {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            ContourColourPanelClick();
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
            ContourColourPanelClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace zt
