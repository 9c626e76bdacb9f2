#include "tables/ui/Ztcxeditchildwin.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

#include "datafile/CXFile.h"
#include "platform/Cursor.h"
#include "platform/FileDialog.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/qt/Settings.h"
#include "tables/TableEditCommands.h"
#include "tables/ui/Addincr.h"
#include "tables/ui/CXTableModel.h"
#include "tables/ui/Cxeditstructform.h"
#include "tables/ui/Filldowndlg.h"
#include "tables/ui/FindReplaceDialog.h"
#include "tables/ui/TableTools.h"

namespace zt {

// Keeps the grid told of the cell editor it opened.
class TGridDelegate : public QStyledItemDelegate {
public:
    explicit TGridDelegate(TEditGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        grid_->editor_ = editor;
        if (editor) editor->installEventFilter(grid_);
        return editor;
    }

protected:
    // Return and Enter store the cell and close its editor at once. The base
    // class stores it later, from the event queue, so that anything the grid did
    // in between (another cell made current, a command writing the grid back, the
    // next keys of a fast typist) came first: the late store then reached an
    // editor the grid had already closed, or a cell that had moved on.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            auto* editor = qobject_cast<QWidget*>(object);
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && editor && grid_->editor_ == editor) {
                grid_->editor_ = nullptr;
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    TEditGrid* grid_;
};

TEditGrid::TEditGrid(QWidget* parent) : QTableView(parent) { setItemDelegate(new TGridDelegate(this)); }

bool TEditGrid::eventFilter(QObject* watched, QEvent* event) {
    // A menu opening elsewhere (the frame's menus close and save layers) leaves
    // the focus with the cell being typed into: its text goes into the table
    // first, so the command finds the table, and its layer, changed. The cell's
    // own context menu leaves it open.
    if (watched == editor_.data() && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) {
        bool ownMenu = false;
        for (QObject* o = QApplication::activePopupWidget(); o && !ownMenu; o = o->parent())
            ownMenu = o == watched;
        if (!ownMenu) CommitPendingEdit();
    }
    return QTableView::eventFilter(watched, event);
}

void TEditGrid::CommitPendingEdit() {
    if (state() != QAbstractItemView::EditingState || !editor_) return;
    QWidget* editor = editor_;
    editor_ = nullptr;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

namespace {

std::string FileNamePart(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderPart(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

struct TMenuDef {
    const char* Name;
    const char* Caption;
    int Level;  // 0 a submenu of the popup, 1 an item, 2 a submenu of Tools, 3 its item, -1 a top item
};

constexpr TMenuDef kMenu[] = {
    {"File1", "&File", 0},
    {"ModifyStructure1", "&Modify Structure", 1},
    {"SaveAs1", "Save &As", 1},
    {"MergeData1", "Merge &Data", 1},
    {"GoToLine1", "&Edit", 0},
    {"Find1", "&Find", 1},
    {"Replace1", "&Replace", 1},
    {"FillDown1", "&Fill Down", 1},
    {"AddDown1", "&Add Down", 1},
    {"GoToLineNumber1", "&Go To Line Number", 1},
    {"Tools1", "&Tools", 0},
    {"SimpleConversions1", "&Simple Conversions", 1},
    {"NumericalConversions1", "&Numerical Conversions", 1},
    {"DrillHoles1", "&Drill Holes", 2},
    {"AggregateDownHoleFile1", "&Aggregate Down Hole File", 3},
    {"GenerateCutoffFile1", "&Generate Cutoff File", 3},
    {"CompositeDownHoleFile1", "&Composite Down Hole File", 3},
    {"Close1", "&Close", -1},
};

}  // namespace

TZTCXEditChild::TZTCXEditChild(QWidget* owner) : QWidget(owner) {
    setWindowTitle("Zentara CX File Viewer");
    resize(520, 334);
    BuildGrid();
    BuildMenu();
}

TZTCXEditChild::TZTCXEditChild(QWidget* owner, TCXTableEntry* entry) : TZTCXEditChild(owner) {
    TableEntry = entry;
    TableFile = entry ? entry->File : nullptr;
    if (!TableFile || !TableFile->IsOpen) {
        TableFile = nullptr;
        TableEntry = nullptr;
        ErrorDlg(kInvalidFileMessage);
        return;
    }
    model_ = new TCXTableModel(TableFile, this);
    StringGrid->setModel(model_);
    connect(model_, &TCXTableModel::FieldStored, this, [this] { TableChanged(); });
    connect(StringGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) CurrentRecord = current.row();
            });
    FileOpen = true;
    AnchorValid = false;
    MarkAnchor = 0;
    TableFileName = TableFile->FileName;
    ReloadGrid();
}

TZTCXEditChild::~TZTCXEditChild() {
    if (FileOpen && StringGrid) StringGrid->CommitPendingEdit();
    if (TableEntry && TableEntry->Editor == this) TableEntry->DetachEditor();
    TableEntry = nullptr;
    TableFile = nullptr;
}

void TZTCXEditChild::Release() {
    if (FileOpen) StringGrid->CommitPendingEdit();
    if (findDialog_) findDialog_->close();
    if (replaceDialog_) replaceDialog_->close();
    if (TableEntry && TableEntry->Editor == this) TableEntry->DetachEditor();
    TableEntry = nullptr;
    TableFile = nullptr;
    FileOpen = false;
    if (model_) model_->Detach();
}

void TZTCXEditChild::CommitPendingEdits() {
    if (FileOpen && StringGrid) StringGrid->CommitPendingEdit();
}

void TZTCXEditChild::CloseForOwner() {
    Release();
    Frame()->close();
}

QWidget* TZTCXEditChild::Frame() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
    return this;
}

void TZTCXEditChild::closeEvent(QCloseEvent* event) {
    // Everything typed is in the working copy; the window always closes.
    if (FileOpen) StringGrid->CommitPendingEdit();
    event->accept();
}

void TZTCXEditChild::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The frame asks its windows in turn, the owners of the tables maybe first:
    // what is typed reaches the table, and its layer counts as changed, before.
    QWidget* top = window();
    if (top != watchedWindow_.data()) {
        if (watchedWindow_) watchedWindow_->removeEventFilter(this);
        watchedWindow_ = top;
        if (top != this) top->installEventFilter(this);
    }
}

