// Table editors on the tables of the view's layers, under an X server: closing
// the view, or the frame, closes every editor before its table goes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSettings>
#include <QTest>

#include "app/MainForm.h"
#include "datafile/CXFile.h"
#include "platform/Messages.h"
#include "tables/ui/CXTableModel.h"
#include "tables/ui/Ztcxeditchildwin.h"
#include "view/MainFormFixture.h"
#include "view/ZTGraphicsChild.h"
#include "graphics/GraphicsLayer.h"

namespace zt {
namespace {

using test::ShowFrame;
class FrameTableEditors : public ::testing::Test {
protected:
    FrameTableEditors() : guard(&sink) { QSettings("Pavorin", "Zentara").clear(); }
    static QMdiSubWindow* WindowOf(TMainForm& form, QWidget* child) {
        for (QMdiSubWindow* w : form.MdiArea()->subWindowList())
            if (w->widget() == child) return w;
        return nullptr;
    }
    RecordingMessageSink sink;
    ScopedMessageSink guard;
};

TEST_F(FrameTableEditors, ClosingTheViewClosesTheEditorsOnItsLayersTables) {
    TMainForm form;
    ShowFrame(form);
    TZTGraphicsChild* view = form.FindGraphicsChild();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->DefaultGraphicsLayer, nullptr);
    TCXTableEntry& entry = *view->DefaultGraphicsLayer->GetAttachedTables().front();
    ASSERT_TRUE(form.OpenTableEditor(entry));
    QPointer<TZTCXEditChild> editor = form.TableEditorOf(entry);
    ASSERT_FALSE(editor.isNull());
    // A cell being typed into when the view goes: it reaches the table while the
    // table still exists (the sanitizer build catches a write after it went).
    editor->StringGrid->edit(editor->Model()->index(0, 6));
    ASSERT_NE(editor->StringGrid->OpenEditor(), nullptr);
    QTest::keyClicks(editor->StringGrid->OpenEditor(), "TYPED");
    ASSERT_EQ(form.MdiArea()->subWindowList().size(), 2);

    QMdiSubWindow* viewWindow = WindowOf(form, view);
    ASSERT_NE(viewWindow, nullptr);
    viewWindow->close();  // the default layer holds no drawing: nothing is asked
    // The view goes, then its layers close their editors, which go in turn.
    for (int i = 0; i < 2; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(form.FindGraphicsChild(), nullptr);
    EXPECT_TRUE(editor.isNull());
    EXPECT_TRUE(form.MdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(FrameTableEditors, TheFrameGoesWithAnEditorOpenOnTheViewsTable) {
    QPointer<TZTCXEditChild> editor;
    {
        TMainForm form;
        ShowFrame(form);
        TZTGraphicsChild* view = form.FindGraphicsChild();
        ASSERT_NE(view, nullptr);
        TCXTableEntry& entry = *view->DefaultGraphicsLayer->GetAttachedTables().front();
        ASSERT_TRUE(form.OpenTableEditor(entry));
        editor = form.TableEditorOf(entry);
        ASSERT_FALSE(editor.isNull());
        // The editor in front of the view, as after a user's click on it.
        form.MdiArea()->setActiveSubWindow(WindowOf(form, editor.data()));
        QApplication::processEvents();
    }
    EXPECT_TRUE(editor.isNull());
    EXPECT_TRUE(sink.messages.empty());
}

}  // namespace
}  // namespace zt
