#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "blockmodel/BlockMem.h"
#include "blockmodel/SampleTable.h"
#include "blockmodel/ui/Generate3dblockmodeldlg.h"
#include "platform/FileDialog.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/qt/DialogHelp.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TempDir.h"

using namespace zt;
using zt::test::TempDir;

namespace {

QStringList Items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

TEST(Generate3DModelDlg, OpeningATablePreselectsTheCoordinateFields) {
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    TempDir dir;
    TCXFile t;
    t.SetFields({TCXFieldDesc::Make("AU", 'N', 10, 2), TCXFieldDesc::Make("EASTING", 'N', 12, 2),
                 TCXFieldDesc::Make("NorthY", 'N', 12, 2), TCXFieldDesc::Make("Rl", 'N', 10, 2),
                 TCXFieldDesc::Make("EAST2", 'N', 12, 2)});
    ASSERT_TRUE(t.CreateNamedFile(dir.File("samples.zda")));
    ASSERT_TRUE(t.Handle.Close());

    TGenerate3DModelDlg d;
    EXPECT_EQ(d.windowTitle(), "Generate a Zentara 3D Model File From Model Data");
    EXPECT_EQ(HelpContextOf(&d), 1215);
    EXPECT_EQ(d.ui.XFieldCB->count(), 0);
    test::ScriptedFileDialogs files({dir.File("samples.zda")});
    d.OpenFileButtonClick();
    ASSERT_EQ(files.shown.size(), 1u);
    EXPECT_EQ(files.shown[0].kind, TFileDialog::Kind::Open);
    EXPECT_EQ(files.shown[0].Filter, kSampleTableFilter);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(d.ui.CXInputFileEdit->text(), "samples.zda");
    EXPECT_EQ(d.OutputFileName(), dir.File("samples.zbm"));
    EXPECT_EQ(d.ui.OutputFileEdit->text(), "samples.zbm");
    const QStringList names = {"AU", "EASTING", "NorthY", "Rl", "EAST2"};
    for (QComboBox* box : {d.ui.XFieldCB, d.ui.YFieldCB, d.ui.ZFieldCB, d.ui.ValueFieldCB})
        EXPECT_EQ(Items(box), names);
    EXPECT_EQ(d.ui.XFieldCB->currentIndex(), 1);
    EXPECT_EQ(d.ui.YFieldCB->currentIndex(), 2);
    EXPECT_EQ(d.ui.ZFieldCB->currentIndex(), 3);
    EXPECT_EQ(d.ui.ValueFieldCB->currentIndex(), -1);

    // A file that is gone, and one that is no table: the lists are emptied.
    ASSERT_TRUE(test::WriteBytes(dir.File("junk.zda"), "not a table"));
    test::ScriptedFileDialogs more({dir.File("gone.zda"), dir.File("junk.zda")});
    d.OpenFileButtonClick();
    d.OpenFileButtonClick();
    EXPECT_EQ(sink.Texts(),
              (std::vector<std::string>{"Calderixon File Does Not Exist", "File Is Not A Calderixon File"}));
    EXPECT_EQ(d.ui.XFieldCB->count(), 0);
}

TEST(Generate3DModelDlg, TheOutputComesFromABlockModelSaveDialog) {
    TGenerate3DModelDlg d;
    test::ScriptedFileDialogs files({"/models/new.zbm"});
    QTest::mouseClick(d.ui.OutputFileEdit, Qt::LeftButton);
    ASSERT_EQ(files.shown.size(), 1u);
    EXPECT_EQ(files.shown[0].kind, TFileDialog::Kind::Save);
    EXPECT_EQ(files.shown[0].Filter, "Zentara 3D Model File (*.zbm)|*.zbm");
    EXPECT_EQ(files.shown[0].DefaultExt, "zbm");
    EXPECT_TRUE(files.shown[0].OverwritePrompt);
    EXPECT_EQ(d.OutputFileName(), "/models/new.zbm");
    EXPECT_EQ(d.ui.OutputFileEdit->text(), "new.zbm");
}

TEST(Generate3DModelDlg, OKClosesOnlyOnceTheModelIsWritten) {
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    TempDir dir;
    ASSERT_TRUE(test::WriteSampleTable(dir.File("ore.zda"), {{0, 0, 0, 1}, {10, 0, 0, 2}, {0, 5, 0, 3}}));
    TGenerate3DModelDlg d;
    d.show();
    // OK before a table is chosen.
    d.ui.OKButton->click();
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Calderixon File Does Not Exist"});
    EXPECT_TRUE(d.isVisible());

    test::ScriptedFileDialogs files({dir.File("ore.zda")});
    d.OpenFileButtonClick();
    // No value field chosen yet.
    sink.Clear();
    d.ui.OKButton->click();
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Unknown Value Input Field"});
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(FileExists(dir.File("ore.zbm")));

    sink.Clear();
    d.ui.ValueFieldCB->setCurrentIndex(3);
    d.ui.OKButton->click();
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    TCXBlockMem m(d.OutputFileName().c_str());
    ASSERT_TRUE(m.IsLoaded());
    int nx, ny, nz;
    m.GetDimensions(&nx, &ny, &nz);
    EXPECT_EQ(nx * 100 + ny * 10 + nz, 221);
}

}  // namespace
