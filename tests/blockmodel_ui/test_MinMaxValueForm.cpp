#include <gtest/gtest.h>

#include <QTest>

#include "blockmodel/ui/Setclipvaluesdlg.h"
#include "blockmodel_ui/TabChain.h"
#include "platform/qt/DialogHelp.h"

using namespace zt;

TEST(MinMaxValueForm, UnfilledFormIsEmpty) {
    TMinMaxValueForm dlg;
    EXPECT_EQ(dlg.windowTitle(), "Enter Minimum and Maximum Clip Values");
    // At least as wide as drawn: wider for data values of every float's length.
    EXPECT_GE(dlg.width(), 465);
    EXPECT_EQ(dlg.height(), 146);
    EXPECT_EQ(HelpContextOf(&dlg), 1240);
    EXPECT_EQ(dlg.ui.CentreX->text(), "Minimum Clip Value:");
    EXPECT_EQ(dlg.ui.CentreY->text(), "Maximum Clip Value:");
    EXPECT_EQ(dlg.ui.Label1->text(), "Minimum Value:");
    EXPECT_EQ(dlg.ui.Label2->text(), "Maximum Value:");
    EXPECT_EQ(dlg.ui.ResetButton->text(), "Reset");
    EXPECT_EQ(dlg.ui.Cancel->text(), "Cancel");
    EXPECT_EQ(dlg.ui.Ok->text(), "Ok");
    EXPECT_TRUE(dlg.ui.Ok->isDefault());
    TClipValueParams p = dlg.Params();
    EXPECT_EQ(p.MinimumText, "");
    EXPECT_EQ(p.MaximumText, "");
    EXPECT_EQ(p.DataMinimumText, "");
    EXPECT_EQ(p.DataMaximumText, "");
    // Buttons left to right, and the tab order.
    EXPECT_LT(dlg.ui.ResetButton->x(), dlg.ui.Cancel->x());
    EXPECT_LT(dlg.ui.Cancel->x(), dlg.ui.Ok->x());
    EXPECT_EQ(TabChain(dlg.ui.MinimumValueEdit, 5),
              (std::vector<QWidget*>{dlg.ui.MinimumValueEdit, dlg.ui.MaximumValueEdit, dlg.ui.ResetButton,
                                     dlg.ui.Cancel, dlg.ui.Ok}));
}

TEST(MinMaxValueForm, ResetPutsBackTheDataRangeAndStaysOpen) {
    TMinMaxValueForm dlg;
    dlg.SetParams({"1.5000", "9.0000", "0.25", "12.5"});
    dlg.show();
    dlg.ui.MinimumValueEdit->clear();
    QTest::keyClicks(dlg.ui.MinimumValueEdit, "abc");
    dlg.ui.MaximumValueEdit->clear();
    QTest::keyClicks(dlg.ui.MaximumValueEdit, "99");
    QTest::mouseClick(dlg.ui.ResetButton, Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    TClipValueParams p = dlg.Params();
    EXPECT_EQ(p.MinimumText, "0.25");
    EXPECT_EQ(p.MaximumText, "12.5");
    EXPECT_EQ(p.DataMinimumText, "0.25");
    EXPECT_EQ(p.DataMaximumText, "12.5");

    // Reset, then Cancel: the form answers Cancel, so the caller changes nothing.
    QTest::mouseClick(dlg.ui.Cancel, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

TEST(MinMaxValueForm, OkEnterAndEscape) {
    {
        TMinMaxValueForm dlg;
        dlg.show();
        QTest::mouseClick(dlg.ui.Ok, Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    {
        TMinMaxValueForm dlg;
        dlg.show();
        QTest::keyClick(dlg.ui.MinimumValueEdit, Qt::Key_Return);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    {
        TMinMaxValueForm dlg;
        dlg.show();
        QTest::keyClick(dlg.ui.MaximumValueEdit, Qt::Key_Escape);
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_FALSE(dlg.isVisible());
    }
}
