#include "view/ui/Colourmodedialog.h"

namespace zt {

TColourModeDlg::TColourModeDlg(QWidget* owner) : QDialog(owner) {
    ui.setupUi(this);
    setFixedSize(size());
    ui.ColourModeCB->addItems({"Use Default Colour", "Use Triangle Colours", "Use Point Colours"});
    ui.NormalModeCB->addItems({"Flat", "Smooth"});
    connect(ui.OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace zt
