#include "tables/ui/Cxeditstructform.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QStyle>
#include <algorithm>

#include "datafile/CXFile.h"
#include "datafile/CXFileFormat.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "tables/ui/CXTableModel.h"

namespace zt {

namespace {

const char* const kCaptions[TCXFileEditStructForm::kColumns] = {
    "", "Old Field Name", "Type", "Width", "ND", "Units", "", "New Field Name", "Type", "Width", "ND", "Units"};

QString Latin1(const std::string& s) { return QString::fromLatin1(s.c_str()); }

}  // namespace

TCXFileEditStructForm::TCXFileEditStructForm(TNewStructure* newStructure, TCXFile* oldFile, QWidget* owner)
    : TValidatingDialog(owner), newStructure_(newStructure), oldFile_(oldFile) {
    ui.setupUi(this);
    QTableWidget* grid = ui.StructStringGrid;
    grid->setColumnCount(kColumns);
    QStringList captions;
    for (const char* c : kCaptions) captions << c;
    grid->setHorizontalHeaderLabels(captions);
    grid->verticalHeader()->hide();
    const int charWidth = grid->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int c = 0; c < kColumns; ++c)
        grid->setColumnWidth(c, static_cast<int>(std::string(kCaptions[c]).size() + 2) * charWidth + 8);
    grid->setColumnWidth(colNumber, 6 * charWidth);
    // The form opens wide enough to show every column, with room for the vertical scroll bar.
    int columns =
        2 * grid->frameWidth() + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    for (int c = 0; c < kColumns; ++c) columns += grid->columnWidth(c);
    const QMargins margins = layout()->contentsMargins();
    resize(std::max(width(), columns + margins.left() + margins.right()), height());

    if (oldFile_ && oldFile_->IsOpen) {
        oldFields_ = oldFile_->Fields;
        const std::string title(cxformat::TrimControl(oldFile_->Title));
        ui.DescEdit->setText(Latin1(title.empty() ? std::string(cxformat::TrimControl(
                                                                    oldFile_->Header->DescriptionText()))
                                                  : title));
    }
    const std::vector<TStructRow> rows = InitialStructRows(oldFields_);
    grid->setRowCount(static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        SetRow(static_cast<int>(i), rows[i], i < oldFields_.size() ? &oldFields_[i] : nullptr);
    grid->setCurrentCell(0, colNewName);
    grid->installEventFilter(this);
    connect(ui.OKButton, &QPushButton::clicked, this, [this] {
        OKButtonClick();
        accept();
    });
}

void TCXFileEditStructForm::SetRow(int row, const TStructRow& values, const TCXFieldDesc* old) {
    QTableWidget* grid = ui.StructStringGrid;
    auto put = [&](int column, const std::string& text, bool editable) {
        auto* item = new QTableWidgetItem(Latin1(text));
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (editable) f |= Qt::ItemIsEditable;
        item->setFlags(f);
        grid->setItem(row, column, item);
    };
    put(colNumber, values.Number, false);
    put(colOldName, old ? old->NameText() : std::string(), false);
    put(colOldName + 1, old ? std::string(1, old->Type) : std::string(), false);
    put(colOldName + 2, old ? FormatInt(old->Width) : std::string(), false);
    put(colOldName + 3, old ? FormatInt(old->Decimals) : std::string(), false);
    put(colOldName + 4, old ? old->UnitsText() : std::string(), false);
    put(colSeparator, std::string(), false);
    put(colNewName, values.Name, true);
    put(colNewType, values.Type, true);
    put(colNewWidth, values.Width, true);
    put(colNewDecimals, values.Decimals, true);
    put(colNewUnits, values.Units, true);
    ApplyEditable(row);
}

void TCXFileEditStructForm::ApplyEditable(int row) {
    QTableWidget* grid = ui.StructStringGrid;
    const bool designated = RowDesignated(row);
    for (int c = colNewName; c < kColumns; ++c) {
        QTableWidgetItem* item = grid->item(row, c);
        if (!item) continue;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (!designated) f |= Qt::ItemIsEditable;
        item->setFlags(f);
    }
    if (QTableWidgetItem* sep = grid->item(row, colSeparator))
        sep->setBackground(designated ? QBrush(TCXTableModel::DesignatedHeaderColour()) : QBrush());
}

bool TCXFileEditStructForm::RowDesignated(int row) const {
    const QTableWidgetItem* number = ui.StructStringGrid->item(row, colNumber);
    if (!number) return false;
    TStructRow r;
    r.Number = number->text().toStdString();
    const int old = RowStandsFor(r, static_cast<int>(oldFields_.size()));
    return old >= 0 && oldFields_[static_cast<size_t>(old)].Role != 0;
}

std::vector<TStructRow> TCXFileEditStructForm::Rows() const {
    const QTableWidget* grid = ui.StructStringGrid;
    auto text = [&](int row, int column) {
        const QTableWidgetItem* item = grid->item(row, column);
        return item ? item->text().toLatin1().toStdString() : std::string();
    };
    std::vector<TStructRow> rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        rows.push_back({text(r, colNumber), text(r, colNewName), text(r, colNewType), text(r, colNewWidth),
                        text(r, colNewDecimals), text(r, colNewUnits)});
    }
    return rows;
}

