#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>

#include "datafile/LayerKind.h"
#include "datafile/TableEntry.h"
#include "platform/Messages.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TempDir.h"
#include "tables/EditorTables.h"
#include "tables/ui/Compositedialog.h"
#include "tables/ui/Downholeaggregdlg.h"
#include "tables/ui/Generatecutoffdlg.h"
#include "tables/ui/CXTableModel.h"
#include "tables/ui/Filldowndlg.h"
#include "tables/ui/FindReplaceDialog.h"
#include "tables/ui/TableTools.h"
#include "tables/ui/Ztcxeditchildwin.h"

namespace zt {
namespace {

using test::Column;
using test::MakeTable;
using V = std::vector<std::string>;

class TableEditor : public ::testing::Test {
protected:
    void SetUp() override {
        auto table = MakeTable({TCXFieldDesc::Make("HOLE", 'C', 6, 0, {}, roleHole), TCXFieldDesc::Make("AU", 'N', 6, 2),
                                TCXFieldDesc::Make("NOTE", 'C', 8)},
                               {{"DH099", "1", "a"}, {"DH100", "2", ""}, {"DH101", "3", "a"}, {"DH102", "4", ""}});
        table->FileName = "/data/assays.zda";
        entry = std::make_unique<TCXTableEntry>(ttDownHole, lkDrillHoles, nullptr, 2, "Assays", "",
                                                table.release());
    }
    void TearDown() override {
        delete editor.data();
        entry.reset();
    }
    // As the frame opens it: the editor, then the entry names it.
    TZTCXEditChild* Open() {
        editor = new TZTCXEditChild(nullptr, entry.get());
        entry->AttachEditor(editor);
        editor->show();
        return editor;
    }
    TCXFile& File() { return *entry->File; }
    // Typing into the current cell: the first key opens the cell's editor, which
    // then has the keys.
    void Type(const char* text) {
        QTest::keyClick(editor->StringGrid, text[0]);
        QWidget* cell = editor->StringGrid->OpenEditor();
        ASSERT_NE(cell, nullptr);
        QTest::keyClicks(cell, text + 1);
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(editor->StringGrid, static_cast<Qt::Key>(key), modifiers);
    }

