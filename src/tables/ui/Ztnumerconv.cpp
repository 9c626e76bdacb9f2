#include "tables/ui/Ztnumerconv.h"

#include "datafile/CXFile.h"
#include "tables/ui/MergeConvCombos_p.h"

namespace zt {

using namespace tablesui;

TZTNumConvForm::TZTNumConvForm(QWidget* owner) : TValidatingDialog(owner) {
    ui.setupUi(this);
    setFixedSize(size());
    ui.OperatorCB->setCurrentIndex(0);
    connect(ui.OKButton, &QPushButton::clicked, this, [this] {
        OKButtonClick();
        accept();
    });
    connect(ui.Button2, &QPushButton::clicked, this, &QDialog::reject);
}

TZTNumConvForm::TZTNumConvForm(QWidget* owner, TCXFile* file) : TZTNumConvForm(owner) {
    DataFile = file;
    FillFieldCombos();
}

void TZTNumConvForm::FillFieldCombos() {
    ClearBox(ui.InputFieldCB);
    ClearBox(ui.ResultCB);
    ClearBox(ui.OperandCB);
    if (!DataFile) return;
    for (const TCXFieldDesc& f : DataFile->Fields) {
        AddName(ui.InputFieldCB, f.NameText());
        AddName(ui.OperandCB, f.NameText());
        if (f.Protected == 0) AddName(ui.ResultCB, f.NameText());
    }
}

TNumConvParams TZTNumConvForm::Params() const {
    TNumConvParams p;
    p.InputField = BoxText(ui.InputFieldCB);
    p.Operator = BoxText(ui.OperatorCB);
    p.Operand = BoxText(ui.OperandCB);
    p.ResultField = BoxText(ui.ResultCB);
    p.Overwrite = ChosenText(ui.OverwriteRG) != "No";
    return p;
}

void TZTNumConvForm::OKButtonClick() {
    if (!NumericalConversion(DataFile, Params())) RefuseClose();
}

}  // namespace zt
