#include "tables/ui/Ztsimpconvdialog.h"

#include "datafile/CXFile.h"
#include "tables/ui/MergeConvCombos_p.h"

namespace zt {

using namespace tablesui;

TZTSimpleConvertDialog::TZTSimpleConvertDialog(QWidget* owner) : TValidatingDialog(owner) {
    ui.setupUi(this);
    setFixedSize(size());
    ui.OperatorCBox->setCurrentIndex(0);
    connect(ui.OKButton, &QPushButton::clicked, this, [this] {
        OKButtonClick();
        accept();
    });
    connect(ui.CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

TZTSimpleConvertDialog::TZTSimpleConvertDialog(QWidget* owner, TCXFile* file) : TZTSimpleConvertDialog(owner) {
    DataFile = file;
    FillFieldCombos();
}

void TZTSimpleConvertDialog::FillFieldCombos() {
    ClearBox(ui.InputCBox);
    ClearBox(ui.ResultCBox);
    if (!DataFile) return;
    for (const TCXFieldDesc& f : DataFile->Fields) {
        AddName(ui.InputCBox, f.NameText());
        if (f.Protected == 0) AddName(ui.ResultCBox, f.NameText());
    }
}

TSimpleConvParams TZTSimpleConvertDialog::Params() const {
    TSimpleConvParams p;
    p.InputField = BoxText(ui.InputCBox);
    p.Operator = BoxText(ui.OperatorCBox);
    p.ResultField = BoxText(ui.ResultCBox);
    p.Overwrite = ChosenText(ui.OverwriteRG) != "No";
    return p;
}

void TZTSimpleConvertDialog::OKButtonClick() {
    if (!SimpleConversion(DataFile, Params())) RefuseClose();
}

}  // namespace zt