    RecordingMessageSink sink;
    ScopedMessageSink guard{&sink};
    std::unique_ptr<TCXTableEntry> entry;
    QPointer<TZTCXEditChild> editor;
};

TEST_F(TableEditor, ATableThatIsNotOpenIsRefused) {
    entry->SetFile(new TCXFile());
    editor = new TZTCXEditChild(nullptr, entry.get());
    EXPECT_FALSE(editor->FileOpen);
    EXPECT_EQ(sink.Texts(), (V{"Invalid Zentara CX File - Form Will Now Close"}));
    EXPECT_EQ(editor->StringGrid->model(), nullptr);
}

TEST_F(TableEditor, OpensOnTheEntryAndDesignatedFieldsBecomeReadOnly) {
    Open();
    EXPECT_TRUE(editor->FileOpen);
    EXPECT_EQ(entry->Editor, editor.data());
    EXPECT_EQ(entry->InEditor, 1);
    EXPECT_EQ(File().Fields[0].Protected, 1);
    EXPECT_EQ(File().Fields[1].Protected, 0);
    EXPECT_EQ(editor->TableFileName, "/data/assays.zda");
    EXPECT_EQ(editor->StringGrid->model()->rowCount(), 4);
    EXPECT_EQ(editor->AddIncrement, 1.0);
    delete editor.data();
    EXPECT_EQ(entry->Editor, nullptr);
    EXPECT_EQ(entry->InEditor, 0);
}

TEST_F(TableEditor, TypedTextReachesTheWorkingCopyWhenTheEditorCloses) {
    Open();
    editor->SetCurrent(1, 2);
    Type("xyz");
    EXPECT_EQ(Column(File(), 2)[1], "");  // still in the cell
    delete editor.data();
    EXPECT_EQ(Column(File(), 2), (V{"a", "xyz", "a", ""}));
    EXPECT_EQ(entry->InEditor, 0);
}

// Return stores the cell at once: a command that writes the grid back right after
// it finds the cell stored, and nothing is stored a second time later (Qt warns,
// and the test fails, when a late store reaches a cell editor already closed).
TEST_F(TableEditor, ReturnStoresTheCellOnceBeforeTheNextCommand) {
    Open();
    const struct {
        const char* name;
        std::function<void(TZTCXEditChild&)> next;
    } cases[] = {
        {"another cell", [](TZTCXEditChild& e) { e.SetCurrent(3, 2); }},
        {"find", [](TZTCXEditChild& e) { e.FindText("r", true); }},
        {"fill down",
         [](TZTCXEditChild& e) {
             TFillDownParams p;
             p.Overwrite = false;  // empty cells get nothing: only the write-back counts
             e.FillDown(p);
         }},
        {"close", [](TZTCXEditChild& e) { e.Close1Click(); }},  // last: the window goes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editor->SetCurrent(1, 2);
        Type("r");
        QTest::keyClick(editor->StringGrid->OpenEditor(), Qt::Key_Return);
        EXPECT_EQ(Column(File(), 2)[1], "r");
        c.next(*editor);
        QApplication::processEvents();
        EXPECT_EQ(Column(File(), 2), (V{"a", "r", "a", ""}));
        File().ReadRecord(1);
        File().SetFieldText("", 2);
        File().WriteRecord(1);
        editor->Model()->Reload();
        sink.Clear();
    }
}

TEST_F(TableEditor, TheOwnerClosesTheEditorBeforeTheTableGoes) {
    Open();
    editor->SetCurrent(0, 2);
    Type("typed");
    TCXFile* table = entry->File;
    entry->CloseEditor();  // what deleting the entry or its layer does first
    EXPECT_EQ(Column(*table, 2)[0], "typed");
    ASSERT_FALSE(editor.isNull());
    EXPECT_FALSE(editor->FileOpen);
    EXPECT_EQ(editor->TableEntry, nullptr);
    EXPECT_EQ(editor->TableFile, nullptr);
    EXPECT_EQ(editor->Model()->rowCount(), 0);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(entry->Editor, nullptr);
    // The table goes; the editor, closed, touches nothing while it is freed.
    entry.reset();
    QTest::keyClick(editor->StringGrid, Qt::Key_R, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete editor.data();
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(TableEditor, DeletingTheEntryClosesItsEditor) {
    Open();
    entry.reset();
    ASSERT_FALSE(editor.isNull());
    EXPECT_FALSE(editor->FileOpen);
    EXPECT_EQ(editor->TableFile, nullptr);
}

TEST_F(TableEditor, RecordCountNeverChangesFromTheKeyboard) {
    Open();
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int row;
        const char* message;
    } cases[] = {
        {Qt::Key_D, Qt::ControlModifier, 1, "Fixed Length File - Can't Delete Records"},
        {Qt::Key_Y, Qt::ControlModifier, 1, "Fixed Length File - Can't Delete Records"},
        {Qt::Key_I, Qt::ControlModifier, 1, "Fixed Length File - Can't Insert Records"},
        {Qt::Key_Return, Qt::NoModifier, 3, "Fixed Length File - Can't Add Record"},
        {Qt::Key_R, Qt::ControlModifier, 3, "Fixed Length File - Can't Add Records"},
        {Qt::Key_A, Qt::ControlModifier, 3, "Fixed Length File - Can't Add Records"},
    };
    for (const Case& c : cases) {
        sink.Clear();
        editor->SetCurrent(c.row, 1);
        Key(c.key, c.modifiers);
        EXPECT_EQ(sink.Texts(), (V{c.message})) << c.message;
        EXPECT_EQ(File().RecordCount(), 4);
    }
    sink.Clear();
    editor->SetCurrent(0, 1);
    Key(Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(editor->CurrentRecord, 1);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(TableEditor, CopyDownAndAddIncrementDownFillTheNextRow) {
    Open();
    editor->SetCurrent(0, 2);
    Key(Qt::Key_R);
    EXPECT_EQ(Column(File(), 2), (V{"a", "a", "a", ""}));
    EXPECT_EQ(editor->CurrentRecord, 1);

    File().Fields[0].Protected = 0;  // the hole number, editable for the increments
    editor->SetCurrent(0, 0);
    Key(Qt::Key_A);
    Key(Qt::Key_A);
    EXPECT_EQ(Column(File(), 0), (V{"DH099", "DH100", "DH101", "DH102"}));
    EXPECT_EQ(editor->CurrentRecord, 2);

    File().Fields[0].Protected = 1;
    sink.Clear();
    editor->SetCurrent(0, 0);
    Key(Qt::Key_R);
    Key(Qt::Key_A);
    EXPECT_EQ(sink.Texts(), (V{"Fixed Field Contents - Can't Replace This Field",
                               "Fixed Field Contents - Can't Add To This Field"}));
    EXPECT_EQ(editor->CurrentRecord, 0);

    // Ctrl+A on a number too wide for the field after the step: refused, not cut.
    sink.Clear();
    editor->SetCurrent(0, 1);
    ASSERT_TRUE(editor->Model()->StoreFieldText(0, 1, "999999"));
    Key(Qt::Key_A);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(Column(File(), 1)[1], "2");
}

TEST_F(TableEditor, RowMarks) {
    Open();
    TCXTableModel& m = *editor->Model();
    using M = Qt::KeyboardModifiers;
    editor->MarkColumnPress(1, M());
    EXPECT_EQ(m.MarkedRecords(), (std::vector<int>{1}));
    editor->MarkColumnPress(1, M());  // the only marked record: unmarked
    EXPECT_TRUE(m.MarkedRecords().empty());
    editor->MarkColumnPress(3, Qt::ControlModifier);
    editor->MarkColumnPress(0, Qt::ControlModifier);
    EXPECT_EQ(m.MarkedRecords(), (std::vector<int>{3, 0}));
    editor->MarkColumnPress(3, Qt::ControlModifier);
    EXPECT_EQ(m.MarkedRecords(), (std::vector<int>{0}));
    editor->MarkColumnPress(2, Qt::ShiftModifier);  // anchor 3 stays from the last Ctrl press
    EXPECT_EQ(m.MarkedRecords(), (std::vector<int>{3, 2}));
    editor->AnchorValid = false;
    editor->MarkColumnPress(1, Qt::ShiftModifier);
    EXPECT_EQ(m.MarkedRecords(), (std::vector<int>{1}));
    EXPECT_EQ(editor->MarkAnchor, 1);
    // A press in the mark column through the grid itself.
    const QRect cell = editor->StringGrid->visualRect(m.index(0, 1));
    QTest::mouseClick(editor->StringGrid->viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
    EXPECT_EQ(m.MarkedRecords(), (std::vector<int>{1, 0}));
    EXPECT_EQ(File().RecordCount(), 4);  // marks are only shown
}

TEST_F(TableEditor, GoToLine) {
    Open();
    struct Case {
        const char* text;
        bool ok;
        int record;
    } cases[] = {{"3", true, 2}, {"0", true, 0}, {"-7", true, 0}, {"99", true, 3}, {"two", false, 3}, {"", false, 3}};
    for (const Case& c : cases) {
        sink.Clear();
        EXPECT_EQ(editor->GoToLine(c.text), c.ok) << c.text;
        EXPECT_EQ(editor->CurrentRecord, c.record) << c.text;
        EXPECT_EQ(editor->StringGrid->currentIndex().row(), c.record) << c.text;
        EXPECT_EQ(sink.Texts(), c.ok ? V{} : V{"Invalid Line Number Entry"}) << c.text;
    }
}

TEST_F(TableEditor, FindAndReplaceInTheCurrentColumn) {
    Open();
    editor->SetCurrent(0, 2);
    editor->FindText("a", true);
    EXPECT_EQ(editor->CurrentRecord, 2);  // the next one, not the current
    editor->FindText("a", true);
    EXPECT_EQ(sink.Texts(), (V{"Text Not Found"}));
    EXPECT_EQ(editor->CurrentRecord, 2);

    sink.Clear();
    editor->SetCurrent(1, 2);
    editor->ReplaceText("a", "b", true, false);
    EXPECT_EQ(sink.Texts(), (V{"Text Does Not Match"}));
    editor->SetCurrent(0, 2);
    editor->ReplaceText("a", "b", true, true);
    EXPECT_EQ(sink.Texts(), (V{"Text Does Not Match", "2 Replaced"}));
    EXPECT_EQ(Column(File(), 2), (V{"b", "", "b", ""}));
    EXPECT_EQ(editor->CurrentRecord, 2);
    EXPECT_EQ(editor->Model()->data(editor->Model()->index(0, 4)).toString(), "b");

    sink.Clear();
    editor->SetCurrent(0, 0);
    editor->ReplaceText("DH099", "X", true, false);
    EXPECT_EQ(sink.Texts(), (V{"Designated Field - Can't Edit This Field"}));
    editor->FindText("DH101", true);
    EXPECT_EQ(editor->CurrentRecord, 2);

    // The dialogs are modeless and call back.
    editor->Replace1Click();
    ASSERT_NE(editor->ReplaceDialog(), nullptr);
    EXPECT_EQ(editor->ReplaceDialog()->windowTitle(), "Replace");
    EXPECT_FALSE(editor->ReplaceDialog()->isModal());
}

// What a user types goes to the focus widget of the active window.
void TypeAtFocus(const std::string& keys) {
    for (char c : keys) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, c);
    }
}

// Activation passes through the window system's queue.
bool BecomesActive(QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 1000);
}

TEST_F(TableEditor, FindAndReplaceTakeTheKeyboard) {
    Open();
    editor->activateWindow();
    ASSERT_TRUE(BecomesActive(editor));
    for (bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "Replace" : "Find");
        // Shown, and shown again after the user went back to the table.
        for (const char* typed : {"ZZZ", "a"}) {
            SCOPED_TRACE(typed);
            editor->SetCurrent(0, 2);  // NOTE of the first record, editable
            editor->StringGrid->setFocus();
            if (replace)
                editor->Replace1Click();
            else
                editor->Find1Click();
            TFindReplaceDialog* dialog = replace ? editor->ReplaceDialog() : editor->FindDialog();
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(BecomesActive(dialog));
            EXPECT_EQ(QApplication::focusWidget(), dialog->ui.FindEdit);
            TypeAtFocus(typed);  // over the text left from before, which is selected
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // Find Next
            EXPECT_EQ(dialog->ui.FindEdit->text(), typed);
            EXPECT_EQ(Column(File(), 2), (V{"a", "", "a", ""}));
            EXPECT_FALSE(editor->StringGrid->Editing());
            EXPECT_EQ(editor->CurrentRecord, typed[0] == 'a' ? 2 : 0);
            EXPECT_EQ(sink.Texts(), typed[0] == 'a' ? V{} : V{"Text Not Found"});
            sink.Clear();
            editor->activateWindow();
            ASSERT_TRUE(BecomesActive(editor));
        }
        (replace ? editor->ReplaceDialog() : editor->FindDialog())->close();
    }
}

TEST_F(TableEditor, FillAndAddDownThroughTheDialog) {
    Open();
    editor->SetCurrent(1, 1);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TFillDownDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Add Column Down");
        EXPECT_EQ(dialog->ui.Label1->text(), "Add Down From:");
        EXPECT_EQ(dialog->ui.FillDownEdit->text(), "2");
        EXPECT_EQ(dialog->ui.AddIncrEdit->text(), "1");
        dialog->ui.FillDownEdit->setText("10");
        dialog->ui.AddIncrEdit->setText("5");
        dialog->accept();
    });
    editor->AddDown1Click();
    EXPECT_EQ(Column(File(), 1), (V{"1", "10", "15", "20"}));
    EXPECT_EQ(editor->AddIncrement, 5);

