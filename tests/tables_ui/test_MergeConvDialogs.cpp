#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "platform/Cursor.h"
#include "platform/Messages.h"
#include "platform/Progress.h"
#include "platform/qt/ProgressWindow.h"
#include "support/ScriptedFileDialogs.h"
#include "tables/ToolTables.h"
#include "tables/ui/Ztmergedlg.h"
#include "tables/ui/Ztnumerconv.h"
#include "tables/ui/Ztsimpconvdialog.h"

using namespace zt;
using namespace zt::test;

namespace {

QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

// An assay table whose hole field is designated (protected) as the editor marks it.
std::vector<TCXFieldDesc> AssayFields() {
    std::vector<TCXFieldDesc> f{TCXFieldDesc::Make("HOLE", 'C', 8, 0, {}, roleHole), TCXFieldDesc::Make("AU", 'N', 8, 2),
                                TCXFieldDesc::Make("LOGAU", 'N', 8, 3), TCXFieldDesc::Make("EAST", 'N', 10, 1)};
    f[0].Protected = 1;
    return f;
}

class MergeConvDialogs : public ::testing::Test {
protected:
    TempDir dir;
    RecordingMessageSink sink;
    ScopedMessageSink scoped{&sink};
};

}  // namespace

TEST_F(MergeConvDialogs, MergeFormListsTheTargetsFields) {
    auto target = MakeTable(dir, "assay.tmp", AssayFields(), {{"DH1", "1.5"}});
    TZTMergeDialog dlg(nullptr, target.get(), "/data/assay.zda");
    EXPECT_EQ(dlg.windowTitle(), "Merge Data From a Calderixon File");
    EXPECT_EQ(dlg.size(), QSize(744, 466));
    EXPECT_EQ(dlg.ui.TargetFileEdit->text(), "assay.zda");
    EXPECT_FALSE(dlg.ui.TargetFileEdit->isEnabled());
    EXPECT_TRUE(dlg.ui.MergeFilesButton->isDefault());
    EXPECT_EQ(dlg.ui.BrowseButton->text(), "-----");
    for (int k = 0; k < kMergeKeys; ++k) {
        EXPECT_EQ(Items(dlg.TargetKeyBox(k)), (QStringList{"HOLE", "AU", "LOGAU", "EAST"})) << k;
        EXPECT_TRUE(dlg.TargetKeyBox(k)->isEditable());
        EXPECT_EQ(dlg.TargetKeyBox(k)->currentText(), "") << k;  // listed, not chosen
        EXPECT_EQ(dlg.SourceKeyBox(k)->count(), 0);
    }
    for (int q = 0; q < kMergePairs; ++q) {
        EXPECT_EQ(Items(dlg.TargetFieldBox(q)), (QStringList{"AU", "LOGAU", "EAST"})) << q;  // no designated field
        EXPECT_EQ(dlg.TargetFieldBox(q)->currentText(), "") << q;
    }
    const TMergeParams p = dlg.Params();
    EXPECT_EQ(p.MatchMode, mergeOneMatchOnly);
    EXPECT_TRUE(p.Overwrite);
    EXPECT_EQ(p.SourceFileName, "");
    EXPECT_FALSE(p.NumericMatch[0]);

    // Without a table, or one that is not open, the lists stay as they are.
    TCXFile closed;
    TZTMergeDialog none(nullptr, &closed, "");
    EXPECT_EQ(none.TargetKeyBox(0)->count(), 0);
}

TEST_F(MergeConvDialogs, MergeBrowseListsTheSourceAndANewChoiceEmptiesTheBoxes) {
    auto target = MakeTable(dir, "assay.tmp", AssayFields(), {{"DH1"}});
    const std::string collars = SaveTable(dir, "collars.zda",
                                          {TCXFieldDesc::Make("HOLEID", 'C', 8), TCXFieldDesc::Make("X", 'N', 10, 1)}, {});
    const std::string other = SaveTable(dir, "other.dat", {TCXFieldDesc::Make("NAME", 'C', 8)}, {{"a"}});
    ScriptedFileDialogs files({collars, other, std::nullopt});
    TZTMergeDialog dlg(nullptr, target.get(), "assay");
    dlg.show();
    QTest::mouseClick(dlg.ui.BrowseButton, Qt::LeftButton);
    ASSERT_EQ(files.shown.size(), 1u);
    EXPECT_EQ(files.shown[0].Filter, kMergeSourceFilter);
    EXPECT_EQ(files.shown[0].FilterIndex, 1);
    EXPECT_EQ(files.shown[0].DefaultExt, "dat");
    EXPECT_EQ(dlg.ui.MergeFileEdit->text(), "collars.zda");
    EXPECT_EQ(dlg.SourceFileName, collars);
    for (int k = 0; k < kMergeKeys; ++k) EXPECT_EQ(Items(dlg.SourceKeyBox(k)), (QStringList{"HOLEID", "X"}));
    for (int q = 0; q < kMergePairs; ++q) EXPECT_EQ(Items(dlg.SourceFieldBox(q)), (QStringList{"HOLEID", "X"}));
    dlg.SourceKeyBox(0)->setCurrentText("HOLEID");

    // A click in the file name browses as well; the new file's fields replace the old.
    QTest::mouseClick(dlg.ui.MergeFileEdit, Qt::LeftButton);
    EXPECT_EQ(dlg.ui.MergeFileEdit->text(), "other.dat");
    EXPECT_EQ(Items(dlg.SourceKeyBox(0)), QStringList{"NAME"});
    EXPECT_EQ(dlg.SourceKeyBox(0)->currentText(), "");

    QTest::mouseClick(dlg.ui.BrowseButton, Qt::LeftButton);  // cancelled
    EXPECT_EQ(dlg.SourceFileName, other);
    EXPECT_EQ(Items(dlg.SourceKeyBox(0)), QStringList{"NAME"});
}

