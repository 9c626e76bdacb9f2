#pragma once
// The layer manager, "File (Layer) Control": the view's layer list in a grid,
// last entry on top. It reorders the layers, switches their marks and opens an
// attached table of a layer in the table editor. Every change goes to the
// list at once, through the list's own operations; Cancel undoes nothing.
#include <QDialog>
#include <QIcon>
#include <functional>
#include <vector>

#include "datafile/TableEntry.h"
#include "ui_ListFilesDlg.h"

class QMenu;
class QAction;

namespace zt {

class TLayerList;
class TZTGraphicsChild;

class TListFilesDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPopupTableItems = 12;

    // view may be null (no view to repaint).
    TListFilesDlg(TLayerList& layers, TZTGraphicsChild* view, QWidget* owner = nullptr);
    ~TListFilesDlg() override;

    // Grid rows count from 1 (row 0 is the header, shown as the grid's
    // column header): row r shows list entry Count - r. -1 outside the list.
    int IndexOfRow(int row) const;
    int RowOfIndex(int index) const;
    // The current data row (1 and up).
    int CurrentRow() const;
    void SetCurrentRow(int row);
    // Shows the list again, keeping the current row.
    void RefreshGrid();

    // The handlers (grid coordinates in the grid's viewport).
    void DrawGridMouseUp(Qt::MouseButton button, int row, int column, const QPoint& at);
    void DrawGridRowMoved(int fromRow, int toRow);
    void UpButtonClick();
    void DownButtonClick();
    void CXEditButtonClick();
    void PUItem0Click(int item);

    // The attached tables kept for the popup (null until a layer was chosen).
    TCXTableList* KeptTables() const { return tables_; }

    // Redraws the view; by default the view's render pass.
    std::function<void()> InvalidateView;

    Ui::TListFilesDlg ui;
    QMenu* PopupMenu1 = nullptr;
    std::vector<QAction*> PopupItems;  // PUItem0 .. PUItem11, then "&Close Menu"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The popup for the layer of a data row, at a point of the screen.
    void ShowTablesPopup(int row, const QPoint& globalPos);
    void FillRow(int qtRow);

    TLayerList& layers_;
    TZTGraphicsChild* view_;
    TCXTableList* tables_ = nullptr;
    int dragRow_ = 0;  // the row whose first column the left button went down on, or 0
    QIcon flagIcons_[8];
};

}  // namespace zt
