// The frame's table editors: one per table, raised on a second open, closed
// before their table or layer goes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "app/MainForm.h"
#include "datafile/CXFile.h"
#include "datafile/LayerKind.h"
#include "platform/Messages.h"
#include "support/TempDir.h"
#include "tables/ui/CXTableModel.h"
#include "tables/ui/Ztcxeditchildwin.h"
#include "graphics/GraphicsLayer.h"
#include "graphics/GraphicsLayerFixture.h"

namespace zt {
namespace {

void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class FrameTables : public ::testing::Test {
protected:
    RecordingMessageSink sink;
    ScopedMessageSink guard{&sink};
    TMainForm form;
};

TEST_F(FrameTables, OneEditorPerTableRaisedOnTheSecondOpen) {
    TGraphicsLayer a, b;
    TCXTableEntry& ea = *a.GetAttachedTables().front();
    TCXTableEntry& eb = *b.GetAttachedTables().front();
    ASSERT_TRUE(form.OpenTableEditor(ea));
    ASSERT_TRUE(form.OpenTableEditor(eb));
    ASSERT_EQ(form.MdiArea()->subWindowList().size(), 2);
    QPointer<TZTCXEditChild> first = form.TableEditorOf(ea);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first->windowTitle(), "Table");
    EXPECT_EQ(ea.InEditor, 1);
    EXPECT_EQ(ea.File->Fields[0].Protected, 1);  // EAST is designated
    EXPECT_EQ(ea.File->Fields[3].Protected, 0);

    EXPECT_TRUE(form.OpenTableEditor(ea));
    EXPECT_EQ(form.MdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(form.TableEditorOf(ea), first.data());
    EXPECT_EQ(form.MdiArea()->activeSubWindow()->widget(), first.data());

    // Closed by the user: the entry forgets it, and a new open makes a new one.
    form.MdiArea()->activeSubWindow()->close();
    FlushDeletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(ea.Editor, nullptr);
    EXPECT_EQ(form.MdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(FrameTables, AnEntryWithoutATableOpensNothing) {
    TCXTableEntry empty(ttGraphics, lkGraphicsLayer, nullptr, 0, "Table");
    EXPECT_FALSE(form.OpenTableEditor(empty));
    empty.SetFile(new TCXFile());
    EXPECT_FALSE(form.OpenTableEditor(empty));
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"Invalid Zentara CX File - Form Will Now Close"}));
    EXPECT_TRUE(form.MdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(empty.Editor, nullptr);
}

TEST_F(FrameTables, AnEditInALoadedLayersTableIsSavedWithTheLayerAndTheLayerClosesItsEditor) {
    test::TempDir dir;
    const std::string path = dir.File("lines.zgr");
    {
        TGraphicsLayer made;  // a layer file holds at least one object
        test::AddShape(made, fmPolyline, {test::Vertex(1, 2, 3), test::Vertex(4, 5, 6)});
        ASSERT_TRUE(made.SaveToFile(path));  // the default table goes with it
    }
    auto layer = std::make_unique<TGraphicsLayer>(path);
    ASSERT_TRUE(layer->Loaded());
    TCXTableEntry& entry = *layer->GetAttachedTables().front();
    ASSERT_EQ(entry.File, layer->Table);  // the layer manager opens the table the layer saves
    ASSERT_TRUE(form.OpenTableEditor(entry));
    QPointer<TZTCXEditChild> editor = form.TableEditorOf(entry);
    TCXTableModel* model = editor->Model();
    ASSERT_TRUE(model->setData(model->index(0, 6), "NOTE"));  // STR_DATA
    ASSERT_TRUE(layer->SaveToFile(path));

    // Closing the layer closes its editor before the table goes.
    layer.reset();
    ASSERT_FALSE(editor.isNull());
    EXPECT_FALSE(editor->FileOpen);
    FlushDeletes();
    EXPECT_TRUE(editor.isNull());
    EXPECT_TRUE(form.MdiArea()->subWindowList().isEmpty());

    TGraphicsLayer reread(path);
    ASSERT_TRUE(reread.Loaded());
    ASSERT_NE(reread.Table, nullptr);
    reread.Table->ReadRecord(0);
    EXPECT_EQ(reread.Table->GetFieldText(4), "NOTE");
    EXPECT_TRUE(sink.messages.empty());
}

}  // namespace
}  // namespace zt
