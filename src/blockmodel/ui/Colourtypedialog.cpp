#include "blockmodel/ui/Colourtypedialog.h"

#include "platform/qt/DialogHelp.h"
#include "platform/qt/FitToTexts.h"

namespace zt {

TColourTypeDlg::TColourTypeDlg(QWidget* owner) : QDialog(owner) {
    ui.setupUi(this);
    FitToTexts(this);
    setFixedSize(size());
    InstallHelpContext(this, kHelpContext);
    ui.ColourTypeCB->setCurrentIndex(-1);  // no scheme chosen until the caller sets one
}

void TColourTypeDlg::SetParams(const TColourTypeParams& p) {
    if (!p.Caption.empty()) setWindowTitle(QString::fromStdString(p.Caption));
    if (!p.LabelText.empty()) ui.Label1->setText(QString::fromStdString(p.LabelText));
    if (!p.Items.empty()) {
        ui.ColourTypeCB->clear();
        for (const auto& item : p.Items) ui.ColourTypeCB->addItem(QString::fromStdString(item));
    }
    ui.ColourTypeCB->setCurrentIndex(p.ItemIndex < ui.ColourTypeCB->count() ? p.ItemIndex : -1);
    FitToTexts(this);  // a label given may be longer than the form's own
}

TColourTypeParams TColourTypeDlg::Params() const {
    TColourTypeParams p;
    p.ItemIndex = ui.ColourTypeCB->currentIndex();
    p.Caption = windowTitle().toStdString();
    p.LabelText = ui.Label1->text().toStdString();
    for (int i = 0; i < ui.ColourTypeCB->count(); ++i)
        p.Items.push_back(ui.ColourTypeCB->itemText(i).toStdString());
    return p;
}

}  // namespace zt
