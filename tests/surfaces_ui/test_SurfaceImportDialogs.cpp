// The GOCAD and triangle data import dialogs: their forms, names proposed
// from the chosen files, and the checks of OK that keep them open.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TempDir.h"
#include "surfaces/CXExTriangulation.h"
#include "surfaces/CXTriangulation.h"
#include "surfaces/ui/Importcxtriangfilesdlg.h"
#include "surfaces/ui/Importgocaddlg.h"

namespace zt {
namespace {

using test::ScriptedFileDialogs;
using test::TempDir;

TEST(ImportGoCadForm, FormNamesAndRefusals) {
    RecordingMessageSink sink;
    ScopedMessageSink scope(&sink);
    TempDir dir;
    ScriptedFileDialogs dialogs;
    TImportGoCadForm form(nullptr, false);
    EXPECT_EQ(form.windowTitle(), "Import GoCad Triangulation");
    EXPECT_EQ(form.ui.OKButton->text(), "Import GoCad File");
    EXPECT_EQ(form.Colour(), 0x00FFFFu);

    form.OKButtonClick();
    EXPECT_FALSE(form.MayClose());
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Select a Valid GoCad TSurf File"});
    form.FormCloseQuery();

    const std::string ts = dir.File("pit.ts");
    ASSERT_TRUE(test::WriteBytes(ts, "GOCAD TSurf 1\n"));
    dialogs.answers = {ts, std::nullopt};
    form.GoCadFileButtonClick();
    EXPECT_EQ(dialogs.shown[0].Filter, "GoCad TSurf File (*.ts)|*.ts");
    EXPECT_EQ(form.InputFileName, ts);
    EXPECT_EQ(form.ui.GoCadFileEdit->text(), "pit.ts");
    EXPECT_EQ(form.OutputFileName, dir.File("pit.ztr"));
    EXPECT_EQ(form.ui.OutputFileEdit->text(), "pit.ztr");
    form.OutputFileButtonClick();  // cancelled: the name stays
    EXPECT_EQ(dialogs.shown[1].Filter, "Zentara Triangulation File (*.ztr)|*.ztr");
    EXPECT_EQ(dialogs.shown[1].DefaultExt, "ztr");
    EXPECT_EQ(form.OutputFileName, dir.File("pit.ztr"));
    sink.Clear();
    form.OKButtonClick();
    EXPECT_TRUE(form.MayClose());
    EXPECT_TRUE(sink.messages.empty());

    // A click on the name is a click on Browse.
    dialogs.answers = {std::nullopt};
    QTest::mouseClick(form.ui.GoCadFileEdit, Qt::LeftButton);
    EXPECT_EQ(dialogs.shown.size(), 3u);

    // The extended import names its output ".ztx".
    TImportGoCadForm extended(nullptr, true);
    extended.SetInputFile(ts);
    EXPECT_EQ(extended.OutputFileName, dir.File("pit.ztx"));
}

TEST(ImportCXTriangFilesForm, FormAndTheOutputName) {
    RecordingMessageSink sink;
    ScopedMessageSink scope(&sink);
    TempDir dir;
    TCXTriangulation plain;
    TImportCXTriangFilesForm form(nullptr, &plain);
    EXPECT_EQ(form.windowTitle(), "Import Calderixon Triangulation Files");
    EXPECT_EQ(form.ImportMode, 0);
    EXPECT_EQ(form.ui.OKButton->text(), "Import Files");
    EXPECT_FALSE(form.ui.OKButton->isDefault());
    EXPECT_FALSE(form.ui.ZeroBasedCheckBox->isChecked());
    EXPECT_EQ(form.Colour(), 0x0080FFu);
    form.SetPointsFile(dir.File("missing.zda"));
    EXPECT_EQ(form.OutputFileName, dir.File("missing.ztr"));
    EXPECT_EQ(form.ui.CXPointsEastingCB->count(), 0);

    // OK with files that are not there: told, and the dialog stays open.
    form.OKButtonClick();
    EXPECT_FALSE(form.MayClose());
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Invalid Calderixon Input File"});
    EXPECT_EQ(plain.GetNumPoints(), 0);

    TCXExTriangulation ex;
    TImportCXTriangFilesForm extended(nullptr, &ex);
    EXPECT_EQ(extended.ImportMode, 1);
    extended.SetPointsFile(dir.File("pts.dat"));
    EXPECT_EQ(extended.OutputFileName, dir.File("pts.ztx"));
    ScriptedFileDialogs dialogs;
    dialogs.answers = {std::nullopt};
    extended.ZTTriangBrowseButtonClick();
    EXPECT_EQ(dialogs.shown[0].Filter, "Zentara Extended Triangulation File (*.ztx)|*.ztx");
    EXPECT_EQ(dialogs.shown[0].DefaultExt, "ztx");
}

}  // namespace
}  // namespace zt
