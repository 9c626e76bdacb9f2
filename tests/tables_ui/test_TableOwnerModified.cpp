// A change made through the table editor is a change of the layer that owns the
// table: the layer reads as modified, and closing it or the view asks to save it
// (the view's close is the layer list's save questions, run here on a list of
// its own, as the layer manager's tests do).
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datafile/LayerKind.h"
#include "drillholes/DrillHoleLayer.h"
#include "platform/Messages.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TempDir.h"
#include "surfaces/CXExTriangulation.h"
#include "tables/EditorTables.h"
#include "tables/ToolTables.h"
#include "tables/ui/CXTableModel.h"
#include "tables/ui/Compositedialog.h"
#include "tables/ui/Downholeaggregdlg.h"
#include "tables/ui/Generatecutoffdlg.h"
#include "tables/ui/Ztcxeditchildwin.h"
#include "tables/ui/Ztmergedlg.h"
#include "tables/ui/Ztnumerconv.h"
#include "tables/ui/Ztsimpconvdialog.h"
#include "view/LayerList.h"
#include "view/LayerTables.h"
#include "graphics/GraphicsLayer.h"

namespace zt {
namespace {

using test::Column;
using V = std::vector<std::string>;

// The layers that carry tables, each with one table of a hole, a grade and a note.
struct TOwner {
    const char* Name;
    int16_t Kind;
    const char* File;
    // Makes the layer, saved and unmodified, and its table's entry.
    std::function<void*(const std::string& path, TCXTableEntry** entry, std::unique_ptr<TCXFile> table)> Make;
};

std::unique_ptr<TCXFile> SmallTable() {
    return test::MakeTable({TCXFieldDesc::Make("HOLE", 'C', 6), TCXFieldDesc::Make("AU", 'N', 8, 2),
                            TCXFieldDesc::Make("NOTE", 'C', 8)},
                           {{"DH1", "1.5", "a"}, {"DH2", "2", ""}, {"DH3", "3", "a"}});
}

const TOwner kOwners[] = {
    {"drill hole layer", lkDrillHoles, "holes.zdl",
     [](const std::string& path, TCXTableEntry** entry, std::unique_ptr<TCXFile> table) -> void* {
         auto* layer = new TCXDrillHoleLayer();
         layer->FileName = path;
         layer->IsNew = false;
         *entry = &AddTableEntry(*layer->GetAttachedTables(), ttDownHole, lkDrillHoles, layer, "Assays", "",
                                 table.release());
         return layer;
     }},
    {"extended triangulation", lkExTriangulation, "pit.ztx",
     [](const std::string& path, TCXTableEntry** entry, std::unique_ptr<TCXFile> table) -> void* {
         auto* layer = new TCXExTriangulation();
         layer->FileName = path;
         layer->IsNew = false;
         table->FileName = table->TempName;  // as its points table is made
         *entry = layer->GetAttachedTables()->front().get();
         (*entry)->SetFile(table.release());
         return layer;
     }},
    {"graphics layer", lkGraphicsLayer, "lines.zgr",
     [](const std::string& path, TCXTableEntry** entry, std::unique_ptr<TCXFile> table) -> void* {
         auto* layer = new TGraphicsLayer();
         layer->FileName = path;
         layer->New = false;
         table->FileName = table->TempName;  // as a new layer's table is made
         *entry = layer->GetAttachedTables().front().get();
         (*entry)->SetFile(table.release());
         return layer;
     }},
};

// A view's layer list without the view: the default graphics layer last, the
// owner before it, the editor open on the owner's table as the layer manager
// opens it.
class TableOwner : public ::testing::Test {
public:  // the table of changes below works on it
    TableOwner() : guard(&sink), list(records) {
        auto def = std::make_unique<TLayerRecord>();
        def->Kind = lkGraphicsLayer;
        def->Layer = defaultLayer = new TGraphicsLayer();
        def->SetFileName(kDefaultGraphicLayerName);
        records.push_back(std::move(def));
    }
    ~TableOwner() override {
        delete editor.data();
        for (auto& r : records) DeleteLayer(*r);
    }
    void Open(const TOwner& owner) {
        path = dir.File(owner.File);
        auto r = std::make_unique<TLayerRecord>();
        r->Kind = owner.Kind;
        TCXTableEntry* made = nullptr;
        r->Layer = owner.Make(path, &made, SmallTable());
        r->SetFileName(path);
        record = list.Insert(std::move(r));
        // The layer manager lists the layer's tables, then the frame opens the editor.
        TCXTableList* tables = AttachedTables(*record);
        ASSERT_NE(tables, nullptr);
        for (auto& e : *tables)
            if (e.get() == made) entry = e.get();
        ASSERT_NE(entry, nullptr);
        editor = new TZTCXEditChild(nullptr, entry);
        entry->AttachEditor(editor);
        editor->show();
        ASSERT_FALSE(Modified());
    }
    bool Modified() const { return LayerFileState(*record).Modified; }
    TCXFile& File() { return *entry->File; }
    std::string Question() const { return "Save File " + path; }