void TZTCXEditChild::TableChanged() {
    if (TableEntry) TableEntry->MarkOwnerModified();
}

void TZTCXEditChild::Close1Click() {
    WriteBackGrid();
    Frame()->close();
}

// ---------------------------------------------------------------- building

void TZTCXEditChild::BuildGrid() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    StringGrid = new TEditGrid(this);
    StringGrid->setObjectName("StringGrid");
    layout->addWidget(StringGrid);
    StringGrid->verticalHeader()->hide();
    StringGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid->verticalHeader()->setDefaultSectionSize(20);
    StringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    StringGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    StringGrid->setTabKeyNavigation(true);
    StringGrid->setWordWrap(false);
    QHeaderView* header = StringGrid->horizontalHeader();
    header->setSectionsMovable(true);
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::customContextMenuRequested, this, &TZTCXEditChild::HeaderContextMenu);
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        if (!FileOpen) return;
        SetCurrent(CurrentRecord, std::max(column, 2) - 2);
    });
    connect(header, &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
        if (movingColumn_) return;
        // The header goes back to its place; the table's fields move instead.
        movingColumn_ = true;
        StringGrid->horizontalHeader()->moveSection(to, from);
        movingColumn_ = false;
        StringGridColumnMoved(from, to);
    });
    StringGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(StringGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { ShowPopup(StringGrid->viewport()->mapToGlobal(pos)); });
    StringGrid->installEventFilter(this);
    StringGrid->viewport()->installEventFilter(this);
}

