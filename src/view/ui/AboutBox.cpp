#include "view/ui/AboutBox.h"
#include "platform/qt/FitToTexts.h"

#include <QApplication>

namespace zt {

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner) {
    ui.setupUi(this);
    FitToTexts(this);
    setFixedSize(size());
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull()) ui.ProgramIcon->setPixmap(icon.pixmap(48, 48));
    connect(ui.BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace zt