TEST_F(MergeConvDialogs, MergeFilesStaysOpenOnAFailedCheckAndMergesWhenTheChoicesHold) {
    // Collar coordinates merged into an assay table by hole name.
    auto target = MakeTable(dir, "assay.tmp", AssayFields(), {{"DH2", "1"}, {"DH1", "2"}, {"DH2", "3"}});
    const std::string collars =
        SaveTable(dir, "collars.zda", {TCXFieldDesc::Make("HOLEID", 'C', 8), TCXFieldDesc::Make("X", 'N', 10, 1)},
                  {{"DH1", "6500.5"}, {"DH2", "6600.0"}});
    ScriptedFileDialogs files({collars});
    TZTMergeDialog dlg(nullptr, target.get(), "assay");
    dlg.show();
    QTest::mouseClick(dlg.ui.BrowseButton, Qt::LeftButton);
    dlg.TargetKeyBox(0)->setCurrentText("HOLE");
    dlg.SourceFieldBox(0)->setCurrentText("X");
    dlg.TargetFieldBox(0)->setCurrentText("EAST");
    QTest::mouseClick(dlg.ui.MergeFilesButton, Qt::LeftButton);  // no source key 1
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{kMsgNoKey1});
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.TargetFieldBox(0)->currentText(), "EAST");  // choices kept

    sink.Clear();
    dlg.SourceKeyBox(0)->setCurrentText("HOLEID");
    dlg.ui.MergeRGItem2->setChecked(true);  // All Matches
    QTest::mouseClick(dlg.ui.MergeFilesButton, Qt::LeftButton);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    const Rows rows = ReadRows(*target);
    EXPECT_EQ(rows[0][3], "6600.0");
    EXPECT_EQ(rows[1][3], "6500.5");
    EXPECT_EQ(rows[2][3], "6600.0");
}

// The merge's progress window stands centred over the dialog, wherever the
// frame and the dialog are on the screen (the dialog is a window of its own:
// its place already holds the frame's).
TEST_F(MergeConvDialogs, TheProgressWindowStandsCentredOverTheDialog) {
    auto target = MakeTable(dir, "assay.tmp", AssayFields(), {{"DH1", "1"}});
    const std::string collars =
        SaveTable(dir, "collars.zda", {TCXFieldDesc::Make("HOLEID", 'C', 8), TCXFieldDesc::Make("X", 'N', 10, 1)},
                  {{"DH1", "6500.5"}});
    ScriptedFileDialogs files({collars});
    QWidget frame;
    frame.setGeometry(300, 200, 900, 700);
    frame.show();
    TZTMergeDialog dlg(&frame, target.get(), "assay");
    dlg.move(420, 260);
    dlg.show();
    QTest::mouseClick(dlg.ui.BrowseButton, Qt::LeftButton);
    dlg.TargetKeyBox(0)->setCurrentText("HOLE");
    dlg.SourceKeyBox(0)->setCurrentText("HOLEID");
    dlg.SourceFieldBox(0)->setCurrentText("X");
    dlg.TargetFieldBox(0)->setCurrentText("EAST");
    // The merge ends by restoring the cursor, its progress window still there.
    QRect shown;
    CursorHooks hooks;
    hooks.pop = [&] {
        if (auto* w = dlg.findChild<QWidget*>("ProgressForm")) shown = w->geometry();
    };
    SetCursorHooks(hooks);
    SetProgressFactory([](ProgressOwner owner) -> std::unique_ptr<TProgressForm> {
        return std::make_unique<ProgressWindow>(static_cast<QWidget*>(owner));
    });
    QTest::mouseClick(dlg.ui.MergeFilesButton, Qt::LeftButton);
    SetProgressFactory({});
    SetCursorHooks({});
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    ASSERT_FALSE(shown.isEmpty());
    const QRect client(dlg.mapToGlobal(QPoint(0, 0)), dlg.size());
    EXPECT_NEAR(shown.center().x(), client.center().x(), 2);
    EXPECT_NEAR(shown.center().y(), client.center().y(), 2);
}

