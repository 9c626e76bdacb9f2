#include "drillholes/ui/Colourrangedlg.h"

#include "drillholes/DrillDialogChecks.h"
#include "drillholes/FixedText.h"

namespace zt {

TColourRangeEditForm::TColourRangeEditForm(QWidget* owner, const std::string& fileName)
    : TColourGridEditor(owner, {"Colour Range File (*.zcr)|*.zcr", "zcr", "Colour Range File - ",
                                "No Valid Data in Colour Range File", "Could Not Save Colour Range File"}) {
    ui.setupUi(this);
    InitGrid(ui.StringGrid, ui.UseDefaultCB, ui.DefaultColourPanel, 2, {"", "Colour", "Minimum", "Maximum"},
             {20, 50, 130, 130});
    ConnectButtons(ui);
    OpenInitial(fileName);
}

void TColourRangeEditForm::ClearRecord() {
    data_ = TColourRangeData();
    colours_.fill(0);
}

bool TColourRangeEditForm::GridToRecord() {
    std::vector<TColourRangeRow> rows(kItemRows);
    for (int r = 1; r <= kItemRows; ++r)
        rows[r - 1] = {CellText(r, ColMinimum), CellText(r, ColMaximum), static_cast<int32_t>(RowColour(r))};
    const bool any = RangeRowsToRecord(rows, UseDefault(), DefaultColour(), data_);
    KeepItemColours(data_);
    return any;
}

void TColourRangeEditForm::RecordToGrid() {
    const int count = data_.ItemCount();
    for (int r = 1; r <= kItemRows; ++r) {
        const bool used = r <= count;
        SetCellText(r, ColMinimum, used ? FieldText(data_.Items[r - 1].MinimumText) : std::string());
        SetCellText(r, ColMaximum, used ? FieldText(data_.Items[r - 1].MaximumText) : std::string());
    }
    RecordColoursToGrid(data_);
}

bool TColourRangeEditForm::WriteRecord(const std::string& fileName) {
    TColourRangeFile file;
    file.Data = data_;
    return file.SaveToFile(fileName);
}

std::string TColourRangeEditForm::ReadRecord(const std::string& fileName) {
    return ReadColourRangeForEdit(fileName, data_);
}

}  // namespace zt