    test::TempDir dir;
    RecordingMessageSink sink;
    ScopedMessageSink guard;
    TLayerRecords records;
    TLayerList list;
    TGraphicsLayer* defaultLayer = nullptr;
    TLayerRecord* record = nullptr;
    TCXTableEntry* entry = nullptr;
    QPointer<TZTCXEditChild> editor;
    std::string path;
};

// Runs a tool of the editor's menu; `withTool` drives its modal dialog.
void RunTool(TZTCXEditChild& editor, const char* item, const std::function<void(QWidget*)>& withTool) {
    QTimer::singleShot(0, [&] {
        QWidget* tool = QApplication::activeModalWidget();
        ASSERT_NE(tool, nullptr) << item;
        withTool(tool);
        if (QApplication::activeModalWidget() == tool) static_cast<QDialog*>(tool)->reject();
    });
    emit editor.PopupMenu()->aboutToShow();
    ASSERT_TRUE(editor.MenuItem(item)->isEnabled()) << item;
    editor.MenuItem(item)->trigger();
}

struct TChange {
    const char* Name;
    bool Changes;  // whether the table, and so the layer, ends up changed
    V Messages;
    std::function<void(TableOwner&)> Run;
    std::function<void(TableOwner&)> Check;
};

const TChange kChanges[] = {
    {"cell edit",
     true,
     {},
     [](TableOwner& t) {
         t.editor->SetCurrent(1, 2);
         QTest::keyClick(t.editor->StringGrid, 'z');
         ASSERT_NE(t.editor->StringGrid->OpenEditor(), nullptr);
         QTest::keyClick(t.editor->StringGrid->OpenEditor(), Qt::Key_Return);
         QApplication::processEvents();
     },
     [](TableOwner& t) {
         EXPECT_EQ(Column(t.File(), 2), (V{"a", "z", "a"}));
     }},
    {"copy down",
     true,
     {},
     [](TableOwner& t) {
         t.editor->SetCurrent(0, 2);
         QTest::keyClick(t.editor->StringGrid, Qt::Key_R, Qt::ControlModifier);
     },
     [](TableOwner& t) {
         EXPECT_EQ(Column(t.File(), 2), (V{"a", "a", "a"}));
     }},
    {"fill down",
     true,
     {},
     [](TableOwner& t) {
         t.editor->SetCurrent(1, 2);
         TFillDownParams p;
         p.Value = "f";
         ASSERT_TRUE(t.editor->FillDown(p));
     },
     [](TableOwner& t) {
         EXPECT_EQ(Column(t.File(), 2), (V{"a", "f", "f"}));
     }},
    {"add down",
     true,
     {},
     [](TableOwner& t) {
         t.editor->SetCurrent(0, 1);
         TFillDownParams p;
         p.AddDown = true;
         p.Value = "10";
         p.Increment = "5";
         ASSERT_TRUE(t.editor->FillDown(p));
     },
     [](TableOwner& t) {
         EXPECT_EQ(Column(t.File(), 1), (V{"10", "15", "20"}));
     }},
    {"fill down over filled cells only",
     false,
     {},
     [](TableOwner& t) {
         t.editor->SetCurrent(2, 0);
         TFillDownParams p;
         p.Value = "X";
         p.Overwrite = false;  // every HOLE holds text: nothing is written
         ASSERT_TRUE(t.editor->FillDown(p));
     },
     [](TableOwner& t) {
         EXPECT_EQ(Column(t.File(), 0), (V{"DH1", "DH2", "DH3"}));
     }},
    {"replace",
     true,
     {},
     [](TableOwner& t) {
         t.editor->SetCurrent(0, 2);
         t.editor->ReplaceText("a", "b", true, false);
     },
     [](TableOwner& t) {
         EXPECT_EQ(Column(t.File(), 2), (V{"b", "", "a"}));
     }},
    {"replace all",
     true,
     {"2 Replaced"},
     [](TableOwner& t) {
         t.editor->SetCurrent(0, 2);
         t.editor->ReplaceText("a", "b", true, true);
     },
     [](TableOwner& t) {
         EXPECT_EQ(Column(t.File(), 2), (V{"b", "", "b"}));
     }},
    {"find, and a replace that matches nothing",
     false,
     {"Text Not Found"},
     [](TableOwner& t) {
         t.editor->SetCurrent(0, 2);
         t.editor->FindText("a", true);
         t.editor->ReplaceText("nothing", "b", true, true);
     },
     [](TableOwner& t) {
         EXPECT_EQ(Column(t.File(), 2), (V{"a", "", "a"}));
     }},
    {"structure change",
     true,
     {},
     [](TableOwner& t) {
         std::vector<TStructRow> rows = InitialStructRows(t.File().Fields, 0);
         rows.push_back(TStructRow{"", "DEPTH", "N", "7", "2", ""});
         TNewStructure s;
         ASSERT_EQ(BuildNewStructure(rows, t.File().Fields, "assays", s), "");
         ASSERT_TRUE(t.editor->ApplyStructure(s));
     },
     [](TableOwner& t) { EXPECT_EQ(t.File().Fields.size(), 4u); }},
    {"column move",
     true,
     {},
     [](TableOwner& t) { t.editor->StringGrid->horizontalHeader()->moveSection(2, 4); },
     [](TableOwner& t) {
         EXPECT_EQ(Column(t.File(), 2), (V{"DH1", "DH2", "DH3"}));
     }},
    {"merge",
     true,
     {},
     [](TableOwner& t) {
         const std::string source = test::SaveTable(
             t.dir, "notes.zda", {TCXFieldDesc::Make("HOLEID", 'C', 6), TCXFieldDesc::Make("N", 'C', 8)},
             {{"DH2", "merged"}});
         test::ScriptedFileDialogs files({source});
         RunTool(*t.editor, "MergeData1", [](QWidget* w) {
             auto* dlg = qobject_cast<TZTMergeDialog*>(w);
             ASSERT_NE(dlg, nullptr);
             QTest::mouseClick(dlg->ui.BrowseButton, Qt::LeftButton);
             dlg->SourceKeyBox(0)->setCurrentText("HOLEID");
             dlg->TargetKeyBox(0)->setCurrentText("HOLE");
             dlg->SourceFieldBox(0)->setCurrentText("N");
             dlg->TargetFieldBox(0)->setCurrentText("NOTE");
             QTest::mouseClick(dlg->ui.MergeFilesButton, Qt::LeftButton);
         });
     },
     [](TableOwner& t) {
         EXPECT_EQ(Column(t.File(), 2), (V{"a", "merged", "a"}));
     }},
    {"conversion",
     true,
     {},
     [](TableOwner& t) {
         RunTool(*t.editor, "SimpleConversions1", [](QWidget* w) {
             auto* dlg = qobject_cast<TZTSimpleConvertDialog*>(w);
             ASSERT_NE(dlg, nullptr);
             dlg->ui.InputCBox->setCurrentText("AU");
             dlg->ui.OperatorCBox->setCurrentText("Change Sign");
             dlg->ui.ResultCBox->setCurrentText("AU");
             QTest::mouseClick(dlg->ui.OKButton, Qt::LeftButton);
         });
     },
     [](TableOwner& t) {
         EXPECT_EQ(Column(t.File(), 1), (V{"-1.5", "-2", "-3"}));
     }},
    {"numerical conversion",
     true,
     {},
     [](TableOwner& t) {
         RunTool(*t.editor, "NumericalConversions1", [](QWidget* w) {
             auto* dlg = qobject_cast<TZTNumConvForm*>(w);
             ASSERT_NE(dlg, nullptr);
             dlg->ui.InputFieldCB->setCurrentText("AU");
             dlg->ui.OperatorCB->setCurrentText("*");
             dlg->ui.OperandCB->setCurrentText("2");
             dlg->ui.ResultCB->setCurrentText("AU");
             QTest::mouseClick(dlg->ui.OKButton, Qt::LeftButton);
         });
     },
     [](TableOwner& t) { EXPECT_EQ(Column(t.File(), 1), (V{"3.00", "4.00", "6.00"})); }},
    {"a cancelled conversion",
     false,
     {},
     [](TableOwner& t) { RunTool(*t.editor, "SimpleConversions1", [](QWidget*) {}); },
     [](TableOwner& t) {
         EXPECT_EQ(Column(t.File(), 1), (V{"1.5", "2", "3"}));
     }},
    {"save as",
     false,
     {},
     [](TableOwner& t) { ASSERT_TRUE(t.editor->SaveFileAs(t.dir.File("copy.zda"))); },
     [](TableOwner& t) {
         EXPECT_EQ(Column(t.File(), 2), (V{"a", "", "a"}));
     }},
};

TEST_F(TableOwner, EveryChangeThroughTheEditorMarksTheOwningLayer) {
    for (const TOwner& owner : kOwners) {
        for (const TChange& change : kChanges) {
            SCOPED_TRACE(std::string(owner.Name) + ", " + change.Name);
            // A fresh layer for each change.
            delete editor.data();
            if (record) list.Remove(record);
            record = nullptr;
            entry = nullptr;
            ASSERT_NO_FATAL_FAILURE(Open(owner));
            sink.Clear();
            change.Run(*this);
            change.Check(*this);
            EXPECT_EQ(sink.Texts(), change.Messages);
            EXPECT_EQ(Modified(), change.Changes);
        }
    }
}

// Closing the layer, or the view, asks as for any other change; the default
// graphics layer, never asked about, has its save dialog opened.
TEST_F(TableOwner, ClosingTheLayerOrTheViewAsksToSaveIt) {
    for (const TOwner& owner : kOwners) {
        SCOPED_TRACE(owner.Name);
        delete editor.data();
        if (record) list.Remove(record);
        ASSERT_NO_FATAL_FAILURE(Open(owner));
        ASSERT_TRUE(editor->Model()->StoreFieldText(0, 1, "7"));
        sink.Clear();
        sink.answers = {MsgResult::Cancel};  // the view's close: kept open
        EXPECT_FALSE(list.QuerySave(defaultLayer));
        EXPECT_EQ(sink.Texts(), (V{Question()}));
        sink.Clear();
        sink.answers = {MsgResult::Cancel};  // the layer's close
        EXPECT_TRUE(list.Close(owner.Kind));
        EXPECT_EQ(sink.Texts(), (V{Question()}));
        EXPECT_TRUE(list.IsListed(record));
    }

    // The view's own graphics layer.
    delete editor.data();
    TCXTableEntry& table = *AttachedTables(*records.back())->front();
    table.SetFile(SmallTable().release());
    editor = new TZTCXEditChild(nullptr, &table);
    table.AttachEditor(editor);
    ASSERT_TRUE(editor->Model()->StoreFieldText(2, 2, "d"));
    EXPECT_TRUE(defaultLayer->Modified);
    sink.Clear();
    sink.answers = {MsgResult::No};  // the other layer, still listed
    test::ScriptedFileDialogs dialogs({std::nullopt});
    list.QuerySave(defaultLayer);
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// A table kept in its layer's file has no file of its own: compositing, cutoff
// files and aggregation propose their new tables beside the layer's file, named
// after the table, never a bare name that would land in the current folder.
TEST_F(TableOwner, TheIntervalToolsProposeTheirTablesBesideTheLayersFile) {
    for (const TOwner& owner : kOwners) {
        SCOPED_TRACE(owner.Name);
        delete editor.data();
        if (record) list.Remove(record);
        ASSERT_NO_FATAL_FAILURE(Open(owner));
        const std::string base = dir.Path() + "/" + entry->NameText();
        std::string proposed;
        RunTool(*editor, "CompositeDownHoleFile1", [&](QWidget* w) {
            ASSERT_NE(qobject_cast<TCompositeDlg*>(w), nullptr);
            proposed = qobject_cast<TCompositeDlg*>(w)->CompositeFileName;
        });
        EXPECT_EQ(proposed, base + "_Comp.zda");
        RunTool(*editor, "GenerateCutoffFile1", [&](QWidget* w) {
            ASSERT_NE(qobject_cast<TGenerateCutoffFileForm*>(w), nullptr);
            proposed = qobject_cast<TGenerateCutoffFileForm*>(w)->CutoffFileName;
        });
        EXPECT_EQ(proposed, base + "_Cutoff.zda");
        RunTool(*editor, "AggregateDownHoleFile1", [&](QWidget* w) {
            ASSERT_NE(qobject_cast<TDownHoleAggregForm*>(w), nullptr);
            proposed = qobject_cast<TDownHoleAggregForm*>(w)->AggregateFileName;
        });
        EXPECT_EQ(proposed, base + "_Aggreg.zda");
        EXPECT_FALSE(Modified());
    }
}

// What is typed into a cell reaches the table, and marks its layer, before
// anyone asks: when a menu opens elsewhere (the frame's menus close and save
// layers), when the frame window is asked to close, and when the layer list
// asks by itself (the view closed from code, with no event in between).
TEST_F(TableOwner, ACellBeingTypedCountsBeforeTheQuestions) {
    struct TFrame : QMainWindow {
        std::function<void()> OnClose;
        void closeEvent(QCloseEvent* e) override {
            if (OnClose) OnClose();
            QMainWindow::closeEvent(e);
        }
    };
    enum { ByMenu, ByFrameClose, ByTheListItself };
    for (int way : {ByMenu, ByFrameClose, ByTheListItself}) {
        const bool byMenu = way == ByMenu;
        SCOPED_TRACE(byMenu ? "a menu" : way == ByFrameClose ? "the frame's close" : "the list's own question");
        delete editor.data();
        if (record) list.Remove(record);
        ASSERT_NO_FATAL_FAILURE(Open(kOwners[0]));
        TFrame frame;
        auto* area = new QMdiArea;
        frame.setCentralWidget(area);
        QMdiSubWindow* sub = area->addSubWindow(editor);
        frame.resize(600, 400);
        frame.show();
        sub->show();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&frame] { return QApplication::activeWindow() == &frame; }, 1000));
        editor->SetCurrent(0, 2);
        editor->StringGrid->setFocus();
        QTest::keyClick(editor->StringGrid, 'q');
        QWidget* cell = editor->StringGrid->OpenEditor();
        ASSERT_NE(cell, nullptr);
        QTest::keyClicks(cell, "rs");
        cell->setFocus();
        ASSERT_FALSE(Modified());
        std::vector<std::string> asked;
        if (byMenu) {
            // The cell's own context menu leaves it open and the text in it.
            const QPoint inCell(2, 2);
            QContextMenuEvent own(QContextMenuEvent::Mouse, inCell, cell->mapToGlobal(inCell));
            QApplication::sendEvent(cell, &own);
            ASSERT_NE(QApplication::activePopupWidget(), nullptr);
            EXPECT_TRUE(editor->StringGrid->Editing());
            QApplication::activePopupWidget()->close();
            EXPECT_FALSE(Modified());
            QMenu menu(&frame);
            menu.addAction("Close Drill Hole Layer");
            QTimer::singleShot(0, &menu, [&] {
                asked.push_back(Modified() ? Question() : "nothing");
                menu.close();
            });
            menu.exec(frame.mapToGlobal(QPoint(5, 5)));
        } else if (way == ByFrameClose) {
            // As the frame asks the view before the editor, at exit.
            frame.OnClose = [&] { asked.push_back(Modified() ? Question() : "nothing"); };
            frame.close();
        } else {
            sink.Clear();
            sink.answers = {MsgResult::Cancel};
            EXPECT_FALSE(list.QuerySave(defaultLayer));
            asked = sink.Texts();
        }
        EXPECT_EQ(asked, (V{Question()}));
        EXPECT_EQ(Column(File(), 2), (V{"qrs", "", "a"}));
    }
}

}  // namespace
}  // namespace zt
