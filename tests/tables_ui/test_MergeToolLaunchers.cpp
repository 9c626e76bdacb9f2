#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/ScriptedFileDialogs.h"
#include "tables/ToolTables.h"
#include "tables/ui/CXTableModel.h"
#include "tables/ui/TableTools.h"
#include "tables_ui/ToolLauncherTest.h"
#include "tables/ui/Ztmergedlg.h"
#include "tables/ui/Ztnumerconv.h"
#include "tables/ui/Ztsimpconvdialog.h"

namespace zt {
namespace {

using test::Rows;

// HOLE (designated, so protected as the layer manager marks it), FROM, AU, then the
// fields the tools fill: EAST, NORTH, LOGAU.
std::vector<TCXFieldDesc> AssayFields() {
    std::vector<TCXFieldDesc> f{TCXFieldDesc::Make("HOLE", 'C', 8, 0, {}, roleHole),
                                TCXFieldDesc::Make("FROM", 'N', 8, 2), TCXFieldDesc::Make("AU", 'N', 8, 2),
                                TCXFieldDesc::Make("EAST", 'N', 10, 1), TCXFieldDesc::Make("NORTH", 'N', 10, 1),
                                TCXFieldDesc::Make("LOGAU", 'N', 8, 3)};
    f[0].Protected = 1;
    return f;
}

// The editor on an assay table of three holes, the records of DH2 first.
class MergeToolLaunchers : public test::ToolLauncherTest {
protected:
    void SetUp() override {
        auto table = test::MakeTable(dir, "assays.tmp", AssayFields(),
                                     {{"DH2", "0", "1.5"}, {"DH2", "1", "10"}, {"DH1", "0", "0.5"}, {"DH3", "0", "100"}});
        OpenEditor(std::move(table), dir.File("assays.zda"));
    }
    // Chooses the item from the editor's menu; `withTool` gets the modal dialog it
    // opens, which is cancelled if it is still up afterwards.
    void Run(const std::string& item, std::function<void(QWidget*)> withTool) {
        ToolLauncherTest::Run(item, [&](QWidget* tool) {
            withTool(tool);
            if (QApplication::activeModalWidget() == tool) static_cast<QDialog*>(tool)->reject();
        });
    }
    // What the grid shows in a field's column.
    std::vector<std::string> Shown(int field) {
        std::vector<std::string> out;
        TCXTableModel* m = editor->Model();
        for (int r = 0; r < m->rowCount(); ++r)
            out.push_back(m->data(m->index(r, TCXTableModel::kFirstFieldColumn + field)).toString().toStdString());
        return out;
    }
};

TEST_F(MergeToolLaunchers, EachItemOpensItsToolOverTheTable) {
    Run("MergeData1", [&](QWidget* w) {
        auto* dlg = qobject_cast<TZTMergeDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), "Merge Data From a Calderixon File");
        EXPECT_EQ(dlg->TargetFile, entry->File);
        EXPECT_EQ(dlg->TargetKeyBox(0)->count(), 6);  // every field is a key
        EXPECT_EQ(dlg->TargetFieldBox(0)->count(), 5);  // the hole is not a target
    });
    Run("NumericalConversions1", [&](QWidget* w) {
        auto* dlg = qobject_cast<TZTNumConvForm*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), "Numerical Conversions");
        EXPECT_EQ(dlg->DataFile, entry->File);
    });
    Run("SimpleConversions1", [&](QWidget* w) {
        auto* dlg = qobject_cast<TZTSimpleConvertDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), "Simple Numerical Conversions");
        EXPECT_EQ(dlg->DataFile, entry->File);
    });
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(Shown(3), (std::vector<std::string>{"", "", "", ""}));  // Cancel changed nothing
}

// Collar coordinates merged by hole name land in their holes' records, and a log
// grade computed from the grade shows in the editor.
TEST_F(MergeToolLaunchers, CollarsMergedByHoleAndALogGradeShowInTheEditor) {
    const std::string collars = test::SaveTable(
        dir, "collars.zda",
        {TCXFieldDesc::Make("HOLEID", 'C', 8), TCXFieldDesc::Make("X", 'N', 10, 1), TCXFieldDesc::Make("Y", 'N', 10, 1)},
        {{"DH1", "6500.5", "7100.0"}, {"DH2", "6600.0", "7200.0"}, {"DH9", "1.0", "2.0"}});
    test::ScriptedFileDialogs files({collars});
    Run("MergeData1", [&](QWidget* w) {
        auto* dlg = qobject_cast<TZTMergeDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        QTest::mouseClick(dlg->ui.BrowseButton, Qt::LeftButton);
        dlg->SourceKeyBox(0)->setCurrentText("HOLEID");
        dlg->TargetKeyBox(0)->setCurrentText("HOLE");
        dlg->SourceFieldBox(0)->setCurrentText("X");
        dlg->TargetFieldBox(0)->setCurrentText("EAST");
        dlg->SourceFieldBox(1)->setCurrentText("Y");
        dlg->TargetFieldBox(1)->setCurrentText("NORTH");
        dlg->ui.MergeRGItem2->setChecked(true);  // All Matches: every sample of a hole
        QTest::mouseClick(dlg->ui.MergeFilesButton, Qt::LeftButton);
    });
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(Shown(3), (std::vector<std::string>{"6600.0", "6600.0", "6500.5", ""}));
    EXPECT_EQ(Shown(4), (std::vector<std::string>{"7200.0", "7200.0", "7100.0", ""}));

    Run("SimpleConversions1", [&](QWidget* w) {
        auto* dlg = qobject_cast<TZTSimpleConvertDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        dlg->ui.InputCBox->setCurrentText("AU");
        dlg->ui.OperatorCBox->setCurrentText("Log Base 10");
        dlg->ui.ResultCBox->setCurrentText("LOGAU");
        QTest::mouseClick(dlg->ui.OKButton, Qt::LeftButton);
    });
    EXPECT_TRUE(sink.messages.empty());
    // The general text of each logarithm, cut at the field's width of 8.
    EXPECT_EQ(Shown(5), (std::vector<std::string>{"0.176091", "1", "-0.30102", "2"}));
    EXPECT_FALSE(entry->File->GeometryChanged || entry->File->DisplayChanged);
}

}  // namespace
}  // namespace zt
