#include "drillholes/ui/ColourGridEditor.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include "drillholes/ui/DrillDialogs_p.h"
#include "platform/FileDialog.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/qt/ColourDialog.h"

namespace zt {

using namespace drilldlg;

TColourGridEditor::TColourGridEditor(QWidget* owner, const Texts& texts)
    : TValidatingDialog(owner), texts_(texts) {}

void TColourGridEditor::InitGrid(QTableWidget* g, QCheckBox* useDefault, QPushButton* defaultPanel,
                                 int textColumns, const QStringList& headers,
                                 const std::vector<int>& widths) {
    grid_ = g;
    useDefault_ = useDefault;
    defaultPanel_ = defaultPanel;
    g->setRowCount(kItemRows);
    g->setColumnCount(2 + textColumns);
    g->setHorizontalHeaderLabels(headers);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(18);
    for (size_t c = 0; c < widths.size(); ++c) g->setColumnWidth(static_cast<int>(c), widths[c]);
    for (int r = 0; r < kItemRows; ++r) {
        auto* number = new QTableWidgetItem(QString::number(r + 1));
        number->setFlags(Qt::ItemIsEnabled);
        g->setItem(r, 0, number);
        auto* swatch = new QTableWidgetItem();
        swatch->setFlags(Qt::ItemIsEnabled);
        g->setItem(r, kSwatchColumn, swatch);
        for (int c = 2; c < 2 + textColumns; ++c) g->setItem(r, c, new QTableWidgetItem());
    }
    connect(g, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!showing_ && item->column() >= 2) modified_ = true;
    });
    connect(g, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (col == kSwatchColumn) SwatchClick(row + 1);
    });
    connect(g, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        // The number and swatch columns take no cursor.
        if (row >= 0 && col < 2) QTimer::singleShot(0, this, [this, row] { grid_->setCurrentCell(row, 2); });
    });
    PaintPanel(defaultPanel_, 0);
    connect(defaultPanel_, &QPushButton::clicked, this, [this] { DefaultPanelClick(); });
    useDefault_->setChecked(true);
    connect(useDefault_, &QCheckBox::clicked, this, [this] { modified_ = true; });
    ClearRecord();
    RepaintSwatches();
}

void TColourGridEditor::OpenInitial(const std::string& fileName) {
    fileName_ = fileName;
    ClearRecord();
    if (!fileName.empty() && FileExists(fileName) && ReadRecord(fileName).empty()) {
        ShowRecord();
        RepaintSwatches();
        modified_ = false;
        SetCaption();
    }
    GoToFirstCell();
}

std::string TColourGridEditor::CellText(int row, int col) const {
    const QTableWidgetItem* item = grid_->item(row - 1, col);
    return item ? item->text().toStdString() : std::string();
}

void TColourGridEditor::SetCellText(int row, int col, const std::string& text) {
    if (QTableWidgetItem* item = grid_->item(row - 1, col)) item->setText(QString::fromStdString(text));
}

void TColourGridEditor::SetRowColour(int row, uint32_t colour) {
    colours_[static_cast<size_t>(row - 1)] = colour & 0xFFFFFF;
    grid_->item(row - 1, kSwatchColumn)->setBackground(ToQColor(colour));
}

void TColourGridEditor::SetDefaultColour(uint32_t colour) {
    defaultColour_ = colour & 0xFFFFFF;
    PaintPanel(defaultPanel_, defaultColour_);
}

bool TColourGridEditor::UseDefault() const { return useDefault_->isChecked(); }
void TColourGridEditor::SetUseDefault(bool on) { useDefault_->setChecked(on); }

void TColourGridEditor::ShowRecord() {
    showing_ = true;  // the cells set here are no edit
    RecordToGrid();
    showing_ = false;
}

void TColourGridEditor::RepaintSwatches() {
    for (int r = 1; r <= kItemRows; ++r)
        grid_->item(r - 1, kSwatchColumn)->setBackground(ToQColor(colours_[r - 1]));
}

void TColourGridEditor::SetCaption() {
    setWindowTitle(QString::fromStdString(std::string(texts_.CaptionPrefix) + NameOf(fileName_)));
}

