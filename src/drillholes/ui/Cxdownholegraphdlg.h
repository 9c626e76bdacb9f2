#pragma once
// "Enter Parameters For Down Hole Graph": one down-hole graph block of a drill
// hole layer (the right or the left graph).
#include "drillholes/DrillDialogChecks.h"
#include "platform/qt/ValidatingDialog.h"
#include "ui_Cxdownholegraphdlg.h"

namespace zt {

class TCXDrillHoleLayer;

class TCXDownHoleGraphDialog : public TValidatingDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1335;

    TCXDownHoleGraphDialog(QWidget* owner, TCXDrillHoleLayer* layer, TDownHoleGraphParams* block);

    void ShowGraphParams();
    TDownHoleGraphInput Input() const;
    void GraphTableNameCBChange();
    // Stores the controls in the block; a refused value keeps the dialog open.
    void DownHoleGraphButtonClick();

    Ui::TCXDownHoleGraphDialog ui;

private:
    TCXDrillHoleLayer* layer_;
    TDownHoleGraphParams* block_;
};

}  // namespace zt
