#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "blockmodel/ui/Importmeshfiledlg.h"
#include "platform/FileDialog.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/qt/DialogHelp.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TempDir.h"

using namespace zt;
using zt::test::TempDir;
using zt::test::WriteBytes;

namespace {

TEST(ImportMeshFileForm, TheDataFileExtensionSetsTheAirRule) {
    TImportMeshFileForm form;
    EXPECT_EQ(form.windowTitle(), "Import a UBC 3D Mesh File");
    EXPECT_EQ(HelpContextOf(&form), 1210);
    EXPECT_EQ(form.ui.OKButton->text(), "Import Mesh File");
    struct Case {
        const char* file;
        int test;
        const char* value;
    };
    const Case cases[] = {{"/d/ip.chg", 0, "-1"},    {"/d/c.CON", 0, "1E-8"},   {"/d/s.sus", 0, "-1"},
                          {"/d/rho.den", 1, "0"},    {"/d/m.ore", 0, "-1E+32"}, {"/d/model.txt", 1, "0"},
                          {"/d/noextension", 1, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        form.ui.NullLTEQComboBox->setCurrentIndex(c.test == 0 ? 1 : 0);
        test::ScriptedFileDialogs files({c.file});
        form.DataFileButtonClick();
        ASSERT_EQ(files.shown.size(), 1u);
        EXPECT_EQ(files.shown[0].kind, TFileDialog::Kind::Open);
        EXPECT_EQ(files.shown[0].Filter, kUBCDataFileFilter);
        EXPECT_EQ(form.DataFileName(), c.file);
        EXPECT_EQ(form.ui.DataFileEdit->text().toStdString(), ExtractFileName(c.file));
        EXPECT_EQ(form.ui.NullLTEQComboBox->currentIndex(), c.test);
        EXPECT_EQ(form.ui.NullValueEdit->text().toStdString(), c.value);
    }
}

TEST(ImportMeshFileForm, OKChecksTheNamesFilesAndNullValue) {
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File("mesh"), "1 1 1\n0 0 0\n1\n1\n1\n"));
    ASSERT_TRUE(WriteBytes(dir.File("ore.den"), "1\n"));
    TImportMeshFileForm form;
    form.show();
    auto ok = [&](std::vector<test::ScriptedFileDialogs::Answer> answers, const char* nullText) {
        test::ScriptedFileDialogs files({answers.begin(), answers.end()});
        if (!answers.empty()) form.MeshFileButtonClick();
        if (answers.size() > 1) form.DataFileButtonClick();
        if (answers.size() > 2) form.OutputFileButtonClick();
        if (nullText) form.ui.NullValueEdit->setText(nullText);
        sink.Clear();
        form.show();
        form.ui.OKButton->click();
        return sink.Texts();
    };
    using Texts = std::vector<std::string>;
    EXPECT_EQ(ok({}, nullptr), Texts{"Missing File Name"});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(ok({dir.File("mesh"), dir.File("ore.den")}, nullptr), Texts{"Missing File Name"});
    EXPECT_EQ(ok({dir.File("gone"), dir.File("ore.den"), dir.File("new.zbm")}, nullptr),
              Texts{"Invalid Input File"});
    EXPECT_EQ(ok({dir.File("mesh"), dir.File("ore.den"), dir.File("new.zbm")}, "air"),
              Texts{"Invalid Input File"});
    EXPECT_EQ(sink.messages.at(0).type, MsgType::Error);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(ok({}, "-0.5"), Texts{});
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.MeshFileName(), dir.File("mesh"));
    EXPECT_EQ(form.OutputFileName(), dir.File("new.zbm"));
    EXPECT_EQ(form.NullTest(), 1);  // from the .den data file
    EXPECT_EQ(form.NullValue(), -0.5f);
}

TEST(ImportMeshFileForm, OutputNameComesFromABlockModelSaveDialog) {
    TImportMeshFileForm form;
    test::ScriptedFileDialogs files({"/models/new.zbm"});
    QTest::mouseClick(form.ui.OutputFileEdit, Qt::LeftButton);
    ASSERT_EQ(files.shown.size(), 1u);
    EXPECT_EQ(files.shown[0].kind, TFileDialog::Kind::Save);
    EXPECT_EQ(files.shown[0].Filter, "Calderixon Block Model File (*.zbm)|*.zbm");
    EXPECT_EQ(files.shown[0].DefaultExt, "zbm");
    EXPECT_TRUE(files.shown[0].OverwritePrompt);
    EXPECT_EQ(form.ui.OutputFileEdit->text(), "new.zbm");
}

}  // namespace
