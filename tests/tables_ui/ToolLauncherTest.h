#pragma once
// The table editor on a down-hole table of a test folder, as the layer manager
// opens it, and the tools its menu opens over the table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "datafile/LayerKind.h"
#include "datafile/TableEntry.h"
#include "platform/Messages.h"
#include "support/TempDir.h"
#include "tables/ui/Ztcxeditchildwin.h"

namespace zt::test {

class ToolLauncherTest : public ::testing::Test {
protected:
    // Lists the table as the entry "Assays" of a drill hole layer, saved as path,
    // and shows the editor on it.
    void OpenEditor(std::unique_ptr<TCXFile> table, const std::string& path) {
        table->FileName = path;
        entry = std::make_unique<TCXTableEntry>(ttDownHole, lkDrillHoles, nullptr, 2, "Assays", "", table.release());
        editor = new TZTCXEditChild(nullptr, entry.get());
        entry->AttachEditor(editor);
        editor->show();
    }
    void TearDown() override {
        delete editor.data();
        entry.reset();
    }
    // Chooses the item from the editor's menu; `withTool` gets the modal dialog it
    // opens and must close it.
    void Run(const std::string& item, std::function<void(QWidget*)> withTool) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            QWidget* tool = QApplication::activeModalWidget();
            seen = tool != nullptr;
            if (tool) withTool(tool);
        });
        emit editor->PopupMenu()->aboutToShow();
        QAction* action = editor->MenuItem(item);
        ASSERT_NE(action, nullptr) << item;
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
        EXPECT_TRUE(seen) << item << " opened no dialog";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    TempDir dir;
    RecordingMessageSink sink;
    ScopedMessageSink scoped{&sink};
    std::unique_ptr<TCXTableEntry> entry;
    QPointer<TZTCXEditChild> editor;
};

}  // namespace zt::test
