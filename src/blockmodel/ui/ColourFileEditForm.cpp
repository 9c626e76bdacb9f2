#include "blockmodel/ui/ColourFileEditForm.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "platform/FileDialog.h"
#include "platform/Messages.h"
#include "platform/qt/ColourDialog.h"

namespace zt {

// The cell editor of the colour columns: up to three digits (or blanks), and
// every key that changes the text marks the form changed.
class ColourCellDelegate : public QStyledItemDelegate {
public:
    explicit ColourCellDelegate(TColourFileEditForm* form) : QStyledItemDelegate(form), form_(form) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        edit->setMaxLength(3);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9 ]{0,3}"), edit));
        QObject::connect(edit, &QLineEdit::textEdited, form_, [f = form_] { f->MarkChanged(); });
        return edit;
    }

private:
    TColourFileEditForm* form_;
};

namespace {
QColor ToQColor(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
}  // namespace

TColourFileEditForm::TColourFileEditForm(QWidget* owner) : TValidatingDialog(owner) {
    ui.setupUi(this);
    QTableWidget* g = ui.StringGrid;
    g->setRowCount(kDataRows);
    g->setColumnCount(6);
    g->setHorizontalHeaderLabels({"", "Red", "Green", "Blue", "", "Colour"});
    g->verticalHeader()->hide();
    g->horizontalHeader()->setMinimumSectionSize(5);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->setColumnWidth(ColRed, 64);
    g->setColumnWidth(ColGreen, 64);
    g->setColumnWidth(ColBlue, 64);
    g->setColumnWidth(ColGap, 5);
    g->setColumnWidth(ColSwatch, 80);
    auto* delegate = new ColourCellDelegate(this);
    for (int c = ColRed; c <= ColBlue; ++c) g->setItemDelegateForColumn(c, delegate);
    for (int r = 0; r < kDataRows; ++r) {
        auto* number = new QTableWidgetItem(QString::number(r + 1));
        number->setFlags(Qt::ItemIsEnabled);
        number->setBackground(palette().button());
        g->setItem(r, ColNumber, number);
        for (int c = ColRed; c <= ColBlue; ++c) g->setItem(r, c, new QTableWidgetItem());
        for (int c : {ColGap, ColSwatch}) {
            auto* item = new QTableWidgetItem();
            item->setFlags(Qt::ItemIsEnabled);
            g->setItem(r, c, item);
        }
    }
    // The row numbers show whole, up to the last one: the cell keeps the focus frame's
    // margin and a pixel on each side of its text, and its grid line.
    const int textMargin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    const qreal digits = QFontMetricsF(g->font()).horizontalAdvance(QString::number(kDataRows));
    const int numbers = static_cast<int>(std::ceil(digits)) + 2 * textMargin + 1;
    g->setColumnWidth(ColNumber, std::max(20, numbers));
    connect(g, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() >= ColRed && item->column() <= ColBlue) RedrawSwatches();
    });
    connect(g, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (col == ColSwatch) SwatchClick(row + 1);
    });
    connect(g, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int, int) { CellSelected(row, col); });
    connect(ui.NewButton, &QPushButton::clicked, this, [this] { NewButtonClick(); });
    connect(ui.LoadButton, &QPushButton::clicked, this, [this] { LoadButtonClick(); });
    connect(ui.SaveButton, &QPushButton::clicked, this, [this] { SaveButtonClick(); });
    connect(ui.SaveAsButton, &QPushButton::clicked, this, [this] { SaveAsButtonClick(); });
    connect(ui.OKButton, &QPushButton::clicked, this, [this] {
        OKButtonClick();
        accept();
    });
    connect(ui.CancelButton, &QPushButton::clicked, this, [this] { reject(); });
    RedrawSwatches();
    GoToFirstCell();
}

std::string TColourFileEditForm::CellText(int row, int col) const {
    const QTableWidgetItem* item = ui.StringGrid->item(row - 1, col);
    return item ? item->text().toStdString() : std::string();
}

void TColourFileEditForm::SetCellText(int row, int col, const std::string& text) {
    if (QTableWidgetItem* item = ui.StringGrid->item(row - 1, col))
        item->setText(QString::fromStdString(text));
}

uint32_t TColourFileEditForm::SwatchColour(int row) const {
    const QTableWidgetItem* item = ui.StringGrid->item(row - 1, ColSwatch);
    QColor c = item->background().color();
    return ColourFromRGB(c.red(), c.green(), c.blue());
}

int TColourFileEditForm::CurrentRow() const { return ui.StringGrid->currentRow() + 1; }
int TColourFileEditForm::CurrentCol() const { return ui.StringGrid->currentColumn(); }

TColourStretchData TColourFileEditForm::GridToRecord() const {
    std::vector<TColourRowText> rows;
    rows.reserve(kDataRows);
    for (int r = 1; r <= kDataRows; ++r)
        rows.push_back({CellText(r, ColRed), CellText(r, ColGreen), CellText(r, ColBlue)});
    return RowsToStretchData(rows);
}

