#pragma once
// "Set New Slice Width": one value, relabelled by the commands that reuse it.
#include <QDialog>

#include "ui_Setslicewidth.h"
#include "view/ViewDialogParams.h"

namespace zt {

class TSetSliceWidthDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1076;

    explicit TSetSliceWidthDialog(QWidget* owner = nullptr);

    void SetParams(const TSliceWidthParams& p);
    TSliceWidthParams Params() const;

    Ui::TSetSliceWidthDialog ui;
};

}  // namespace zt
