#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "blockmodel/ui/Trimdialog.h"
#include "blockmodel_ui/TabChain.h"
#include "platform/Help.h"
#include "platform/qt/DialogHelp.h"
#include "support/TempDir.h"

using namespace zt;

TEST(TrimDlg, UnfilledFormShowsZeroTrims) {
    TTrimDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), "Trim Block Model");
    // Drawn 257 x 237; wider where the font needs more room for the group's title.
    EXPECT_GE(dlg.width(), 257);
    EXPECT_EQ(dlg.height(), 237);
    EXPECT_EQ(HelpContextOf(&dlg), 1225);
    EXPECT_EQ(dlg.ui.GroupBox1->title(), "Set Number of Blocks to Trim from Model");
    QLineEdit* edits[] = {dlg.ui.WestTrimEdit,  dlg.ui.EastTrimEdit,   dlg.ui.SouthTrimEdit,
                          dlg.ui.NorthTrimEdit, dlg.ui.BottomTrimEdit, dlg.ui.TopTrimEdit};
    QLabel* labels[] = {dlg.ui.Label1, dlg.ui.Label2, dlg.ui.Label3,
                        dlg.ui.Label4, dlg.ui.Label5, dlg.ui.Label6};
    const char* texts[] = {"West:", "East:", "South:", "North:", "Bottom:", "Top:"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(edits[i]->text(), "0") << i;
        EXPECT_EQ(edits[i]->width(), 30) << i;
        EXPECT_EQ(edits[i]->parentWidget(), dlg.ui.GroupBox1) << i;
        EXPECT_EQ(labels[i]->text(), texts[i]) << i;
    }
    std::vector<QWidget*> tabs(std::begin(edits), std::end(edits));
    tabs.push_back(dlg.ui.CancelButton);
    tabs.push_back(dlg.ui.OKButton);
    EXPECT_EQ(TabChain(dlg.ui.WestTrimEdit, 8), tabs);
    EXPECT_TRUE(dlg.ui.OKButton->isDefault());
}

TEST(TrimDlg, EachCountLandsInItsOwnEdit) {
    TTrimDlg dlg;
    dlg.SetParams({"1", "2", "3", "4", "5", "6"});
    EXPECT_EQ(dlg.ui.WestTrimEdit->text(), "1");
    EXPECT_EQ(dlg.ui.EastTrimEdit->text(), "2");
    EXPECT_EQ(dlg.ui.SouthTrimEdit->text(), "3");
    EXPECT_EQ(dlg.ui.NorthTrimEdit->text(), "4");
    EXPECT_EQ(dlg.ui.BottomTrimEdit->text(), "5");
    EXPECT_EQ(dlg.ui.TopTrimEdit->text(), "6");

    dlg.show();
    dlg.ui.TopTrimEdit->clear();
    QTest::keyClicks(dlg.ui.TopTrimEdit, "x7");
    QTest::keyClick(dlg.ui.TopTrimEdit, Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    TTrimParams p = dlg.Params();
    EXPECT_EQ(p.West, "1");
    EXPECT_EQ(p.East, "2");
    EXPECT_EQ(p.South, "3");
    EXPECT_EQ(p.North, "4");
    EXPECT_EQ(p.Bottom, "5");
    EXPECT_EQ(p.Top, "x7");  // the form validates nothing: the command reads the text
}

TEST(TrimDlg, F1OpensHelpAtTheDialogContext) {
    zt::test::TempDir dir;
    std::string help = dir.File("Zentara.hlp");
    ASSERT_TRUE(zt::test::WriteBytes(help, "help"));
    std::vector<int> contexts;
    SetHelpFile(help);
    SetHelpHandler([&](const std::string&, int context) {
        contexts.push_back(context);
        return true;
    });
    {
        TTrimDlg dlg;
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        dlg.ui.WestTrimEdit->setFocus();
        QTest::keyClick(dlg.ui.WestTrimEdit, Qt::Key_F1);
        EXPECT_TRUE(dlg.isVisible());
    }
    SetHelpHandler(nullptr);
    SetHelpFile("");
    EXPECT_EQ(contexts, std::vector<int>{1225});
}
