#pragma once
// "Enter Direction to View Data": bearing, dip and tilt.
#include <QDialog>

#include "ui_ViewDirForm.h"
#include "view/ViewDialogParams.h"

namespace zt {

class TViewDirForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1065;

    explicit TViewDirForm(QWidget* owner = nullptr);

    void SetParams(const TViewDirParams& p);
    TViewDirParams Params() const;

    Ui::TViewDirForm ui;
};

}  // namespace zt
