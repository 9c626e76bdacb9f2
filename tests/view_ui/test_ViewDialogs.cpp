#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "platform/qt/DialogHelp.h"
#include "view/ui/AboutBox.h"
#include "view/ui/CentrePointForm.h"
#include "view/ui/Setslicewidth.h"
#include "view/ui/ViewDirForm.h"

namespace zt {
namespace {

// Runs a modal dialog and presses a button once it is up; returns exec()'s result.
int ExecAndClick(QDialog& dialog, QAbstractButton* button) {
    QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
    return dialog.exec();
}

TEST(CentrePointForm, CaptionsAndRoundTripOfTheTexts) {
    TCentrePointForm form;
    EXPECT_EQ(form.windowTitle(), "Enter Centre Point for Display of Data");
    EXPECT_EQ(form.ui.CentreX->text(), "Centre X:");
    EXPECT_EQ(form.ui.Ok->text(), "Ok");
    EXPECT_TRUE(form.ui.Ok->isDefault());
    EXPECT_TRUE(form.ui.ResetButton->isHidden());
    EXPECT_EQ(HelpContextOf(&form), 1060);

    TCentrePointParams in;
    in.XText = "10000.00";
    in.YText = "abc";  // the form does not judge the texts
    in.ZText = "";
    form.SetParams(in);
    TCentrePointParams out = form.Params();
    EXPECT_EQ(out.XText, "10000.00");
    EXPECT_EQ(out.YText, "abc");
    EXPECT_EQ(out.ZText, "");
    EXPECT_EQ(out.Caption, "Enter Centre Point for Display of Data");  // empty caption keeps the form's own
    EXPECT_EQ(out.LabelZ, "Centre Z:");
}

TEST(CentrePointForm, AxisScaleUseRelabelsAndResetsToOne) {
    TCentrePointForm form(nullptr, 1.0);
    TCentrePointParams in;
    in.Caption = "Enter Scales For X, Y and Z Axes";
    in.LabelX = "X Scale";
    in.LabelY = "Y Scale";
    in.LabelZ = "Z Scale";
    in.XText = "2.5";
    in.YText = "3";
    in.ZText = "x";
    in.ShowReset = true;
    form.SetParams(in);
    EXPECT_EQ(form.windowTitle(), "Enter Scales For X, Y and Z Axes");
    EXPECT_EQ(form.ui.CentreY->text(), "Y Scale");
    EXPECT_FALSE(form.ui.ResetButton->isHidden());
    QTest::mouseClick(form.ui.ResetButton, Qt::LeftButton);
    EXPECT_EQ(form.ui.CentreXEdit->text(), "1.00");
    EXPECT_EQ(form.ui.CentreYEdit->text(), "1.00");
    EXPECT_EQ(form.ui.CentreZEdit->text(), "1.00");

    TCentrePointForm plain;
    plain.ResetButtonClick();
    EXPECT_EQ(plain.ui.CentreXEdit->text(), "0.00");
}

TEST(SmallViewDialogs, OkAcceptsAndCancelRejects) {
    TCentrePointForm centre;
    EXPECT_EQ(ExecAndClick(centre, centre.ui.Ok), QDialog::Accepted);
    EXPECT_EQ(ExecAndClick(centre, centre.ui.Cancel), QDialog::Rejected);
    TSetSliceWidthDialog slice;
    EXPECT_EQ(ExecAndClick(slice, slice.ui.OkButton), QDialog::Accepted);
    EXPECT_EQ(ExecAndClick(slice, slice.ui.CancelButton), QDialog::Rejected);
    TViewDirForm dir;
    EXPECT_EQ(ExecAndClick(dir, dir.ui.Ok), QDialog::Accepted);
    EXPECT_EQ(ExecAndClick(dir, dir.ui.Cancel), QDialog::Rejected);
    TAboutBox about;
    EXPECT_EQ(ExecAndClick(about, about.ui.BitBtn1), QDialog::Accepted);

    // Escape (closing without OK) is not OK either.
    QTimer::singleShot(0, &dir, [&dir] { QTest::keyClick(&dir, Qt::Key_Escape); });
    EXPECT_EQ(dir.exec(), QDialog::Rejected);
}

TEST(SetSliceWidthDialog, RelabelledForTheSectionMoveDistance) {
    TSetSliceWidthDialog d;
    EXPECT_EQ(d.windowTitle(), "Set New Slice Width");
    EXPECT_EQ(d.ui.Label1->text(), "Slice Width:");
    EXPECT_EQ(HelpContextOf(&d), 1076);
    d.SetParams({"Set Section Move Distance", "Section Move Distance:", "100.00"});
    EXPECT_EQ(d.windowTitle(), "Set Section Move Distance");
    EXPECT_EQ(d.ui.Label1->text(), "Section Move Distance:");
    QTest::keyClicks(d.ui.SliceWidthEdit, "5");
    EXPECT_EQ(d.Params().ValueText, "100.005");
}

TEST(ViewDirForm, LabelsAndTexts) {
    TViewDirForm d;
    EXPECT_EQ(d.windowTitle(), "Enter Direction to View Data");
    EXPECT_EQ(d.ui.ViewBearing->text(), "View &Bearing:");
    EXPECT_EQ(d.ui.ViewBearing->buddy(), d.ui.ViewBearingEdit);
    EXPECT_EQ(HelpContextOf(&d), 1065);
    d.SetParams({"20.00", "-20.00", "0.00"});
    TViewDirParams p = d.Params();
    EXPECT_EQ(p.BearingText, "20.00");
    EXPECT_EQ(p.DipText, "-20.00");
    EXPECT_EQ(p.TiltText, "0.00");
}

TEST(AboutBox, NameAndVersion) {
    TAboutBox about;
    EXPECT_EQ(about.windowTitle(), "About This Program");
    EXPECT_EQ(about.ui.Label1->text(), "Zentara");
    EXPECT_EQ(about.ui.Label2->text(), "Version 2.0");
    EXPECT_EQ(about.ui.BitBtn1->text(), "OK");
}

}  // namespace
}  // namespace zt
