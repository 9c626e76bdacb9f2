#pragma once
// "Set Triangulation Colour and Shading": an extended triangulation's colour
// mode (default colour, triangle colours, point colours) and shading mode
// (flat, smooth).
#include <QDialog>

#include "ui_Colourmodedialog.h"

namespace zt {

class TColourModeDlg : public QDialog {
    Q_OBJECT
public:
    explicit TColourModeDlg(QWidget* owner = nullptr);

    Ui::TColourModeDlg ui;
};

}  // namespace zt
