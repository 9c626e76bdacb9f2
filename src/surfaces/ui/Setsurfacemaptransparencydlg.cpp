#include "surfaces/ui/Setsurfacemaptransparencydlg.h"

#include <algorithm>

#include "platform/qt/DialogHelp.h"

namespace zt {

int TransparencyPosition(float transparency) {
    return std::clamp(static_cast<int>(100.0f - 100.0f * transparency), 0, 100);
}

float TransparencyOfPosition(int position) { return static_cast<float>((100 - position) * 0.01); }

TSetSurfaceMapTransparencyForm::TSetSurfaceMapTransparencyForm(QWidget* owner, float* transparency)
    : QDialog(owner), transparency_(transparency) {
    ui.setupUi(this);
    InstallHelpContext(this, kHelpContext);
    ui.TransparencyTrackBar->setValue(TransparencyPosition(transparency ? *transparency : 1.0f));
    connect(ui.OKButton, &QPushButton::clicked, this, [this] {
        OKButtonClick();
        accept();
    });
    connect(ui.CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TSetSurfaceMapTransparencyForm::OKButtonClick() {
    if (transparency_) *transparency_ = TransparencyOfPosition(ui.TransparencyTrackBar->value());
}

}  // namespace zt