    // Fill Down: the fill form of the same dialog, preset with the current cell only.
    editor->SetCurrent(2, 1);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TFillDownDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Fill Column Down");
        EXPECT_EQ(dialog->ui.Label1->text(), "Fill Down With:");
        EXPECT_EQ(dialog->ui.FillDownEdit->text(), "15");
        EXPECT_TRUE(dialog->ui.AddIncrEdit->isHidden());
        EXPECT_EQ(dialog->ui.AddIncrEdit->text(), "");
        dialog->ui.FillDownEdit->setText("7");
        dialog->accept();
    });
    editor->FillDown1Click();
    EXPECT_EQ(Column(File(), 1), (V{"1", "10", "7", "7"}));

    editor->SetCurrent(0, 2);
    TFillDownParams p;
    p.Value = "z";
    p.Overwrite = false;
    EXPECT_TRUE(editor->FillDown(p));
    EXPECT_EQ(Column(File(), 2), (V{"a", "z", "a", "z"}));
    EXPECT_EQ(editor->Model()->data(editor->Model()->index(3, 4)).toString(), "z");
}

TEST_F(TableEditor, SaveAsWritesACopyInTheChosenForm) {
    test::TempDir dir;
    Open();
    test::ScriptedFileDialogs dialogs({dir.File("copy.zda"), dir.File("copy.dat"), dir.File(".zda"),
                                       dir.File("copy.txt"), std::nullopt});
    editor->SaveAs1Click();
    EXPECT_EQ(editor->LastSaveAsName, dir.File("copy.zda"));
    editor->SaveAs1Click();
    EXPECT_EQ(dialogs.shown[1].FileName, "copy.zda");
    EXPECT_EQ(dialogs.shown[1].InitialDir, dir.Path() + "/");
    EXPECT_EQ(dialogs.shown[1].Filter, TZTCXEditChild::kSaveFilter);
    editor->SaveAs1Click();
    editor->SaveAs1Click();
    editor->SaveAs1Click();
    EXPECT_EQ(sink.Texts(), (V{"Invalid File Name", "Invalid File Extension - File Not Saved", "Can't Save File"}));
    EXPECT_EQ(File().FileName, "/data/assays.zda");  // the working copy keeps its name

    for (const char* name : {"copy.zda", "copy.dat"}) {
        TCXFile copy(dir.File(name));
        ASSERT_TRUE(copy.IsOpen) << name;
        EXPECT_EQ(Column(copy, 0), (V{"DH099", "DH100", "DH101", "DH102"})) << name;
        EXPECT_EQ(copy.Fields[0].Role, 0) << name;
        EXPECT_EQ(copy.Fields[0].Protected, 0) << name;
    }
    EXPECT_EQ(File().Fields[0].Role, roleHole);
}

