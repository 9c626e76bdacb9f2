#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "blockmodel/ui/Ubcexportdlg.h"
#include "platform/FileDialog.h"
#include "platform/Messages.h"
#include "platform/qt/DialogHelp.h"
#include "support/ScriptedFileDialogs.h"

using namespace zt;

namespace {

TEST(UBCExportForm, StartsWithTheDefaultMeshNameAndNoDataName) {
    TUBCExportForm form;
    EXPECT_EQ(form.windowTitle(), "Export Model To UBC Format");
    EXPECT_EQ(HelpContextOf(&form), 1260);
    EXPECT_EQ(form.MeshFileName(), "fdmesh");
    EXPECT_EQ(form.DataFileName(), "");
    EXPECT_EQ(form.ui.UBCMeshFileNameEdit->text(), "fdmesh");
    EXPECT_TRUE(form.ui.UBCMeshFileNameEdit->isReadOnly());
    EXPECT_TRUE(form.ui.UBCDataFileNameEdit->isReadOnly());
    EXPECT_TRUE(form.ui.ExportButton->isDefault());
}

TEST(UBCExportForm, BrowsingStoresThePathAndShowsItsFilePart) {
    TUBCExportForm form;
    form.SetMeshFileName("/data/models/fdmesh");
    form.SetDataFileName("/data/models/ore");
    EXPECT_EQ(form.ui.UBCDataFileNameEdit->text(), "ore");

    test::ScriptedFileDialogs files({"/out/mesh.msh", "", "/out/grade.den"});
    form.UBCMeshBrowseButtonClick();
    form.UBCDataBrowseButtonClick();  // cancelled: the name stays
    EXPECT_EQ(form.DataFileName(), "/data/models/ore");
    // A click on the read-only edit browses as the button does.
    form.show();
    QTest::mouseClick(form.ui.UBCDataFileNameEdit, Qt::LeftButton);
    ASSERT_EQ(files.shown.size(), 3u);
    EXPECT_EQ(files.shown[0].kind, TFileDialog::Kind::Save);
    EXPECT_EQ(files.shown[0].Filter, "UBC Model Mesh File (*.*)|*.*|UBC Model Data File (*.*)|*.*");
    EXPECT_TRUE(files.shown[0].OverwritePrompt);
    EXPECT_EQ(files.shown[0].FileName, "/data/models/fdmesh");
    EXPECT_EQ(files.shown[0].InitialDir, "/data/models");
    EXPECT_EQ(files.shown[1].FileName, "/data/models/ore");
    EXPECT_EQ(form.MeshFileName(), "/out/mesh.msh");
    EXPECT_EQ(form.ui.UBCMeshFileNameEdit->text(), "mesh.msh");
    EXPECT_EQ(form.DataFileName(), "/out/grade.den");
    EXPECT_EQ(form.ui.UBCDataFileNameEdit->text(), "grade.den");
}

TEST(UBCExportForm, ExportNeedsBothNamesAndStaysOpenWithoutThem) {
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    TUBCExportForm form;
    form.show();
    form.ui.ExportButton->click();  // no data file name yet
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    ASSERT_EQ(sink.Texts(), std::vector<std::string>{"You Must Enter Two File Names"});
    EXPECT_EQ(sink.messages[0].type, MsgType::Error);
    EXPECT_EQ(sink.messages[0].buttons, MsgButtons::OK);

    // The refusal holds for that close only: Cancel still closes.
    form.ui.CancelButton->click();
    EXPECT_FALSE(form.isVisible());

    sink.Clear();
    form.show();
    form.SetDataFileName("/out/ore");
    form.ui.ExportButton->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(sink.messages.empty());
}

}  // namespace
