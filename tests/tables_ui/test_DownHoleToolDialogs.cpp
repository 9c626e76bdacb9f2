#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileDialog.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/TempFile.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TempDir.h"
#include "tables/IntervalTables.h"
#include "tables/ui/Compositedialog.h"
#include "tables/ui/Downholeaggregdlg.h"
#include "tables/ui/Generatecutoffdlg.h"

using namespace zt;
using zt::test::ReadRows;
using zt::test::Rows;
using zt::test::ScriptedFileDialogs;
using zt::test::TempDir;

namespace {

// An assay table as an editor holds it: Sample, HoleID, From_m, TO, AU, LITH.
std::unique_ptr<TCXFile> AssayTable(const Rows& rows) {
    auto t = std::make_unique<TCXFile>();
    t->SetFields({TCXFieldDesc::Make("Sample", 'C', 6), TCXFieldDesc::Make("HoleID", 'C', 8),
                  TCXFieldDesc::Make("From_m", 'N', 8, 2), TCXFieldDesc::Make("TO", 'N', 8, 2),
                  TCXFieldDesc::Make("AU", 'N', 8, 2), TCXFieldDesc::Make("LITH", 'C', 4)});
    EXPECT_TRUE(t->CreateWorkingFile(MakeTempFileName()));
    for (size_t i = 0; i < rows.size(); ++i) {
        t->ClearRecord();
        for (size_t k = 0; k < rows[i].size(); ++k) t->SetFieldText(rows[i][k], int(k));
        t->WriteRecord(int(i));
    }
    return t;
}

QStringList Items(const QComboBox* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names << list->itemText(i);
    return names;
}

const QStringList kNames = {"Sample", "HoleID", "From_m", "TO", "AU", "LITH"};
const Rows kAssays = {{"S1", "DH1", "0", "1.5", "4", "OX"}, {"S2", "DH1", "1.5", "4", "8", "OX"}};

TEST(CompositeDlg, OpensOnTheTableWithItsFieldsAndDefaults) {
    TempDir dir;
    auto table = AssayTable(kAssays);
    TCompositeDlg dlg(nullptr, table.get(), dir.File("assays.dat"));
    EXPECT_EQ(dlg.windowTitle(), "Composite Down Hole Assay File");
    EXPECT_EQ(dlg.ui.AssayFileNameEdit->text(), "assays.dat");
    EXPECT_EQ(dlg.CompositeFileName, dir.File("assays_Comp.zda"));
    EXPECT_EQ(dlg.ui.CompositeFileNameEdit->text(), "assays_Comp.zda");
    EXPECT_EQ(dlg.ui.CompositeIntervalEdit->text(), "2");
    EXPECT_EQ(dlg.ui.StaticText2->text(), "Non-numeric Values are assigned a Value of Zero");
    for (QComboBox* list : {dlg.ui.HoleFieldCB, dlg.ui.FromFieldCB, dlg.ui.ToFieldCB}) {
        EXPECT_EQ(Items(list), kNames);
        EXPECT_FALSE(list->isEditable());
    }
    EXPECT_EQ(dlg.ui.HoleFieldCB->currentText(), "HoleID");
    EXPECT_EQ(dlg.ui.FromFieldCB->currentText(), "From_m");
    EXPECT_EQ(dlg.ui.ToFieldCB->currentText(), "TO");
    EXPECT_TRUE(dlg.ui.AssayFileNameEdit->isReadOnly());
    EXPECT_TRUE(dlg.ui.CompositeFileNameEdit->isReadOnly());
    EXPECT_TRUE(dlg.ui.CompositeButton->isDefault());
    EXPECT_EQ(dlg.ui.CompositeButton->text(), "Generate Composite File");

    TCompositeDlg none(nullptr);
    EXPECT_EQ(none.ui.HoleFieldCB->count(), 0);
    EXPECT_EQ(none.ui.CompositeIntervalEdit->text(), "2");
    TCXFile closed;
    TCompositeDlg notOpen(nullptr, &closed, "x.zda");
    EXPECT_EQ(notOpen.ui.ToFieldCB->count(), 0);
}

// What a geologist does: a 2 m composite of an assay table, checked by hand.
TEST(CompositeDlg, GeneratesTheCompositesAndCloses) {
    TempDir dir;
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    auto table = AssayTable(kAssays);
    TCompositeDlg dlg(nullptr, table.get(), dir.File("assays.zda"));
    dlg.show();
    dlg.ui.CompositeButton->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(sink.messages.empty());
    // 0-2: (4 x 1.5 + 8 x 0.5) / 2 = 5; 2-4: 8; the sample text counts as 0.
    EXPECT_EQ(ReadRows(dir.File("assays_Comp.zda")),
              (Rows{{"0", "DH1", "0.00", "2.00", "5.00", "0"}, {"0", "DH1", "2.00", "4.00", "8.00", "0"}}));
}

TEST(CompositeDlg, ARefusedRunKeepsTheDialogOpen) {
    TempDir dir;
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    auto table = AssayTable(kAssays);
    TCompositeDlg dlg(nullptr, table.get(), dir.File("assays.zda"));
    dlg.show();
    for (const char* typed : {"nan", "-inf", "0", "abc"}) {
        sink.Clear();
        dlg.ui.CompositeIntervalEdit->setText(typed);
        dlg.ui.CompositeButton->click();
        EXPECT_TRUE(dlg.isVisible()) << typed;
        EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Invalid Composite Interval Value"}) << typed;
    }
    sink.Clear();
    dlg.ui.CompositeIntervalEdit->setText("2");
    dlg.ui.ToFieldCB->setCurrentIndex(-1);
    dlg.ui.CompositeButton->click();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"You Must Have a Down Hole To Field Name"});
    EXPECT_FALSE(FileExists(dir.File("assays_Comp.zda")));
    // The refusal holds for one close only: Cancel closes.
    dlg.ui.CancelButton->click();
    EXPECT_FALSE(dlg.isVisible());
}

