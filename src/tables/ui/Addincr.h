#pragma once
// "Enter Add Increment": the one-number prompt, also that of Go To Line Number.
#include <QDialog>

#include "tables/TableEditParams.h"
#include "ui_Addincr.h"

namespace zt {

class TAddIncrDialog : public QDialog {
    Q_OBJECT
public:
    explicit TAddIncrDialog(QWidget* owner = nullptr);

    void SetParams(const TAddIncrParams& p);
    TAddIncrParams Params() const;

    Ui::TAddIncrDialog ui;
};

}  // namespace zt