void TZTCXEditChild::BuildMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    QMenu* section = nullptr;
    QMenu* sub = nullptr;
    for (const TMenuDef& def : kMenu) {
        if (def.Level == 0) {
            section = PopupMenu1->addMenu(def.Caption);
            section->setObjectName(def.Name);
            continue;
        }
        if (def.Level == 2) {
            sub = section->addMenu(def.Caption);
            sub->setObjectName(def.Name);
            continue;
        }
        QMenu* into = def.Level == 1 ? section : def.Level == 3 ? sub : PopupMenu1;
        QAction* action = into->addAction(def.Caption);
        action->setObjectName(def.Name);
        const std::string name = def.Name;
        connect(action, &QAction::triggered, this, [this, name] {
            if (name == "ModifyStructure1") ModifyStructure1Click();
            else if (name == "SaveAs1") SaveAs1Click();
            else if (name == "Find1") Find1Click();
            else if (name == "Replace1") Replace1Click();
            else if (name == "FillDown1") FillDown1Click();
            else if (name == "AddDown1") AddDown1Click();
            else if (name == "GoToLineNumber1") GoToLineNumber1Click();
            else if (name == "Close1") Close1Click();
            else ToolClick(name);
        });
    }
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TZTCXEditChild::UpdateToolItems);
    UpdateToolItems();
}

QAction* TZTCXEditChild::MenuItem(const std::string& name) const {
    return PopupMenu1->findChild<QAction*>(QString::fromStdString(name));
}

void TZTCXEditChild::UpdateToolItems() {
    // A tool that is not built leaves its item disabled.
    for (const std::string& item : TableToolItems())
        if (QAction* action = MenuItem(item)) action->setEnabled(FindTableTool(item) != nullptr);
}

void TZTCXEditChild::ShowPopup(const QPoint& globalPos) {
    UpdateToolItems();
    PopupMenu1->popup(globalPos);
}

void TZTCXEditChild::HeaderContextMenu(const QPoint& pos) {
    if (!FileOpen) return;
    QHeaderView* header = StringGrid->horizontalHeader();
    const int column = header->logicalIndexAt(pos);
    if (column < 0) return;
    if (column < 2)
        ShowPopup(header->viewport()->mapToGlobal(pos));
    else
        SetCurrent(CurrentRecord, column - 2);
}

// ---------------------------------------------------------------- grid

void TZTCXEditChild::ReloadGrid() {
    if (!model_) return;
    model_->Reload();
    SetupColumns();
    UpdateScrollBar();
    if (FileOpen && model_->rowCount() > 0) {
        const int record = std::clamp(CurrentRecord, 0, model_->rowCount() - 1);
        const int saved = CurrentRecord;
        StringGrid->selectionModel()->setCurrentIndex(model_->index(record, 2), QItemSelectionModel::ClearAndSelect);
        CurrentRecord = saved;
    }
    StringGrid->setFocus();
}

void TZTCXEditChild::SetupColumns() {
    if (!TableFile) return;
    const QFontMetrics metrics(StringGrid->font());
    const int charWidth = std::max(metrics.horizontalAdvance(QLatin1Char('0')), 1);
    StringGrid->setColumnWidth(0, charWidth * 9);
    StringGrid->setColumnWidth(1, 20);
    for (size_t k = 0; k < TableFile->Fields.size(); ++k) {
        const TCXFieldDesc& f = TableFile->Fields[k];
        const int chars = std::max<int64_t>(int64_t{f.Width} + 1, static_cast<int64_t>(f.NameText().size()));
        StringGrid->setColumnWidth(static_cast<int>(k) + 2, charWidth * std::min(chars, 60) + 8);
    }
}

void TZTCXEditChild::UpdateScrollBar() {
    RecordCount = TableFile ? std::max(TableFile->RecordCount(), 0) : 0;
}

void TZTCXEditChild::ShowCurrentRecord(bool centre) {
    if (!FileOpen || model_->rowCount() == 0) return;
    WriteBackGrid();
    CurrentRecord = std::clamp(CurrentRecord, 0, model_->rowCount() - 1);
    const int column = std::max(StringGrid->currentIndex().column(), 2);
    const QModelIndex index = model_->index(CurrentRecord, std::min(column, model_->columnCount() - 1));
    StringGrid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    StringGrid->scrollTo(index, centre ? QAbstractItemView::PositionAtCenter : QAbstractItemView::EnsureVisible);
}

