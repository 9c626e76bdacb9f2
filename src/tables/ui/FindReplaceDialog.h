#pragma once
// The editor's modeless Find and Replace dialogs (one form; Find hides the
// replace parts). The buttons call back into the editor.
#include <QDialog>
#include <functional>

#include "ui_FindReplaceDialog.h"

namespace zt {

class TFindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    TFindReplaceDialog(QWidget* owner, bool replace);

    // Shows the dialog in front, active, with the keyboard in its find box (its
    // text selected): what the user types next is the text to find, never a
    // cell of the table behind it.
    void ShowActive();

    bool Down() const { return ui.DownButton->isChecked(); }
    std::string FindTextValue() const { return ui.FindEdit->text().toStdString(); }
    std::string ReplaceTextValue() const { return ui.ReplaceEdit->text().toStdString(); }

    // Find Next; Replace (all false) and Replace All (all true).
    std::function<void()> OnFind;
    std::function<void(bool all)> OnReplace;

    Ui::TFindReplaceDialog ui;
};

}  // namespace zt
