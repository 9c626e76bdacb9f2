#pragma once
// "Fill Column Down", and in its Add Down form "Add Column Down".
#include <QDialog>

#include "tables/TableEditParams.h"
#include "ui_Filldowndlg.h"

namespace zt {

class TFillDownDialog : public QDialog {
    Q_OBJECT
public:
    explicit TFillDownDialog(QWidget* owner = nullptr);

    void SetParams(const TFillDownParams& p);
    TFillDownParams Params() const;

    Ui::TFillDownDialog ui;
};


}  // namespace zt
