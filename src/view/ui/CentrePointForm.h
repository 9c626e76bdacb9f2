#pragma once
// "Enter Centre Point for Display of Data": three values, relabelled by the
// commands that reuse it (axis scales), with an optional Reset button.
#include <QDialog>

#include "ui_CentrePointForm.h"
#include "view/ViewDialogParams.h"

namespace zt {

class TCentrePointForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1060;

    // Reset values 0.
    explicit TCentrePointForm(QWidget* owner = nullptr);
    // All three reset values `resetValue`.
    TCentrePointForm(QWidget* owner, double resetValue);

    void SetParams(const TCentrePointParams& p);
    TCentrePointParams Params() const;
    // Writes the reset values into the edits (fixed, 2 decimals).
    void ResetButtonClick();

    double ResetValues[3] = {0.0, 0.0, 0.0};
    Ui::TCentrePointForm ui;
};

}  // namespace zt
