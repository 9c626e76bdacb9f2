#include "drillholes/ui/Colourtextdlg.h"

#include "drillholes/DrillDialogChecks.h"
#include "drillholes/FixedText.h"

namespace zt {

TColourTextEditForm::TColourTextEditForm(QWidget* owner, const std::string& fileName)
    : TColourGridEditor(owner, {"Colour Range File (*.zct)|*.zct", "zct", "Colour Text File - ",
                                "No Valid Data in Colour Text File", "Could Not Save Colour Text File"}) {
    ui.setupUi(this);
    InitGrid(ui.StringGrid, ui.UseDefaultCB, ui.DefaultColourPanel, 1, {"", "Colour", "String"},
             {20, 50, 180});
    ConnectButtons(ui);
    OpenInitial(fileName);
}

void TColourTextEditForm::ClearRecord() {
    data_ = TColourTextData();
    colours_.fill(0);
}

bool TColourTextEditForm::GridToRecord() {
    std::vector<TColourTextRow> rows(kItemRows);
    for (int r = 1; r <= kItemRows; ++r)
        rows[r - 1] = {CellText(r, ColString), static_cast<int32_t>(RowColour(r))};
    const bool any = TextRowsToRecord(rows, UseDefault(), DefaultColour(), data_);
    KeepItemColours(data_);
    return any;
}

void TColourTextEditForm::RecordToGrid() {
    const int count = data_.ItemCount();
    for (int r = 1; r <= kItemRows; ++r) {
        const bool used = r <= count;
        SetCellText(r, ColString, used ? FieldText(data_.Items[r - 1].Text) : std::string());
    }
    RecordColoursToGrid(data_);
}

bool TColourTextEditForm::WriteRecord(const std::string& fileName) {
    TColourTextFile file;
    file.Data = data_;
    return file.SaveToFile(fileName);
}

std::string TColourTextEditForm::ReadRecord(const std::string& fileName) {
    return ReadColourTextForEdit(fileName, data_);
}

}  // namespace zt