void TCXFileEditStructForm::OKButtonClick() {
    TNewStructure built;
    const std::string message =
        BuildNewStructure(Rows(), oldFields_, ui.DescEdit->text().toLatin1().toStdString(), built);
    if (!message.empty()) {
        ErrorDlg(message);
        RefuseClose();
        return;
    }
    if (newStructure_) *newStructure_ = std::move(built);
}

void TCXFileEditStructForm::InsertEmptyRow(int row) {
    ui.StructStringGrid->insertRow(row);
    SetRow(row, TStructRow{}, nullptr);
}

bool TCXFileEditStructForm::StructStringGridKeyDown(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QTableWidget* grid = ui.StructStringGrid;
    const int row = grid->currentRow();
    const int column = std::max(grid->currentColumn(), int(colNewName));
    if (row < 0) return false;
    const bool ctrl = modifiers & Qt::ControlModifier;
    if (!ctrl && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        if (row == grid->rowCount() - 1) InsertEmptyRow(row + 1);
        grid->setCurrentCell(row + 1, column);
        return true;
    }
    if (ctrl && (key == Qt::Key_D || key == Qt::Key_Y)) {
        if (RowDesignated(row)) {
            ErrorDlg("Designated Field - Can't Delete");
            return true;
        }
        if (MessageDlg("Delete Selected Field?", MsgType::Confirmation, MsgButtons::YesNo) != MsgResult::Yes)
            return true;
        if (grid->rowCount() == 1) {
            SetRow(0, TStructRow{}, nullptr);
        } else {
            grid->removeRow(row);
            grid->setCurrentCell(std::min(row, grid->rowCount() - 1), column);
        }
        return true;
    }
    if (ctrl && (key == Qt::Key_I || key == Qt::Key_L)) {
        if (MessageDlg("Insert a New Field?", MsgType::Confirmation, MsgButtons::YesNo) == MsgResult::Yes) {
            InsertEmptyRow(row);
            grid->setCurrentCell(row, column);
        }
        return true;
    }
    if (ctrl && key == Qt::Key_R) {
        if (row + 1 < grid->rowCount() && RowDesignated(row + 1)) {
            ErrorDlg("Designated Field - Can't Edit");
            return true;
        }
        const QTableWidgetItem* item = grid->item(row, column);
        const QString value = item ? item->text() : QString();
        if (row == grid->rowCount() - 1) InsertEmptyRow(row + 1);
        grid->item(row + 1, column)->setText(value);
        grid->setCurrentCell(row + 1, column);
        return true;
    }
    if (ctrl) return false;
    const bool typing = key == Qt::Key_Backspace ||
                        (text.size() == 1 && text[0].unicode() >= 32 && text[0].unicode() <= 126);
    if (typing && RowDesignated(row)) {
        ErrorDlg("Designated Field - Can't Edit");
        return true;
    }
    return false;
}

bool TCXFileEditStructForm::eventFilter(QObject* watched, QEvent* event) {
    // While a cell is typed into, its keys go to the cell's editor, not the grid.
    if (watched == ui.StructStringGrid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (StructStringGridKeyDown(key->key(), key->modifiers(), key->text())) return true;
    }
    return TValidatingDialog::eventFilter(watched, event);
}

}  // namespace zt