TEST_F(TableEditor, DraggingAFieldHeaderReordersTheFields) {
    Open();
    editor->StringGrid->horizontalHeader()->moveSection(2, 4);  // field 1 to the place of field 3
    ASSERT_EQ(File().Fields.size(), 3u);
    EXPECT_EQ(File().Fields[0].NameText(), "AU");
    EXPECT_EQ(File().Fields[1].NameText(), "NOTE");
    EXPECT_EQ(File().Fields[2].NameText(), "HOLE");
    EXPECT_EQ(Column(File(), 2), (V{"DH099", "DH100", "DH101", "DH102"}));
    EXPECT_EQ(editor->Model()->headerData(2, Qt::Horizontal).toString(), "AU");
    EXPECT_EQ(editor->StringGrid->horizontalHeader()->visualIndex(2), 2);  // the header went back
}

TEST_F(TableEditor, HeaderClicksAndThePopup) {
    Open();
    editor->SetCurrent(2, 0);
    QHeaderView* header = editor->StringGrid->horizontalHeader();
    emit header->sectionClicked(4);  // a left click on the third field's header
    EXPECT_EQ(editor->CurrentField(), 2);
    EXPECT_EQ(editor->CurrentRecord, 2);
    // The popup's items in their submenus.
    for (const char* name : {"ModifyStructure1", "SaveAs1", "Find1", "Replace1", "FillDown1", "AddDown1",
                             "GoToLineNumber1", "Close1"}) {
        ASSERT_NE(editor->MenuItem(name), nullptr) << name;
        EXPECT_TRUE(editor->MenuItem(name)->isEnabled()) << name;
    }
    EXPECT_EQ(editor->MenuItem("GoToLineNumber1")->text(), "&Go To Line Number");
}

