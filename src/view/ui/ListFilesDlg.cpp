#include "view/ui/ListFilesDlg.h"

#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "datafile/CXFile.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "view/LayerList.h"
#include "view/LayerTables.h"
#include "view/ViewFrame.h"
#include "view/ZTGraphicsChild.h"

namespace zt {

namespace {

constexpr int kColumnWidths[6] = {22, 270, 22, 22, 22, 22};
constexpr int kRowHeight = 18;
constexpr int kMarkIcon = 7;

// Header icons of the four mark columns (2 .. 5) and the mark itself (7).
QIcon FlagIcon(int index) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (index == kMarkIcon) {
        p.setPen(QPen(QColor(0, 128, 0), 2.5));
        p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
        return QIcon(pixmap);
    }
    static const char* kLetters[6] = {"", "", "V", "E", "P", "L"};
    if (index < 2 || index > 5) return QIcon();
    p.setPen(QColor(40, 40, 40));
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pixmap.rect(), Qt::AlignCenter, kLetters[index]);
    return QIcon(pixmap);
}

// One icon a layer kind: a coloured square with the kind's letter.
QIcon KindIcon(int16_t kind) {
    QColor colour;
    const char* letter = "?";
    switch (kind) {
        case lkBlockModel: colour = QColor(200, 120, 40), letter = "B"; break;
        case lkDrillHoles: colour = QColor(40, 120, 200), letter = "D"; break;
        case lkTriangulation: colour = QColor(60, 160, 60), letter = "T"; break;
        case lkExTriangulation: colour = QColor(40, 130, 110), letter = "X"; break;
        case lkSurfaceMap: colour = QColor(150, 80, 170), letter = "S"; break;
        case lkGraphicsLayer: colour = QColor(200, 40, 40), letter = "G"; break;
        default: return QIcon();
    }
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.fillRect(1, 1, 14, 14, colour);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pixmap.rect(), Qt::AlignCenter, letter);
    return QIcon(pixmap);
}

const char* const kColumnToolTips[6] = {"", "", "Visible", "Edit Target", "Pickable", "Locked"};

}  // namespace

TListFilesDlg::TListFilesDlg(TLayerList& layers, TZTGraphicsChild* view, QWidget* owner)
    : QDialog(owner), layers_(layers), view_(view) {
    ui.setupUi(this);
    for (int i = 0; i < 8; ++i) flagIcons_[i] = FlagIcon(i);

    if (view_ != nullptr) {
        InvalidateView = [v = view_] { v->RenderScene(v->WindowWidth, v->WindowHeight, &v->ViewParams); };
    }

    QTableWidget* grid = ui.DrawGrid;
    grid->setColumnCount(6);
    grid->setIconSize(QSize(16, 16));
    grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // No row numbers: the first column, with the kind icons, is the one rows are dragged by.
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setMinimumSectionSize(16);
    grid->horizontalHeader()->setSectionsClickable(false);
    for (int c = 0; c < 6; ++c) {
        grid->setColumnWidth(c, kColumnWidths[c]);
        auto* header = new QTableWidgetItem;
        if (c == 0) header->setText("Menu");
        if (c == 1) header->setText("Layer");
        if (c >= 2) {
            header->setIcon(flagIcons_[c]);
            header->setToolTip(kColumnToolTips[c]);
        }
        grid->setHorizontalHeaderItem(c, header);
    }
    // The first column is as wide as its header text "Menu" needs.
    grid->setColumnWidth(0, std::max(kColumnWidths[0], grid->horizontalHeader()->sectionSizeHint(0)));
    grid->viewport()->installEventFilter(this);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    for (int i = 0; i <= kPopupTableItems; ++i) {
        QAction* a = PopupMenu1->addAction(i < kPopupTableItems ? QString() : QStringLiteral("&Close Menu"));
        a->setObjectName(i < kPopupTableItems ? QStringLiteral("PUItem%1").arg(i) : QStringLiteral("CloseMenu1"));
        connect(a, &QAction::triggered, this, [this, i] { PUItem0Click(i); });
        PopupItems.push_back(a);
    }

    connect(ui.UpButton, &QPushButton::clicked, this, &TListFilesDlg::UpButtonClick);
    connect(ui.DownButton, &QPushButton::clicked, this, &TListFilesDlg::DownButtonClick);
    connect(ui.CXEditButton, &QPushButton::clicked, this, &TListFilesDlg::CXEditButtonClick);

    RefreshGrid();
    SetCurrentRow(1);
}

