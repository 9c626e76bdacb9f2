#pragma once
// "Set Surface Map Transparency": a track bar of 0 % to 100 % transparency
// over a map's alpha factor (1 opaque, 0 invisible).
#include <QDialog>

#include "ui_Setsurfacemaptransparencydlg.h"

namespace zt {

// Track bar position of an alpha factor, and the factor of a position.
int TransparencyPosition(float transparency);
float TransparencyOfPosition(int position);

class TSetSurfaceMapTransparencyForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1415;

    // Shows 100 - 100 x *transparency; OK writes the chosen value back.
    TSetSurfaceMapTransparencyForm(QWidget* owner, float* transparency);
    void OKButtonClick();

    Ui::TSetSurfaceMapTransparencyForm ui;

private:
    float* transparency_;
};

}  // namespace zt
