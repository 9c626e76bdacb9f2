#pragma once
// "Numerical Conversions": result field = input field, operator, operand (a field or
// a constant), for every record of the table in the editor.
#include "platform/qt/ValidatingDialog.h"
#include "tables/NumConv.h"
#include "ui_Ztnumerconv.h"

namespace zt {

class TCXFile;

class TZTNumConvForm : public TValidatingDialog {
    Q_OBJECT
public:
    explicit TZTNumConvForm(QWidget* owner = nullptr);
    TZTNumConvForm(QWidget* owner, TCXFile* file);

    // Input and operand boxes list every field, the result box the unprotected ones.
    void FillFieldCombos();
    // The choices as the boxes hold them.
    TNumConvParams Params() const;
    // Converts; a refused input keeps the dialog open.
    void OKButtonClick();

    TCXFile* DataFile = nullptr;  // the editor's table; not owned
    Ui::TZTNumConvForm ui;
};

}  // namespace zt