void TZTCXEditChild::WriteBackGrid() {
    if (FileOpen) StringGrid->CommitPendingEdit();
}

int TZTCXEditChild::CurrentField() const {
    if (!FileOpen || TableFile->Fields.empty()) return -1;
    const int column = StringGrid->currentIndex().isValid() ? StringGrid->currentIndex().column() : 2;
    return std::clamp(column - 2, 0, static_cast<int>(TableFile->Fields.size()) - 1);
}

void TZTCXEditChild::SetCurrent(int record, int field) {
    if (!FileOpen || model_->rowCount() == 0) return;
    CurrentRecord = std::clamp(record, 0, model_->rowCount() - 1);
    field = std::clamp(field, 0, std::max(model_->columnCount() - 3, 0));
    const QModelIndex index = model_->index(CurrentRecord, field + 2);
    StringGrid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    StringGrid->scrollTo(index);
}

// ---------------------------------------------------------------- commands

void TZTCXEditChild::AskFillDown(bool addDown) {
    if (!FileOpen) return;
    WriteBackGrid();
    const int field = CurrentField();
    if (!EditableField(*TableFile, field)) return;
    TFillDownDialog dialog(this);
    TFillDownParams p;
    p.Value = model_->FieldText(CurrentRecord, field);
    if (addDown) {
        p.AddDown = true;
        p.Increment = FormatGeneral(AddIncrement, 15);
    }
    dialog.SetParams(p);
    if (dialog.exec() != QDialog::Accepted) return;
    FillDown(dialog.Params());
}

void TZTCXEditChild::FillDown1Click() { AskFillDown(false); }

void TZTCXEditChild::AddDown1Click() { AskFillDown(true); }

bool TZTCXEditChild::FillDown(const TFillDownParams& params) {
    if (!FileOpen) return false;
    WriteBackGrid();
    const int field = CurrentField();
    const int written = params.AddDown ? AddColumnDown(*TableFile, field, CurrentRecord, params.Value,
                                                       params.Increment, params.Overwrite, AddIncrement)
                                       : FillColumnDown(*TableFile, field, CurrentRecord, params.Value,
                                                        params.Overwrite);
    if (written < 0) return false;
    if (written > 0) TableChanged();
    ReloadGrid();
    return true;
}

void TZTCXEditChild::GoToLineNumber1Click() {
    if (!FileOpen) return;
    for (;;) {
        TAddIncrDialog dialog(this);
        dialog.SetParams({"Go To Line Number", "Line Number", std::string()});
        if (dialog.exec() != QDialog::Accepted) return;
        if (GoToLine(dialog.Params().Text)) return;
    }
}

bool TZTCXEditChild::GoToLine(const std::string& text) {
    long long line = 0;
    if (!ParseInt(text, line)) {
        ErrorDlg("Invalid Line Number Entry");
        return false;
    }
    if (!FileOpen) return true;
    UpdateScrollBar();
    CurrentRecord = LineToRecord(line, std::max(RecordCount, 1));
    ShowCurrentRecord(true);
    return true;
}

void TZTCXEditChild::Find1Click() {
    if (!findDialog_) {
        findDialog_ = new TFindReplaceDialog(this, false);
        findDialog_->OnFind = [this] { FindText(findDialog_->FindTextValue(), findDialog_->Down()); };
    }
    findDialog_->ShowActive();
}

void TZTCXEditChild::Replace1Click() {
    if (!replaceDialog_) {
        replaceDialog_ = new TFindReplaceDialog(this, true);
        replaceDialog_->OnFind = [this] { FindText(replaceDialog_->FindTextValue(), replaceDialog_->Down()); };
        replaceDialog_->OnReplace = [this](bool all) {
            ReplaceText(replaceDialog_->FindTextValue(), replaceDialog_->ReplaceTextValue(), replaceDialog_->Down(),
                        all);
        };
    }
    replaceDialog_->ShowActive();
}

