#pragma once
// "Enter Minimum and Maximum Clip Values": the clip range of the colour stretch,
// beside the data range it can go back to with Reset.
#include <QDialog>

#include "blockmodel/ModelDialogParams.h"
#include "ui_Setclipvaluesdlg.h"

namespace zt {

class TMinMaxValueForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1240;

    explicit TMinMaxValueForm(QWidget* owner = nullptr);

    void SetParams(const TClipValueParams& p);
    TClipValueParams Params() const;

    // Reset: the edits take the data values' texts; the form stays open.
    void ResetButtonClick();

    Ui::TMinMaxValueForm ui;  // the controls, under their own names
};

}  // namespace zt