TListFilesDlg::~TListFilesDlg() = default;

int TListFilesDlg::IndexOfRow(int row) const {
    const int count = static_cast<int>(layers_.Records().size());
    if (row < 1 || row > count) return -1;
    return count - row;
}

int TListFilesDlg::RowOfIndex(int index) const { return static_cast<int>(layers_.Records().size()) - index; }

int TListFilesDlg::CurrentRow() const { return std::max(0, ui.DrawGrid->currentRow()) + 1; }

void TListFilesDlg::SetCurrentRow(int row) {
    const int rows = ui.DrawGrid->rowCount();
    if (rows == 0) return;
    ui.DrawGrid->setCurrentCell(std::clamp(row, 1, rows) - 1, 1);
}

void TListFilesDlg::FillRow(int qtRow) {
    QTableWidget* grid = ui.DrawGrid;
    const int index = IndexOfRow(qtRow + 1);
    const TLayerRecord* r = index >= 0 ? layers_.Records()[static_cast<size_t>(index)].get() : nullptr;
    for (int c = 0; c < 6; ++c) {
        QTableWidgetItem* item = grid->item(qtRow, c);
        if (item == nullptr) {
            item = new QTableWidgetItem;
            grid->setItem(qtRow, c, item);
        }
        // Only the layer names can be selected.
        item->setFlags(c == 1 ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled);
        item->setText(QString());
        item->setIcon(QIcon());
        if (r == nullptr) continue;
        switch (c) {
            case 0: item->setIcon(KindIcon(r->Kind)); break;
            case 1: item->setText(QString::fromStdString(ExtractFileName(r->FileName))); break;
            case 2: if (r->Visible) item->setIcon(flagIcons_[kMarkIcon]); break;
            case 3: if (r->EditTarget) item->setIcon(flagIcons_[kMarkIcon]); break;
            case 4: if (r->Pickable) item->setIcon(flagIcons_[kMarkIcon]); break;
            case 5: if (r->Locked) item->setIcon(flagIcons_[kMarkIcon]); break;
            default: break;
        }
    }
}

void TListFilesDlg::RefreshGrid() {
    QTableWidget* grid = ui.DrawGrid;
    const int keep = grid->currentRow();
    const int rows = std::max(1, static_cast<int>(layers_.Records().size()));
    grid->setRowCount(rows);
    for (int q = 0; q < rows; ++q) {
        FillRow(q);
    }
    if (keep >= 0) grid->setCurrentCell(std::min(keep, rows - 1), 1);
    grid->viewport()->update();
}

bool TListFilesDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched != ui.DrawGrid->viewport()) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        // A row is dragged by its first column.
        auto* e = static_cast<QMouseEvent*>(event);
        const QModelIndex cell = ui.DrawGrid->indexAt(e->position().toPoint());
        dragRow_ = e->button() == Qt::LeftButton && cell.isValid() && cell.column() == 0 ? cell.row() + 1 : 0;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint at = e->position().toPoint();
        const int from = dragRow_;
        dragRow_ = 0;
        if (from > 0 && e->button() == Qt::LeftButton) {
            // Released above the first row or below the last: the row goes to that end.
            const QTableWidget* grid = ui.DrawGrid;
            int to = grid->rowAt(at.y()) + 1;
            if (to == 0) to = at.y() < 0 ? 1 : grid->rowCount();
            if (to != from) {
                DrawGridRowMoved(from, to);
                return true;
            }
        }
        const QModelIndex cell = ui.DrawGrid->indexAt(at);
        if (cell.isValid()) DrawGridMouseUp(e->button(), cell.row() + 1, cell.column(), at);
    }
    return QDialog::eventFilter(watched, event);
}

