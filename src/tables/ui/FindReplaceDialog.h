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

    bool Down() const { return ui.DownButton->isChecked(); }
    std::string FindTextValue() const { return ui.FindEdit->text().toStdString(); }
    std::string ReplaceTextValue() const { return ui.ReplaceEdit->text().toStdString(); }

    // Find Next; Replace (all false) and Replace All (all true).
    std::function<void()> OnFind;
    std::function<void(bool all)> OnReplace;

    Ui::TFindReplaceDialog ui;
};

}  // namespace zt
