#pragma once
// "Select Colour Type": one of the internal colour schemes. The print command
// reuses it with its own caption, label and items.
#include <QDialog>

#include "blockmodel/ModelDialogParams.h"
#include "ui_Colourtypedialog.h"

namespace zt {

class TColourTypeDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1240;

    explicit TColourTypeDlg(QWidget* owner = nullptr);

    void SetParams(const TColourTypeParams& p);
    TColourTypeParams Params() const;

    Ui::TColourTypeDlg ui;  // the controls, under their own names
};

}  // namespace zt