TEST_F(MergeConvDialogs, MergeParamsFollowTheBoxes) {
    auto target = MakeTable(dir, "assay.tmp", AssayFields(), {});
    TZTMergeDialog dlg(nullptr, target.get(), "assay");
    dlg.SourceFileName = "/x/y.zda";  // no name shown: no file chosen
    EXPECT_EQ(dlg.Params().SourceFileName, "");
    dlg.ui.MergeFileEdit->setText("y.zda");
    dlg.ui.Key3NumericCB->setChecked(true);
    dlg.ui.MergeRGItem1->setChecked(true);
    dlg.ui.OverwriteRGItem1->setChecked(true);
    dlg.TargetKeyBox(2)->setCurrentText(" typed ");
    dlg.SourceFieldBox(19)->setCurrentText("S19");
    const TMergeParams p = dlg.Params();
    EXPECT_EQ(p.SourceFileName, "/x/y.zda");
    EXPECT_TRUE(p.NumericMatch[2]);
    EXPECT_FALSE(p.NumericMatch[1]);
    EXPECT_EQ(p.MatchMode, mergeFirstMatchOnly);
    EXPECT_FALSE(p.Overwrite);
    EXPECT_EQ(p.TargetKeys[2], " typed ");
    EXPECT_EQ(p.SourceFields[19], "S19");
}

TEST_F(MergeConvDialogs, NumericalConversionsFormConvertsOrStaysOpen) {
    auto t = MakeTable(dir, "assay.tmp", AssayFields(), {{"DH1", "10", "", ""}, {"DH2", "", "", ""}});
    TZTNumConvForm dlg(nullptr, t.get());
    EXPECT_EQ(dlg.windowTitle(), "Numerical Conversions");
    EXPECT_EQ(Items(dlg.ui.InputFieldCB), (QStringList{"HOLE", "AU", "LOGAU", "EAST"}));
    EXPECT_EQ(Items(dlg.ui.OperandCB), (QStringList{"HOLE", "AU", "LOGAU", "EAST"}));
    EXPECT_EQ(Items(dlg.ui.ResultCB), (QStringList{"AU", "LOGAU", "EAST"}));
    EXPECT_EQ(Items(dlg.ui.OperatorCB), (QStringList{"+", "-", "*", "/"}));
    EXPECT_EQ(dlg.ui.OperatorCB->currentText(), "+");
    EXPECT_EQ(dlg.ui.InputFieldCB->currentText(), "");
    EXPECT_TRUE(dlg.Params().Overwrite);
    EXPECT_TRUE(dlg.ui.OKButton->isDefault());

    dlg.show();
    QTest::mouseClick(dlg.ui.OKButton, Qt::LeftButton);
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{kMsgUnknownInputField});
    EXPECT_TRUE(dlg.isVisible());

    sink.Clear();
    dlg.ui.InputFieldCB->setCurrentText("AU");
    dlg.ui.OperatorCB->setCurrentText("*");
    dlg.ui.OperandCB->setCurrentText("0.5");
    dlg.ui.ResultCB->setCurrentText("LOGAU");
    QTest::mouseClick(dlg.ui.OKButton, Qt::LeftButton);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(ReadRows(*t)[0][2], "5.000");

    TZTNumConvForm other(nullptr, t.get());
    other.ui.OverwriteRGItem1->setChecked(true);
    EXPECT_FALSE(other.Params().Overwrite);
    other.show();
    QTest::mouseClick(other.ui.Button2, Qt::LeftButton);
    EXPECT_EQ(other.result(), QDialog::Rejected);
}

TEST_F(MergeConvDialogs, SimpleConversionsFormConvertsOrStaysOpen) {
    // A log-grade field computed from the grade field.
    auto t = MakeTable(dir, "assay.tmp", AssayFields(), {{"DH1", "10"}, {"DH2", "0"}});
    TZTSimpleConvertDialog dlg(nullptr, t.get());
    EXPECT_EQ(dlg.windowTitle(), "Simple Numerical Conversions");
    EXPECT_EQ(Items(dlg.ui.InputCBox), (QStringList{"HOLE", "AU", "LOGAU", "EAST"}));
    EXPECT_EQ(Items(dlg.ui.ResultCBox), (QStringList{"AU", "LOGAU", "EAST"}));
    EXPECT_EQ(Items(dlg.ui.OperatorCBox),
              (QStringList{"Log Base E", "Log Base 10", "Reciprocal 1/x", "Change Sign", "Transfer"}));
    EXPECT_EQ(dlg.ui.OperatorCBox->currentText(), "Log Base E");
    EXPECT_FALSE(dlg.ui.OKButton->isDefault());

    dlg.show();
    dlg.ui.InputCBox->setCurrentText("AU");
    dlg.ui.ResultCBox->setCurrentText("NOPE");
    QTest::mouseClick(dlg.ui.OKButton, Qt::LeftButton);
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{kMsgUnknownResultField});
    EXPECT_TRUE(dlg.isVisible());

    sink.Clear();
    dlg.ui.ResultCBox->setCurrentText("LOGAU");
    QTest::mouseClick(dlg.ui.OKButton, Qt::LeftButton);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    const Rows rows = ReadRows(*t);
    EXPECT_EQ(rows[0][2], "2.302585");
    EXPECT_EQ(rows[1][2], "");  // ln 0 blanks
}
