#include "platform/qt/ColourDialog.h"

#include <QColorDialog>

namespace zt {

namespace {
ColourDialogHandler& Handler() {
    static ColourDialogHandler h;
    return h;
}
}  // namespace

void SetColourDialogHandler(ColourDialogHandler handler) { Handler() = std::move(handler); }

bool TColourDialog::Execute(QWidget* parent) {
    if (Handler()) return Handler()(*this);
    QColorDialog dlg(QColor(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF), parent);
    // Qt's dialog always shows its custom colours; FullOpen needs nothing more here.
    if (dlg.exec() != QDialog::Accepted) return false;
    QColor c = dlg.selectedColor();
    if (!c.isValid()) return false;
    Color = ColourFromRGB(c.red(), c.green(), c.blue());
    return true;
}

}  // namespace zt
