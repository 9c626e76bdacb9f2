#pragma once
// "Simple Numerical Conversions": logarithms, reciprocal, change of sign or a copy of
// one field into a result field, for every record of the table in the editor.
#include "platform/qt/ValidatingDialog.h"
#include "tables/SimpleConv.h"
#include "ui_Ztsimpconvdialog.h"

namespace zt {

class TCXFile;

class TZTSimpleConvertDialog : public TValidatingDialog {
    Q_OBJECT
public:
    explicit TZTSimpleConvertDialog(QWidget* owner = nullptr);
    TZTSimpleConvertDialog(QWidget* owner, TCXFile* file);

    // The input box lists every field, the result box the unprotected ones.
    void FillFieldCombos();
    TSimpleConvParams Params() const;
    // Converts; a refused input keeps the dialog open.
    void OKButtonClick();

    TCXFile* DataFile = nullptr;  // the editor's table; not owned
    Ui::TZTSimpleConvertDialog ui;
};

}  // namespace zt
