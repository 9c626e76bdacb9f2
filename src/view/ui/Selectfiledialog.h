#pragma once
// The layer-selection dialog: the file names of the candidate layers, one or
// several of which the user picks.
#include "platform/qt/ValidatingDialog.h"

#include "ui_Selectfiledialog.h"
#include "view/LayerList.h"

namespace zt {

class TSelectZTFileDlg : public TValidatingDialog {
    Q_OBJECT
public:
    // result is cleared; on OK it holds the chosen candidates in item order.
    TSelectZTFileDlg(QWidget* owner, bool multiSelect, TLayerSelection* result,
                     const TLayerSelection* candidates);

    void SelectButtonClick();
    // Answers the close request with the may-close flag, then sets it back.

    Ui::TSelectZTFileDlg ui;

private:
    TLayerSelection* result_;
    const TLayerSelection* candidates_;
};

}  // namespace zt