TEST_F(TableEditor, ToolItemsStayDisabledUntilTheirToolIsRegistered) {
    Open();
    // The built tools step aside for the test and come back after it.
    std::map<std::string, TTableToolLauncher> built;
    for (const std::string& item : TableToolItems()) {
        ASSERT_NE(editor->MenuItem(item), nullptr) << item;
        const TTableToolLauncher* tool = FindTableTool(item);
        EXPECT_EQ(editor->MenuItem(item)->isEnabled(), tool != nullptr) << item;
        if (tool) built[item] = *tool;
        RegisterTableTool(item, nullptr);
    }
    int runs = 0;
    RegisterTableTool("SimpleConversions1", [&](const TTableToolContext& c) {
        ++runs;
        EXPECT_EQ(c.Owner, editor.data());
        EXPECT_EQ(c.TableFileName, "/data/assays.zda");
        c.TableFile->ReadRecord(0);
        c.TableFile->SetFieldText("9", 1);
        c.TableFile->WriteRecord(0);
        c.TableFile->NoteFieldChanged(0);
        return true;
    });
    emit editor->PopupMenu()->aboutToShow();
    for (const std::string& item : TableToolItems())
        EXPECT_EQ(editor->MenuItem(item)->isEnabled(), item == "SimpleConversions1") << item;
    editor->Model()->data(editor->Model()->index(0, 3));  // cached before the tool runs
    editor->MenuItem("SimpleConversions1")->trigger();
    RegisterTableTool("SimpleConversions1", nullptr);
    for (auto& [item, tool] : built) RegisterTableTool(item, tool);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(editor->Model()->data(editor->Model()->index(0, 3)).toString(), "9");
    EXPECT_FALSE(File().GeometryChanged);
    EXPECT_FALSE(File().DisplayChanged);
}