TEST(CompositeDlg, BrowseStartsFromTheOutputAndTakesTheChosenPath) {
    TempDir dir;
    auto table = AssayTable(kAssays);
    TCompositeDlg dlg(nullptr, table.get(), dir.File("assays.zda"));
    ScriptedFileDialogs files({dir.File("out.dat"), "", dir.File("second.zda")});
    dlg.BrowseButtonClick();
    ASSERT_EQ(files.shown.size(), 1u);
    const TFileDialog& first = files.shown[0];
    EXPECT_EQ(first.kind, TFileDialog::Kind::Save);
    EXPECT_EQ(first.Filter, "Calderixon Data File (*.zda)|*.zda|Micromine Data Files (*.dat)|*.dat");
    EXPECT_EQ(first.FilterIndex, 1);
    EXPECT_EQ(first.DefaultExt, "zda");
    EXPECT_TRUE(first.OverwritePrompt);
    EXPECT_EQ(first.InitialDir, dir.Path());
    EXPECT_EQ(first.FileName, "");  // the default output does not exist yet
    EXPECT_EQ(dlg.CompositeFileName, dir.File("out.dat"));
    EXPECT_EQ(dlg.ui.CompositeFileNameEdit->text(), "out.dat");

    ASSERT_TRUE(test::WriteBytes(dir.File("out.dat"), "x"));
    dlg.BrowseButtonClick();  // cancelled: the name stays
    EXPECT_EQ(files.shown[1].FilterIndex, 2);
    EXPECT_EQ(files.shown[1].FileName, "out.dat");
    EXPECT_EQ(dlg.CompositeFileName, dir.File("out.dat"));

    dlg.SetCompositeFileName("/no/such/folder/c.zda");
    dlg.show();
    QTest::mouseClick(dlg.ui.CompositeFileNameEdit, Qt::LeftButton);  // a click on the name browses
    ASSERT_EQ(files.shown.size(), 3u);
    EXPECT_EQ(files.shown[2].InitialDir, "");
    EXPECT_EQ(dlg.CompositeFileName, dir.File("second.zda"));
}

TEST(GenerateCutoffFileForm, OpensWithTheDefaultsAndNoAssayChosen) {
    TempDir dir;
    auto table = AssayTable(kAssays);
    TGenerateCutoffFileForm dlg(nullptr, table.get(), dir.File("assays.zda"));
    EXPECT_EQ(dlg.windowTitle(), "Generate Down Hole Cutoff File");
    EXPECT_EQ(dlg.ui.AssayFileNameEdit->text(), "assays.zda");
    EXPECT_EQ(dlg.CutoffFileName, dir.File("assays_Cutoff.zda"));
    EXPECT_EQ(dlg.ui.CutoffFileNameEdit->text(), "assays_Cutoff.zda");
    EXPECT_EQ(dlg.ui.CutoffGradeEdit->text(), "1");
    EXPECT_EQ(dlg.ui.TopCutEdit->text(), "10.0");
    EXPECT_EQ(dlg.ui.MaxWasteEdit->text(), "4.05");
    EXPECT_EQ(Items(dlg.ui.AssayFieldCB), kNames);
    EXPECT_EQ(dlg.ui.AssayFieldCB->currentIndex(), -1);
    EXPECT_EQ(dlg.ui.HoleFieldCB->currentText(), "HoleID");
    EXPECT_EQ(dlg.ui.FromFieldCB->currentText(), "From_m");
    EXPECT_EQ(dlg.ui.ToFieldCB->currentText(), "TO");
    EXPECT_TRUE(dlg.ui.CutoffButton->isDefault());
    TGenerateCutoffFileForm none(nullptr);
    EXPECT_EQ(none.CutoffFileName, "");
    EXPECT_EQ(none.ui.AssayFieldCB->count(), 0);
}

