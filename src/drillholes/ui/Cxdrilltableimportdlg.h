#pragma once
// "Enter Parameters for Attaching CX Drill Table": one more down-hole table for
// an existing drill hole layer, written into the view's down-hole block.
#include "drillholes/DrillImportParams.h"
#include "platform/qt/ValidatingDialog.h"
#include "ui_Cxdrilltableimportdlg.h"

namespace zt {

class TCXDrillTableImportDlg : public TValidatingDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1315;

    TCXDrillTableImportDlg(QWidget* owner, TDownHoleImportParams* block);

    void BrowseButtonClick();
    // Fills the field lists from the file; false (told) when it cannot be opened.
    bool FillFields(const std::string& file);
    void UpdateFromTo();
    void ControlsToBlock();
    // The attach button: controls to block, then the checks.
    void AttachButtonClick();

    Ui::TCXDrillTableImportDlg ui;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDownHoleImportParams* block_;
};

}  // namespace zt
