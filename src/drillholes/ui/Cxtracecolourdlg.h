#pragma once
// "Enter Parameters For Colouring Trace From Table Values": the down-hole table,
// field and colour file by which a layer's traces are coloured.
#include "drillholes/DrillImportParams.h"
#include "platform/qt/ValidatingDialog.h"
#include "ui_Cxtracecolourdlg.h"

namespace zt {

class TCXDrillHoleLayer;

class TCXTraceColourDialog : public TValidatingDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1330;

    TCXTraceColourDialog(QWidget* owner, TTraceColourParams* block, TCXDrillHoleLayer* layer);

    void TableNameCBChange();
    void ColourModeClick();
    void BrowseButtonClick();
    void ColourFileNameDblClick();
    void ControlsToBlock();
    void ColourTraceButtonClick();

    Ui::TCXTraceColourDialog ui;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TTraceColourParams* block_;
    TCXDrillHoleLayer* layer_;
    bool loading_ = false;
};

}  // namespace zt
