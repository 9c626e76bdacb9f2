// The layer manager opening a drill hole layer's tables in the frame's table
// editor, as a user does: an edit and a field added there are saved with the layer.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "app/MainForm.h"
#include "datafile/CXFile.h"
#include "datafile/LayerKind.h"
#include "drillholes/DrillHoleLayer.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "surfaces/CXExTriangulation.h"
#include "support/TempDir.h"
#include "tables/ui/CXTableModel.h"
#include "tables/ui/Cxeditstructform.h"
#include "tables/ui/Ztcxeditchildwin.h"
#include "view/LayerList.h"
#include "view/ui/ListFilesDlg.h"
#include "graphics/GraphicsLayer.h"

namespace zt {
namespace {

// A ".zda" table of the fields and rows (texts in field order).
void WriteTable(const std::string& path, std::vector<TCXFieldDesc> fields,
                const std::vector<std::vector<std::string>>& rows) {
    TCXFile t;
    t.SetFields(std::move(fields));
    ASSERT_TRUE(t.CreateNamedFile(path));
    for (size_t r = 0; r < rows.size(); ++r) {
        t.ClearRecord();
        for (size_t f = 0; f < rows[r].size(); ++f) t.SetFieldText(rows[r][f], static_cast<int>(f));
        ASSERT_TRUE(t.WriteRecord(static_cast<int>(r)));
    }
    ASSERT_TRUE(t.Handle.Flush());
}

class LayerManagerTables : public ::testing::Test {
protected:
    LayerManagerTables() : guard(&sink), list(records) {
        auto def = std::make_unique<TLayerRecord>();
        def->Kind = lkGraphicsLayer;
        def->Layer = new TGraphicsLayer();
        def->SetFileName(kDefaultGraphicLayerName);
        records.push_back(std::move(def));
    }
    ~LayerManagerTables() override {
        for (auto& r : records) {
            if (r->Kind == lkDrillHoles) {
                delete static_cast<TCXDrillHoleLayer*>(r->Layer);
                r->Layer = nullptr;
            }
            DeleteLayer(*r);
        }
    }
    // A drill hole layer file with a collar table and an assay table.
    std::string SavedDrillLayer() {
        const std::string collar = dir.File("collar.zda"), assays = dir.File("assays.zda");
        WriteTable(collar,
                   {TCXFieldDesc::Make("HOLE", 'C', 10, 0, {}, roleHole), TCXFieldDesc::Make("EAST", 'N', 12, 2),
                    TCXFieldDesc::Make("NORTH", 'N', 12, 2), TCXFieldDesc::Make("RL", 'N', 10, 2)},
                   {{"DH1", "100", "200", "50"}});
        WriteTable(assays,
                   {TCXFieldDesc::Make("HOLE", 'C', 10, 0, {}, roleHole),
                    TCXFieldDesc::Make("FROM", 'N', 10, 2, "m", roleFrom), TCXFieldDesc::Make("TO", 'N', 10, 2, "m", roleTo),
                    TCXFieldDesc::Make("AU", 'N', 8, 3, "ppm"), TCXFieldDesc::Make("ROCK", 'C', 12)},
                   {{"DH1", "0", "1", "0.5", "BIF"}, {"DH1", "1", "2", "0.7", "BIF"}, {"DH1", "2", "3", "0.1", "BIF"}});
        const std::string path = dir.File("holes.zdl");
        TCXDrillHoleLayer layer;
        layer.Tables[0]->SetFile(new TCXFile(collar));
        AddTableEntry(layer.Tables, ttDownHole, lkDrillHoles, &layer, "Assays", "", new TCXFile(assays));
        EXPECT_TRUE(layer.SaveToFile(path));
        return path;
    }
    TLayerRecord* Add(int16_t kind, void* layer, const std::string& path) {
        auto r = std::make_unique<TLayerRecord>();
        r->Kind = kind;
        r->Layer = layer;
        r->SetFileName(path);
        return list.Insert(std::move(r));
    }

    test::TempDir dir;
    RecordingMessageSink sink;
    ScopedMessageSink guard;
    TMainForm form;
    TLayerRecords records;
    TLayerList list;
};

TEST_F(LayerManagerTables, AnAssayEditAndANewFieldAreSavedWithTheDrillHoleLayer) {
    const std::string path = SavedDrillLayer();
    auto* layer = new TCXDrillHoleLayer(path);
    ASSERT_TRUE(layer->Loaded());
    Add(lkDrillHoles, layer, path);
    TCXTableEntry& assays = *layer->Tables.back();
    ASSERT_EQ(assays.NameText(), "Assays");

    {
        TListFilesDlg manager(list, nullptr);
        manager.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&manager));
        manager.SetCurrentRow(2);  // the drill hole layer, below the default graphics layer
        QTest::mouseClick(manager.ui.CXEditButton, Qt::LeftButton);
        ASSERT_TRUE(manager.PopupMenu1->isVisible());
        std::vector<std::string> shown;
        for (int i = 0; i < 12; ++i)
            if (manager.PopupItems[static_cast<size_t>(i)]->isVisible())
                shown.push_back(manager.PopupItems[static_cast<size_t>(i)]->text().toStdString());
        EXPECT_EQ(shown, (std::vector<std::string>{"Collar Table", "Survey Table", "Assays"}));
        manager.PopupItems[2]->trigger();
        manager.PopupItems[2]->trigger();  // the open editor comes to the front, no second one
        manager.PopupMenu1->hide();
    }
    ASSERT_EQ(form.MdiArea()->subWindowList().size(), 1);
    QPointer<TZTCXEditChild> editor = form.TableEditorOf(assays);
    ASSERT_FALSE(editor.isNull());
    EXPECT_EQ(editor->windowTitle(), "Assays");
    TCXTableModel* model = editor->Model();
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_FALSE(model->flags(model->index(0, 2)) & Qt::ItemIsEditable);  // HOLE is designated
    EXPECT_TRUE(model->flags(model->index(0, 6)) & Qt::ItemIsEditable);