void TListFilesDlg::DrawGridMouseUp(Qt::MouseButton button, int row, int column, const QPoint& at) {
    if (row < 1 || row > ui.DrawGrid->rowCount()) return;
    const int index = IndexOfRow(row);
    if (button == Qt::RightButton) {
        if (column > 1) return;
        SetCurrentRow(row);
        ShowTablesPopup(row, ui.DrawGrid->viewport()->mapToGlobal(at));
        return;
    }
    if (button != Qt::LeftButton) return;
    if (column > 1 && index >= 0) {
        const size_t i = static_cast<size_t>(index);
        switch (column) {
            case 2:
                layers_.ToggleVisible(i);
                if (InvalidateView) InvalidateView();
                break;
            case 3: layers_.ToggleEditTarget(i); break;
            case 4: layers_.TogglePickable(i); break;
            case 5: layers_.ToggleLocked(i); break;
            default: break;
        }
    }
    SetCurrentRow(row);
    RefreshGrid();
}

void TListFilesDlg::UpButtonClick() {
    const int row = CurrentRow();
    const int index = IndexOfRow(row);
    if (index < 0 || !layers_.MoveLater(static_cast<size_t>(index))) return;
    RefreshGrid();
    SetCurrentRow(row - 1);
    if (InvalidateView) InvalidateView();
}

void TListFilesDlg::DownButtonClick() {
    const int row = CurrentRow();
    const int index = IndexOfRow(row);
    if (index < 0 || !layers_.MoveEarlier(static_cast<size_t>(index))) return;
    RefreshGrid();
    SetCurrentRow(row + 1);
    if (InvalidateView) InvalidateView();
}

void TListFilesDlg::DrawGridRowMoved(int fromRow, int toRow) {
    const long count = static_cast<long>(layers_.Records().size());
    const bool moved = layers_.MoveTo(count - fromRow, count - toRow);
    RefreshGrid();
    if (!moved) return;
    if (InvalidateView) InvalidateView();
}

void TListFilesDlg::CXEditButtonClick() {
    if (layers_.Records().empty()) return;
    const QWidget* button = ui.CXEditButton;
    ShowTablesPopup(CurrentRow(), button->mapToGlobal(QPoint(0, 0)));
}

void TListFilesDlg::ShowTablesPopup(int row, const QPoint& globalPos) {
    const int index = IndexOfRow(row);
    if (index < 0) return;
    const TLayerRecord* record = layers_.Records()[static_cast<size_t>(index)].get();
    TCXTableList* tables = record != nullptr ? AttachedTables(*record) : nullptr;
    tables_ = tables;
    if (tables == nullptr || tables->empty()) {
        InfoDlg("No Attached CX Tables");
        return;
    }
    for (int i = 0; i < kPopupTableItems; ++i) {
        QAction* a = PopupItems[static_cast<size_t>(i)];
        if (i < static_cast<int>(tables->size())) {
            const TCXTableEntry* entry = (*tables)[static_cast<size_t>(i)].get();
            a->setText(entry != nullptr ? QString::fromStdString(entry->NameText()) : QString());
            a->setVisible(true);
        } else {
            a->setText(QString());
            a->setVisible(false);
        }
    }
    PopupMenu1->popup(globalPos);
}

void TListFilesDlg::PUItem0Click(int item) {
    PopupMenu1->hide();
    if (item < 0 || item >= kPopupTableItems || tables_ == nullptr) return;
    if (static_cast<size_t>(item) >= tables_->size()) return;
    TCXTableEntry* entry = (*tables_)[static_cast<size_t>(item)].get();
    if (entry == nullptr || entry->File == nullptr || !entry->File->IsOpen) return;
    // The frame opens the editor, or raises the one already open on the table.
    if (TViewFrame* frame = ViewFrame()) frame->OpenTableEditor(*entry);
}

}  // namespace zt