void TColourFileEditForm::RedrawSwatches() {
    if (redrawing_) return;
    redrawing_ = true;
    for (int r = 1; r <= kDataRows; ++r) {
        int rgb[3];
        for (int c = ColRed; c <= ColBlue; ++c) {
            std::string text = CellText(r, c);
            bool clamped = false;
            rgb[c - ColRed] = SwatchComponent(text, clamped);
            if (clamped) SetCellText(r, c, std::to_string(rgb[c - ColRed]));
        }
        ui.StringGrid->item(r - 1, ColSwatch)->setBackground(ToQColor(ColourFromRGB(rgb[0], rgb[1], rgb[2])));
    }
    redrawing_ = false;
}

void TColourFileEditForm::ClearGrid() {
    redrawing_ = true;
    for (int r = 1; r <= kDataRows; ++r)
        for (int c = ColRed; c <= ColBlue; ++c) SetCellText(r, c, "");
    redrawing_ = false;
    RedrawSwatches();
}

void TColourFileEditForm::GoToFirstCell() { ui.StringGrid->setCurrentCell(0, ColRed); }

void TColourFileEditForm::CellSelected(int row, int col) {
    if (row < 0 || col == ColRed || col == ColGreen || col == ColBlue) return;
    // The number, gap and swatch columns take no cursor: it moves to Red
    // (from the gap column, on the next row).
    int target = (col == ColGap && row + 1 < kDataRows) ? row + 1 : row;
    QTimer::singleShot(0, this, [this, target] {
        int c = ui.StringGrid->currentColumn();
        if (c != ColRed && c != ColGreen && c != ColBlue) ui.StringGrid->setCurrentCell(target, ColRed);
    });
}

void TColourFileEditForm::SwatchClick(int row) {
    TColourDialog dlg;
    dlg.Color = SwatchColour(row);
    if (!dlg.Execute(this)) return;
    TColourRowText text = ColourToRowText(dlg.Color);
    redrawing_ = true;
    for (int c = ColRed; c <= ColBlue; ++c) SetCellText(row, c, text[c - ColRed]);
    redrawing_ = false;
    RedrawSwatches();
    // A colour chosen here is an edit like a typed one: OK, New and Load must
    // offer to save it.
    MarkChanged();
}

bool TColourFileEditForm::SaveTo(const std::string& path) {
    data_ = GridToRecord();
    if (data_.count == 0) {
        ErrorDlg(kNoValidData);
        return false;
    }
    if (!WriteColourStretchFile(path, data_)) {
        ErrorDlg(kCouldNotSave);
        return false;
    }
    changed_ = false;
    return true;
}

bool TColourFileEditForm::SaveButtonClick() {
    if (path_.empty()) return SaveAsButtonClick();
    return SaveTo(path_);
}

bool TColourFileEditForm::SaveAsButtonClick() {
    TFileDialog dlg;
    dlg.kind = TFileDialog::Kind::Save;
    dlg.Filter = kFilter;
    dlg.FilterIndex = 1;
    dlg.DefaultExt = "zcs";
    dlg.FileName = path_;
    if (!dlg.Execute()) return false;
    if (!SaveTo(dlg.FileName)) return false;
    path_ = dlg.FileName;
    return true;
}

bool TColourFileEditForm::AskToSave() {
    return !changed_ || AskSaveFile(path_, [this] { return SaveButtonClick(); });
}

void TColourFileEditForm::NewButtonClick() {
    if (!AskToSave()) return;
    ClearGrid();
    path_.clear();
    changed_ = false;
    GoToFirstCell();
}

void TColourFileEditForm::LoadButtonClick() {
    if (!AskToSave()) return;
    TFileDialog dlg;
    dlg.kind = TFileDialog::Kind::Open;
    dlg.Filter = kFilter;
    dlg.FilterIndex = 1;
    if (!dlg.Execute()) return;
    ClearGrid();
    TColourStretchData d;
    if (ReadColourStretchFile(dlg.FileName, d) != StretchFileResult::Ok) return;
    // The grid has 99 colour rows: a count it cannot show is a damaged file.
    if (!StretchCountEditable(d.count)) {
        ErrorDlg(kStretchFileInvalid);
        return;
    }
    data_ = d;
    path_ = dlg.FileName;
    redrawing_ = true;
    for (int r = 1; r <= d.count; ++r) {
        TColourRowText text = ColourToRowText(d.colour[r - 1]);
        for (int c = ColRed; c <= ColBlue; ++c) SetCellText(r, c, text[c - ColRed]);
    }
    redrawing_ = false;
    RedrawSwatches();
    changed_ = false;
    GoToFirstCell();
}

void TColourFileEditForm::OKButtonClick() {
    // A failed save or Cancel keeps the form open with the edits in it.
    if (!AskToSave()) RefuseClose();
}

}  // namespace zt