void TZTCXEditChild::FindText(const std::string& text, bool down) {
    if (!FileOpen) {
        InfoDlg("File Not Open");
        return;
    }
    WriteBackGrid();
    const int found = FindFieldText(*TableFile, CurrentField(), CurrentRecord, text, down);
    if (found < 0) {
        InfoDlg(kTextNotFoundMessage);
        return;
    }
    CurrentRecord = found;
    ShowCurrentRecord();
}

void TZTCXEditChild::ReplaceText(const std::string& findText, const std::string& replaceText, bool down, bool all) {
    if (!FileOpen) {
        InfoDlg("File Not Open");
        return;
    }
    WriteBackGrid();
    const TReplaceResult result =
        ReplaceFieldText(*TableFile, CurrentField(), CurrentRecord, findText, replaceText, down, all);
    if (result.Refused) return;
    if (result.Count == 0) {
        InfoDlg(all ? kTextNotFoundMessage : kTextDoesNotMatchMessage);
        return;
    }
    TableChanged();
    const int field = CurrentField();
    CurrentRecord = result.LastRecord;
    ReloadGrid();
    SetCurrent(CurrentRecord, field);
    if (all) InfoDlg(FormatInt(result.Count) + " Replaced");
}

void TZTCXEditChild::SaveAs1Click() {
    if (!FileOpen) {
        InfoDlg("Nothing to Save");
        return;
    }
    TFileDialog dialog;
    dialog.kind = TFileDialog::Kind::Save;
    dialog.Filter = kSaveFilter;
    dialog.DefaultExt = "zda";
    dialog.OverwritePrompt = true;
    dialog.FileName = FileNamePart(LastSaveAsName);
    dialog.InitialDir = FolderPart(LastSaveAsName);
    if (!dialog.Execute()) return;
    const std::string name = dialog.FileName;
    const std::string part = FileNamePart(name);
    if (part.empty() || part == ".zda" || part == ".dat") {
        InfoDlg("Invalid File Name");
        return;
    }
    SaveFileAs(name);
    LastSaveAsName = name;
}

bool TZTCXEditChild::SaveFileAs(const std::string& name) {
    if (!TableFile) return false;
    WriteBackGrid();
    WaitCursor wait;
    if (!TableFile->SaveCopyAs(name)) {
        ErrorDlg("Can't Save File");
        return false;
    }
    return true;
}

void TZTCXEditChild::ModifyStructure1Click() {
    if (!FileOpen) return;
    WriteBackGrid();
    TNewStructure structure;
    TCXFileEditStructForm form(&structure, TableFile, this);
    if (form.exec() != QDialog::Accepted) return;
    ApplyStructure(structure);
}

bool TZTCXEditChild::ApplyStructure(const TNewStructure& structure) {
    if (!FileOpen) return false;
    WriteBackGrid();
    const bool done = RestructureTable(*TableFile, structure);
    if (done) TableChanged();
    ReloadGrid();
    return done;
}

void TZTCXEditChild::ToolClick(const std::string& item) {
    WriteBackGrid();
    if (!TableFile) return;
    const TTableToolLauncher* tool = FindTableTool(item);
    if (!tool) return;
    TTableToolContext context{this, TableFile, TableFileName, std::string()};
    // A table kept inside its layer's file has no file name of its own: the new
    // tables go beside the layer's file, named after the table.
    context.OutputBase =
        ToolOutputBase(TableEntry && TableEntry->OwnerFileName ? *TableEntry->OwnerFileName : std::string(),
                       TableFileName, TableEntry ? TableEntry->NameText() : std::string(),
                       ReadLastDirectory().value_or(std::string()));
    const bool ok = (*tool)(context);
    if (!ok || !TableToolChangesTable(item) || !TableFile) return;
    TableChanged();
    ReloadGrid();
    TableFile->GeometryChanged = false;
    TableFile->DisplayChanged = false;
}

