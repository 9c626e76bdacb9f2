// The frame's table editors: one MDI child per attached table.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/MainForm.h"
#include "datafile/CXFile.h"
#include "datafile/TableEntry.h"
#include "tables/ui/Ztcxeditchildwin.h"

namespace zt {

TZTCXEditChild* TMainForm::TableEditorOf(const TCXTableEntry& entry) const {
    if (!entry.InEditor || !entry.Editor) return nullptr;
    return dynamic_cast<TZTCXEditChild*>(entry.Editor);
}

bool TMainForm::OpenTableEditor(TCXTableEntry& entry) {
    if (!entry.File) return false;  // nothing attached; a table not open is refused by the editor
    // A table already open in an editor brings that editor to the front.
    if (TZTCXEditChild* open = TableEditorOf(entry)) {
        QWidget* frame = open->Frame();
        if (frame->isMinimized() || frame->isHidden()) frame->showNormal();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) mdiArea_->setActiveSubWindow(sub);
        frame->raise();
        open->StringGrid->setFocus();
        return true;
    }
    auto* editor = new TZTCXEditChild(nullptr, &entry);
    if (!editor->FileOpen) {
        delete editor;  // the refusal has been shown
        return false;
    }
    // Designated fields become read-only, then the entry names its editor.
    entry.AttachEditor(editor);
    editor->SetupColumns();
    editor->setWindowTitle(QString::fromLatin1(entry.NameText().c_str()));
    QMdiSubWindow* window = AddChildWindow(editor);
    window->resize(editor->size());
    window->show();
    mdiArea_->setActiveSubWindow(window);
    editor->StringGrid->setFocus();
    return true;
}

}  // namespace zt
