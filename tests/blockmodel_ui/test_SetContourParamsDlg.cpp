#include <gtest/gtest.h>

#include <QTest>

#include "blockmodel/ui/Contourparametersdialog.h"
#include "blockmodel_ui/TabChain.h"
#include "platform/qt/DialogHelp.h"
#include "support/qt/ScriptedColourDialog.h"

using namespace zt;

using test::ScriptedColourDialog;

TEST(SetContourParamsDlg, UnfilledFormShowsItsOwnDefaults) {
    TSetContourParamsDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), "Set Contour Parameters");
    // At least as wide as drawn: wider where the title needs it.
    EXPECT_GE(dlg.width(), 223);
    EXPECT_EQ(dlg.height(), 152);
    EXPECT_EQ(HelpContextOf(&dlg), 1240);
    EXPECT_EQ(dlg.ui.Label1->text(), "Contour Value:");
    EXPECT_EQ(dlg.ui.Label2->text(), "Contour Colour:");
    TContourParams p = dlg.Params();
    EXPECT_EQ(p.ValueText, "10.0");
    EXPECT_EQ(p.Colour, 0x0000FFFFu);  // yellow
    EXPECT_EQ(dlg.ui.ContourColourPanel->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_TRUE(dlg.ui.OkButton->isDefault());
    EXPECT_FALSE(dlg.ui.CancelButton->isDefault());
    EXPECT_LT(dlg.ui.CancelButton->x(), dlg.ui.OkButton->x());
    // Tab order.
    EXPECT_EQ(TabChain(dlg.ui.ContourValueEdit, 4),
              (std::vector<QWidget*>{dlg.ui.ContourValueEdit, dlg.ui.ContourColourPanel, dlg.ui.CancelButton,
                                     dlg.ui.OkButton}));
}

TEST(SetContourParamsDlg, CallerValuesGoInAndComeBack) {
    TSetContourParamsDlg dlg;
    dlg.SetParams({"2.5000", 0x00123456});
    EXPECT_EQ(dlg.ui.ContourValueEdit->text(), "2.5000");
    EXPECT_EQ(dlg.ui.ContourColourPanel->palette().color(QPalette::Window), QColor(0x56, 0x34, 0x12));
    dlg.ui.ContourValueEdit->clear();
    QTest::keyClicks(dlg.ui.ContourValueEdit, "7.25");
    TContourParams p = dlg.Params();
    EXPECT_EQ(p.ValueText, "7.25");
    EXPECT_EQ(p.Colour, 0x00123456u);
}

TEST(SetContourParamsDlg, PanelClickRunsTheColourDialogAndKeepsTheFormOpen) {
    TSetContourParamsDlg dlg;
    dlg.SetParams({"1.0", 0x00000080});
    dlg.show();
    ScriptedColourDialog colour;

    // Cancelled: the panel keeps its colour.
    colour.confirm = false;
    QTest::mouseClick(dlg.ui.ContourColourPanel, Qt::LeftButton);
    ASSERT_EQ(colour.shown.size(), 1u);
    EXPECT_EQ(colour.shown[0].Color, 0x00000080u);  // preset with the panel's colour
    EXPECT_TRUE(colour.shown[0].FullOpen);
    EXPECT_EQ(dlg.PanelColour(), 0x00000080u);
    EXPECT_TRUE(dlg.isVisible());

    // Confirmed: only the panel changes; the form stays open.
    colour.confirm = true;
    colour.answer = 0x00FF8000;
    QTest::mouseClick(dlg.ui.ContourColourPanel, Qt::LeftButton);
    EXPECT_EQ(colour.shown.size(), 2u);
    EXPECT_EQ(dlg.PanelColour(), 0x00FF8000u);
    EXPECT_EQ(dlg.ui.ContourColourPanel->palette().color(QPalette::Window), QColor(0x00, 0x80, 0xFF));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.Params().ValueText, "1.0");

    // Keyboard: the panel is in the tab order and Space clicks it.
    dlg.ui.ContourColourPanel->setFocus();
    colour.answer = 0x00010203;
    QTest::keyClick(dlg.ui.ContourColourPanel, Qt::Key_Space);
    EXPECT_EQ(colour.shown.size(), 3u);
    EXPECT_EQ(dlg.PanelColour(), 0x00010203u);
}

TEST(SetContourParamsDlg, ButtonsAndEnterCloseWithTheirAnswer) {
    {
        TSetContourParamsDlg dlg;
        dlg.show();
        QTest::mouseClick(dlg.ui.OkButton, Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_FALSE(dlg.isVisible());
    }
    {
        TSetContourParamsDlg dlg;
        dlg.show();
        QTest::mouseClick(dlg.ui.CancelButton, Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
    }
    {
        TSetContourParamsDlg dlg;
        dlg.show();
        QTest::keyClick(dlg.ui.ContourValueEdit, Qt::Key_Return);  // OK is the default button
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
}