void TZTCXEditChild::FillCellBelow(const char* refused,
                                   const std::function<std::string(const std::string&)>& next) {
    if (!FileOpen) return;
    WriteBackGrid();
    const int field = CurrentField();
    if (!EditableField(*TableFile, field, refused)) return;
    if (CurrentRecord >= model_->rowCount() - 1) {
        InfoDlg(kCantAddRecordsMessage);
        return;
    }
    if (model_->StoreFieldText(CurrentRecord + 1, field, next(model_->FieldText(CurrentRecord, field))))
        SetCurrent(CurrentRecord + 1, field);
}

void TZTCXEditChild::CopyDown() {
    FillCellBelow(kCantReplaceFieldMessage, [](const std::string& text) { return text; });
}

void TZTCXEditChild::AddIncrementDown() {
    FillCellBelow(kCantAddToFieldMessage,
                  [this](const std::string& text) { return AddIncrementText(text, AddIncrement); });
}

void TZTCXEditChild::AddIncrementPrompt() {
    TAddIncrDialog dialog(this);
    dialog.SetParams({"Enter Add Increment", "Add Increment:", FormatGeneral(AddIncrement, 15)});
    if (dialog.exec() != QDialog::Accepted) return;
    AddIncrement = NumberOr(dialog.Params().Text, 1.0);
}

bool TZTCXEditChild::StringGridKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (!FileOpen) return false;
    if (modifiers & Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_D:
        case Qt::Key_Y:
            InfoDlg(kCantDeleteRecordsMessage);
            return true;
        case Qt::Key_I:
            InfoDlg(kCantInsertRecordsMessage);
            return true;
        case Qt::Key_R:
            CopyDown();
            return true;
        case Qt::Key_P:
            AddIncrementPrompt();
            return true;
        case Qt::Key_A:
            AddIncrementDown();
            return true;
        default:
            return false;
        }
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (CurrentRecord >= model_->rowCount() - 1)
            InfoDlg(kCantAddRecordMessage);
        else
            SetCurrent(CurrentRecord + 1, CurrentField());
        return true;
    }
    return false;
}

void TZTCXEditChild::MarkColumnPress(int record, Qt::KeyboardModifiers modifiers) {
    if (!model_ || record < 0) return;
    if (modifiers & Qt::ControlModifier) {
        model_->ToggleMark(record);
        MarkAnchor = record;
        AnchorValid = true;
    } else if (modifiers & Qt::ShiftModifier) {
        model_->ClearMarks();
        if (!AnchorValid) {
            model_->ToggleMark(record);
            MarkAnchor = record;
            AnchorValid = true;
        } else {
            model_->MarkRange(MarkAnchor, record);
        }
    } else {
        const bool onlyThis = model_->MarkedRecords().size() == 1 && model_->IsMarked(record);
        model_->ClearMarks();
        if (!onlyThis) model_->ToggleMark(record);
        MarkAnchor = record;
        AnchorValid = true;
    }
}

void TZTCXEditChild::StringGridColumnMoved(int a, int b) {
    if (!FileOpen) return;
    WaitCursor wait;
    WriteBackGrid();
    a = std::max(a, 2);
    b = std::max(b, 2);
    if (a == b) return;
    if (MoveTableField(*TableFile, a - 2, b - 2)) TableChanged();
    ReloadGrid();
}

bool TZTCXEditChild::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_.data() && event->type() == QEvent::Close) {
        WriteBackGrid();
        return false;
    }
    if (watched == StringGrid && event->type() == QEvent::KeyPress && !StringGrid->Editing()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (StringGridKeyDown(key->key(), key->modifiers())) return true;
    }
    if (watched == StringGrid->viewport() && event->type() == QEvent::MouseButtonPress && FileOpen) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QModelIndex index = StringGrid->indexAt(mouse->position().toPoint());
            if (index.isValid() && index.column() == TCXTableModel::kMarkColumn) {
                MarkColumnPress(index.row(), mouse->modifiers());
                return true;
            }
            AnchorValid = false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zt