    // The user types over a rock code, then adds a field in the structure editor.
    editor->SetCurrent(1, 4);
    QTest::keyClick(editor->StringGrid, 'S');
    ASSERT_NE(editor->StringGrid->OpenEditor(), nullptr);
    QTest::keyClicks(editor->StringGrid->OpenEditor(), "HALE");
    QTest::keyClick(editor->StringGrid->OpenEditor(), Qt::Key_Return);
    bool structureShown = false;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TCXFileEditStructForm*>(QApplication::activeModalWidget());
        if (!form) return;
        structureShown = true;
        QTableWidget* grid = form->ui.StructStringGrid;
        const int row = 5;  // the first row after the old fields
        grid->item(row, TCXFileEditStructForm::colNewName)->setText("AG");
        grid->item(row, TCXFileEditStructForm::colNewType)->setText("N");
        grid->item(row, TCXFileEditStructForm::colNewWidth)->setText("8");
        grid->item(row, TCXFileEditStructForm::colNewDecimals)->setText("2");
        form->ui.OKButton->click();
    });
    editor->MenuItem("ModifyStructure1")->trigger();
    ASSERT_TRUE(structureShown);
    ASSERT_EQ(assays.File->Fields.size(), 6u);
    EXPECT_EQ(model->headerData(7, Qt::Horizontal).toString(), "AG");

    ASSERT_TRUE(layer->SaveToFile(path));
    // Closing the layer closes its editor first.
    delete layer;
    for (auto& r : records)
        if (r->Kind == lkDrillHoles) r->Layer = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
    EXPECT_TRUE(form.MdiArea()->subWindowList().isEmpty());

    TCXDrillHoleLayer back(path);
    ASSERT_TRUE(back.Loaded());
    TCXFile& table = *back.Tables.back()->File;
    ASSERT_EQ(table.Fields.size(), 6u);
    EXPECT_EQ(table.Fields[5].NameText(), "AG");
    EXPECT_EQ(table.Fields[0].Role, roleHole);
    std::vector<std::string> rocks, gold;
    for (int r = 0; r < table.RecordCount(); ++r) {
        table.ReadRecord(r);
        rocks.push_back(table.GetFieldText(4));
        gold.push_back(table.GetFieldText(3));
    }
    EXPECT_EQ(rocks, (std::vector<std::string>{"BIF", "SHALE", "BIF"}));
    EXPECT_EQ(gold, (std::vector<std::string>{"0.5", "0.7", "0.1"}));
    EXPECT_TRUE(sink.messages.empty()) << sink.Texts().front();
}

TEST_F(LayerManagerTables, AnExtendedSurfaceOpensItsPointsTableAndClosesItWithItself) {
    auto* surface = new TCXExTriangulation();
    surface->AddPointXYZ({0, 0, 0});
    surface->AddPointXYZ({10, 0, 1});
    surface->AddPointXYZ({0, 10, 2});
    surface->AddTriangle(0, 1, 2);
    surface->FileName = dir.File("pit.ztx");
    surface->Prepare();
    Add(lkExTriangulation, surface, surface->FileName);
    TCXTableEntry& points = *(*surface->GetAttachedTables())[0];
    {
        TListFilesDlg manager(list, nullptr);
        manager.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&manager));
        manager.SetCurrentRow(2);
        QTest::mouseClick(manager.ui.CXEditButton, Qt::LeftButton);
        ASSERT_TRUE(manager.PopupMenu1->isVisible());
        std::vector<std::string> shown;
        for (int i = 0; i < 12; ++i)
            if (manager.PopupItems[static_cast<size_t>(i)]->isVisible())
                shown.push_back(manager.PopupItems[static_cast<size_t>(i)]->text().toStdString());
        EXPECT_EQ(shown, (std::vector<std::string>{"Points", "Triangles"}));
        manager.PopupItems[0]->trigger();
        manager.PopupMenu1->hide();
    }
    QPointer<TZTCXEditChild> editor = form.TableEditorOf(points);
    ASSERT_FALSE(editor.isNull());
    EXPECT_EQ(editor->windowTitle(), "Points");
    TCXTableModel* model = editor->Model();
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_FALSE(model->flags(model->index(0, 2)) & Qt::ItemIsEditable);  // EAST is designated
    EXPECT_TRUE(model->flags(model->index(0, 5)) & Qt::ItemIsEditable);   // DATA1
    const std::string tablePath = points.PathText();
    EXPECT_TRUE(FileExists(tablePath));

    delete surface;
    for (auto& r : records)
        if (r->Kind == lkExTriangulation) r->Layer = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
    EXPECT_FALSE(FileExists(tablePath));
    EXPECT_TRUE(sink.messages.empty()) << sink.Texts().front();
}

}  // namespace
}  // namespace zt