TEST_F(TableEditor, TheIntervalToolsOpenOnTheTableWithItsFileName) {
    Open();
    struct Seen {
        std::string title;
        TCXFile* file = nullptr;
        std::string name;
    };
    const struct {
        const char* item;
        const char* title;
    } tools[] = {{"CompositeDownHoleFile1", "Composite Down Hole Assay File"},
                 {"GenerateCutoffFile1", "Generate Down Hole Cutoff File"},
                 {"AggregateDownHoleFile1", "Aggregate Down Hole File Intervals"}};
    for (const auto& tool : tools) {
        SCOPED_TRACE(tool.item);
        emit editor->PopupMenu()->aboutToShow();
        ASSERT_TRUE(editor->MenuItem(tool.item)->isEnabled());
        Seen seen;
        QTimer::singleShot(0, [&seen] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            seen.title = w->windowTitle().toStdString();
            if (auto* d = qobject_cast<TCompositeDlg*>(w)) seen.file = d->AssayFile, seen.name = d->AssayFileName;
            if (auto* d = qobject_cast<TGenerateCutoffFileForm*>(w))
                seen.file = d->AssayFile, seen.name = d->AssayFileName;
            if (auto* d = qobject_cast<TDownHoleAggregForm*>(w))
                seen.file = d->DownHoleFile, seen.name = d->DownHoleFileName;
            static_cast<QDialog*>(w)->reject();
        });
        editor->MenuItem(tool.item)->trigger();
        EXPECT_EQ(seen.title, tool.title);
        EXPECT_EQ(seen.file, &File());
        EXPECT_EQ(seen.name, "/data/assays.zda");
    }
    EXPECT_EQ(Column(File(), 0), (V{"DH099", "DH100", "DH101", "DH102"}));  // untouched
}

TEST_F(TableEditor, AStructureChangeAddsAFieldAndKeepsTheData) {
    Open();
    std::vector<TStructRow> rows = InitialStructRows(File().Fields, 0);
    rows.insert(rows.begin() + 1, TStructRow{"", "DEPTH", "N", "7", "2", "m"});
    TNewStructure s;
    ASSERT_EQ(BuildNewStructure(rows, File().Fields, "assays", s), "");
    EXPECT_TRUE(editor->ApplyStructure(s));
    ASSERT_EQ(File().Fields.size(), 4u);
    EXPECT_EQ(editor->Model()->columnCount(), 6);
    EXPECT_EQ(editor->Model()->headerData(3, Qt::Horizontal).toString(), "DEPTH");
    EXPECT_EQ(Column(File(), 0), (V{"DH099", "DH100", "DH101", "DH102"}));
    EXPECT_EQ(Column(File(), 2), (V{"1", "2", "3", "4"}));
    EXPECT_EQ(File().Fields[0].Role, roleHole);
    EXPECT_EQ(entry->File, &File());  // the same table object, now in the new layout
}

}  // namespace
}  // namespace zt
