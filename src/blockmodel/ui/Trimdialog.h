#pragma once
// "Trim Block Model": the number of blocks trimmed from each side.
#include <QDialog>

#include "blockmodel/ModelDialogParams.h"
#include "ui_Trimdialog.h"

namespace zt {

class TTrimDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1225;

    explicit TTrimDlg(QWidget* owner = nullptr);

    void SetParams(const TTrimParams& p);
    TTrimParams Params() const;

    Ui::TTrimDlg ui;  // the controls, under their own names
};

}  // namespace zt