TEST(GenerateCutoffFileForm, RefusesUntilTheAssayIsChosenThenWritesTheFile) {
    TempDir dir;
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    auto table = AssayTable(kAssays);
    TGenerateCutoffFileForm dlg(nullptr, table.get(), dir.File("assays.zda"));
    dlg.show();
    dlg.ui.CutoffButton->click();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"You Must Have a Down Hole Assay Field Name"});
    sink.Clear();
    dlg.ui.AssayFieldCB->setCurrentText("AU");
    dlg.ui.CutoffGradeEdit->setText("inf");
    dlg.ui.CutoffButton->click();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Invalid Cutoff Value"});
    sink.Clear();
    dlg.ui.CutoffGradeEdit->setText("5");
    dlg.ui.TopCutEdit->setText("6");
    dlg.ui.CutoffButton->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(ReadRows(dir.File("assays_Cutoff.zda")), (Rows{{"DH1", "1.50", "4.00", "8.00", "6.00"}}));
}

TEST(GenerateCutoffFileForm, BrowseUsesTheOutputFilter) {
    TempDir dir;
    auto table = AssayTable(kAssays);
    TGenerateCutoffFileForm dlg(nullptr, table.get(), dir.File("assays.zda"));
    ScriptedFileDialogs files({dir.File("cut.dat")});
    dlg.show();
    QTest::mouseClick(dlg.ui.CutoffFileNameEdit, Qt::LeftButton);
    ASSERT_EQ(files.shown.size(), 1u);
    EXPECT_EQ(files.shown[0].Filter, "Calderixon Data File (*.zda)|*.zda|Micromine Data Files (*.dat)|*.dat");
    EXPECT_EQ(files.shown[0].InitialDir, dir.Path());
    EXPECT_EQ(dlg.CutoffFileName, dir.File("cut.dat"));
    EXPECT_EQ(dlg.ui.CutoffFileNameEdit->text(), "cut.dat");
}

TEST(DownHoleAggregForm, OpensOnTheTableAndAggregates) {
    TempDir dir;
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    auto table = AssayTable(kAssays);
    TDownHoleAggregForm dlg(nullptr, dir.File("assays.zda"), table.get());
    EXPECT_EQ(dlg.windowTitle(), "Aggregate Down Hole File Intervals");
    EXPECT_EQ(dlg.ui.DownHoleFileNameEdit->text(), "assays.zda");
    EXPECT_EQ(dlg.AggregateFileName, dir.File("assays_Aggreg.zda"));
    EXPECT_EQ(dlg.ui.AggregateFileNameEdit->text(), "assays_Aggreg.zda");
    EXPECT_EQ(Items(dlg.ui.AggregFieldCB), kNames);
    EXPECT_EQ(dlg.ui.AggregFieldCB->currentIndex(), -1);
    EXPECT_EQ(dlg.ui.HoleFieldCB->currentText(), "HoleID");
    EXPECT_TRUE(dlg.ui.AggregateButton->isDefault());
    EXPECT_EQ(dlg.ui.AggregateButton->text(), "Aggregate File");

    dlg.show();
    dlg.ui.AggregateButton->click();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"You Must Have a Down Hole Field Name to Aggregate"});
    sink.Clear();
    dlg.ui.AggregFieldCB->setCurrentText("LITH");
    dlg.ui.AggregateButton->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(ReadRows(dir.File("assays_Aggreg.zda")), (Rows{{"DH1", "0.00", "4.00", "OX"}}));

    TDownHoleAggregForm none(nullptr, "", nullptr);
    EXPECT_EQ(none.ui.HoleFieldCB->count(), 0);
    ScriptedFileDialogs files({dir.File("agg.dat")});
    none.BrowseButtonClick();
    ASSERT_EQ(files.shown.size(), 1u);
    EXPECT_EQ(files.shown[0].FilterIndex, 1);
    EXPECT_EQ(none.AggregateFileName, dir.File("agg.dat"));
}

}  // namespace
