#pragma once
// The table editor window: one attached table of a layer in a grid, edited in
// place in the table's working copy. Record numbers and the mark column come
// first, then one column per field; the whole table scrolls, records being read
// as they come into view. Its popup menu holds the editing commands, Save As,
// the field structure editor and the table tools.
#include <QPointer>
#include <QTableView>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "datafile/TableEntry.h"
#include "tables/TableEditParams.h"
#include "tables/TableStructure.h"

class QMenu;
class QAction;

namespace zt {

class TCXFile;
class TCXTableModel;
class TFindReplaceDialog;

// The grid: a table view that can hand over the text of a cell being typed.
class TEditGrid : public QTableView {
    Q_OBJECT
public:
    explicit TEditGrid(QWidget* parent = nullptr);
    // A cell being edited is written into the table now.
    void CommitPendingEdit();
    QWidget* OpenEditor() const { return editor_; }
    bool Editing() const { return state() == QAbstractItemView::EditingState; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TGridDelegate;
    QPointer<QWidget> editor_;
};

class TZTCXEditChild : public QWidget, public TCXTableEditor {
    Q_OBJECT
public:
    static constexpr const char* kInvalidFileMessage = "Invalid Zentara CX File - Form Will Now Close";
    static constexpr const char* kSaveFilter = "Calderixon Data File (*.zda)|*.zda|Micromine Data File (*.dat)|*.dat";

    // The editor on one table entry (the layer manager's way). A table that is not
    // open is refused with a message and the window closes.
    TZTCXEditChild(QWidget* owner, TCXTableEntry* entry);
    // An editor without a table.
    explicit TZTCXEditChild(QWidget* owner = nullptr);
    // Writes a cell being typed back and clears the entry's link to the editor.
    ~TZTCXEditChild() override;

    // The owner is about to delete the table: pending edits go in, the window
    // closes and never touches the entry or the table again.
    void CloseForOwner() override;
    void CommitPendingEdits() override;
    // The top-level window of the editor (its MDI child frame when it has one).
    QWidget* Frame();

    // Grid.
    void ReloadGrid();
    void SetupColumns();
    void UpdateScrollBar();
    // The grid shows CurrentRecord (already clamped), mid-page when centre is set.
    void ShowCurrentRecord(bool centre = false);
    // A cell being typed reaches the working copy (the grid has nothing else pending).
    void WriteBackGrid();
    // Current grid column's field, or -1 (the record and mark columns count as the first field).
    int CurrentField() const;
    void SetCurrent(int record, int field);

    // Commands. The ...Click handlers show their dialogs; the others do the work.
    void FillDown1Click();
    void AddDown1Click();
    // Fill or Add Down with the dialog's values; false when refused.
    bool FillDown(const TFillDownParams& params);
    void GoToLineNumber1Click();
    // Go to line: false (message shown) when the text is not an integer.
    bool GoToLine(const std::string& text);
    void Find1Click();
    void Replace1Click();
    void FindText(const std::string& text, bool down);
    void ReplaceText(const std::string& findText, const std::string& replaceText, bool down, bool all);
    void SaveAs1Click();
    bool SaveFileAs(const std::string& name);
    void ModifyStructure1Click();
    // The rebuild after the structure editor's OK.
    bool ApplyStructure(const TNewStructure& structure);
    // A tool of the Tools or File menu, by its item's name.
    void ToolClick(const std::string& item);
    void Close1Click();
    // Ctrl+R, Ctrl+A, Ctrl+P.
    void CopyDown();
    void AddIncrementDown();
    void AddIncrementPrompt();
    // Keys of the grid (not while a cell is typed into); true when taken.
    bool StringGridKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // A left press in the mark column on a record, with the keyboard modifiers.
    void MarkColumnPress(int record, Qt::KeyboardModifiers modifiers);
    // The header dragged from grid column a to b.
    void StringGridColumnMoved(int a, int b);

    QMenu* PopupMenu() const { return PopupMenu1; }
    QAction* MenuItem(const std::string& name) const;
    TCXTableModel* Model() const { return model_; }
    TFindReplaceDialog* FindDialog() const { return findDialog_; }
    TFindReplaceDialog* ReplaceDialog() const { return replaceDialog_; }

    TEditGrid* StringGrid = nullptr;
    QMenu* PopupMenu1 = nullptr;

    TCXTableEntry* TableEntry = nullptr;
    TCXFile* TableFile = nullptr;
    int RecordCount = 0;
    int CurrentRecord = 0;
    double AddIncrement = 1.0;
    bool FileOpen = false;
    std::string TableFileName;
    std::string LastSaveAsName;
    int MarkAnchor = 0;
    bool AnchorValid = false;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildGrid();
    void BuildMenu();
    void UpdateToolItems();
    void ShowPopup(const QPoint& globalPos);
    void HeaderContextMenu(const QPoint& pos);
    void Release();
    // The table was changed through the editor: its owner counts as modified.
    void TableChanged();
    // The fill down dialog preset with the current cell's text (and, to add
    // down, the add increment); on OK the fill runs.
    void AskFillDown(bool addDown);
    // Stores next(the current cell's text) in the cell below and moves there;
    // refused, saying `refused`, for a field that cannot change, and on the last
    // record.
    void FillCellBelow(const char* refused, const std::function<std::string(const std::string&)>& next);

    TCXTableModel* model_ = nullptr;
    TFindReplaceDialog* findDialog_ = nullptr;
    TFindReplaceDialog* replaceDialog_ = nullptr;
    bool movingColumn_ = false;
    QPointer<QWidget> watchedWindow_;
};

}  // namespace zt