void TColourGridEditor::GoToFirstCell() { grid_->setCurrentCell(0, 2); }

void TColourGridEditor::SwatchClick(int row) {
    if (row < 1 || row > kItemRows) return;
    TColourDialog d;
    d.Color = RowColour(row);
    d.FullOpen = true;
    if (!d.Execute(this) || d.Color == RowColour(row)) return;
    SetRowColour(row, d.Color);
    modified_ = true;
}

void TColourGridEditor::DefaultPanelClick() {
    TColourDialog d;
    d.Color = defaultColour_;
    d.FullOpen = true;
    if (!d.Execute(this) || d.Color == defaultColour_) return;
    SetDefaultColour(d.Color);
    modified_ = true;
}

bool TColourGridEditor::SaveToFile(const std::string& fileName) {
    // Nothing is written unless there is something to write: the old file stays.
    showing_ = true;
    const bool valid = GridToRecord();
    if (valid) RecordToGrid();
    showing_ = false;
    RepaintSwatches();
    if (!valid) {
        ErrorDlg(texts_.NoValidData);
        return false;
    }
    if (!WriteRecord(fileName)) {
        ErrorDlg(texts_.CouldNotSave);
        return false;
    }
    modified_ = false;
    fileName_ = fileName;
    savedFile_ = fileName;
    SetCaption();
    return true;
}

bool TColourGridEditor::LoadFromFile(const std::string& fileName) {
    const std::string message = ReadRecord(fileName);
    if (!message.empty()) {
        ErrorDlg(message);
        return false;
    }
    fileName_ = fileName;
    ShowRecord();
    RepaintSwatches();
    modified_ = false;
    SetCaption();
    GoToFirstCell();
    return true;
}

bool TColourGridEditor::SaveButtonClick() {
    if (fileName_.empty()) return SaveAsButtonClick();
    return SaveToFile(fileName_);
}

bool TColourGridEditor::SaveAsButtonClick() {
    TFileDialog d;
    d.kind = TFileDialog::Kind::Save;
    d.Filter = texts_.Filter;
    d.DefaultExt = texts_.DefaultExt;
    d.InitialDir = FolderOf(fileName_);
    d.FileName = NameOf(fileName_);
    if (!d.Execute()) return false;
    const bool saved = SaveToFile(d.FileName);
    fileName_ = d.FileName;
    SetCaption();
    return saved;
}

bool TColourGridEditor::AskToSave() {
    return !modified_ || AskSaveFile(fileName_, [this] { return SaveButtonClick(); });
}

void TColourGridEditor::NewButtonClick() {
    if (!AskToSave()) return;
    modified_ = false;
    ClearRecord();
    fileName_.clear();
    ShowRecord();
    RepaintSwatches();
    SetCaption();
}

void TColourGridEditor::NewColourButtonClick() {
    if (!AskToSave()) return;
    modified_ = false;
    ClearRecord();
    fileName_.clear();
    ShowRecord();
    constexpr uint32_t kPreset[8] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00,
                                     0x00FFFF, 0x0080FF, 0x0000FF, 0xFF00FF};
    for (int i = 0; i < 8; ++i) colours_[static_cast<size_t>(i)] = kPreset[i];
    RepaintSwatches();
    SetCaption();
}

void TColourGridEditor::LoadButtonClick() {
    if (!AskToSave()) return;
    TFileDialog d;
    d.kind = TFileDialog::Kind::Open;
    d.Filter = texts_.Filter;
    d.InitialDir = FolderOf(fileName_);
    if (!d.Execute()) return;
    ClearRecord();
    LoadFromFile(d.FileName);
}

void TColourGridEditor::OKButtonClick() {
    if (!modified_) return;
    // Saved or dropped; a failed save or Cancel keeps the form open with the edits in it.
    if (AskToSave())
        modified_ = false;
    else
        RefuseClose();
}

void TColourGridEditor::done(int result) {
    // A refused OK keeps the form once; otherwise unsaved edits are asked about.
    if (!FormCloseQuery()) return;
    if (modified_ && !AskToSave()) return;
    modified_ = false;
    QDialog::done(result);
}

}  // namespace zt
