#pragma once
// "Micromine File Structure": renames, retypes, resizes, reorders, inserts and
// deletes the fields of the edited table. Every old field has its row, whatever
// the field count; OK checks the rows and fills the new structure, which the
// editor then applies to the table.
#include <vector>

#include "platform/qt/ValidatingDialog.h"
#include "tables/TableStructure.h"
#include "ui_Cxeditstructform.h"

namespace zt {

class TCXFile;

class TCXFileEditStructForm : public TValidatingDialog {
    Q_OBJECT
public:
    enum Column { colNumber = 0, colOldName = 1, colSeparator = 6, colNewName = 7, colNewType, colNewWidth,
                  colNewDecimals, colNewUnits, kColumns };

    // newStructure receives the result of an accepted OK; oldFile is the edited table.
    TCXFileEditStructForm(TNewStructure* newStructure, TCXFile* oldFile, QWidget* owner = nullptr);

    // The rows as they stand (column 0 and the new field's columns).
    std::vector<TStructRow> Rows() const;
    // Whether a grid row stands for a designated old field (its role is not 0).
    bool RowDesignated(int row) const;
    // OK: the checks; a refusal shows its message and keeps the dialog open.
    void OKButtonClick();
    // Keys of the grid: Enter, Ctrl+D / Ctrl+Y delete, Ctrl+I / Ctrl+L insert,
    // Ctrl+R copy down, typing on a designated row. True when the key was taken.
    bool StructStringGridKeyDown(int key, Qt::KeyboardModifiers modifiers, const QString& text);

    Ui::TCXFileEditStructForm ui;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetRow(int row, const TStructRow& values, const TCXFieldDesc* old);
    void InsertEmptyRow(int row);
    void ApplyEditable(int row);

    TNewStructure* newStructure_;
    TCXFile* oldFile_;
    std::vector<TCXFieldDesc> oldFields_;
};

}  // namespace zt
