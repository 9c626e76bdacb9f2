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
    connect(ui.NewButton, &QPushButton::clicked, this, [this] { NewButtonClick(); });
    connect(ui.NewColourButton, &QPushButton::clicked, this, [this] { NewColourButtonClick(); });
    connect(ui.LoadButton, &QPushButton::clicked, this, [this] { LoadButtonClick(); });
    connect(ui.SaveButton, &QPushButton::clicked, this, [this] { SaveButtonClick(); });
    connect(ui.SaveAsButton, &QPushButton::clicked, this, [this] { SaveAsButtonClick(); });
    connect(ui.OKButton, &QPushButton::clicked, this, [this] {
        OKButtonClick();
        accept();
    });
    connect(ui.CancelButton, &QPushButton::clicked, this, [this] { reject(); });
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
    // Dropped rows lose their colour; the kept ones move up.
    colours_.fill(0);
    for (int i = 0; i < data_.ItemCount(); ++i)
        colours_[static_cast<size_t>(i)] = static_cast<uint32_t>(data_.Items[i].Colour);
    return any;
}

void TColourRangeEditForm::RecordToGrid() {
    const int count = data_.ItemCount();
    for (int r = 1; r <= kItemRows; ++r) {
        const bool used = r <= count;
        SetCellText(r, ColMinimum, used ? FieldText(data_.Items[r - 1].MinimumText) : std::string());
        SetCellText(r, ColMaximum, used ? FieldText(data_.Items[r - 1].MaximumText) : std::string());
        colours_[static_cast<size_t>(r - 1)] = static_cast<uint32_t>(data_.Items[r - 1].Colour) & 0xFFFFFF;
    }
    SetUseDefault(data_.UseDefault != 0);
    SetDefaultColour(data_.DefaultColour);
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
