#include <gtest/gtest.h>

#include <QTest>

#include "blockmodel/ui/Colourtypedialog.h"
#include "blockmodel_ui/TabChain.h"
#include "platform/qt/DialogHelp.h"

using namespace zt;

TEST(ColourTypeDlg, UnfilledFormListsTheSchemesWithNoneChosen) {
    TColourTypeDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), "Select Colour Type");
    EXPECT_EQ(dlg.size(), QSize(377, 137));
    EXPECT_EQ(HelpContextOf(&dlg), 1240);
    EXPECT_EQ(dlg.ui.Label1->text(), "Colour Type:");
    const char* items[] = {"Rainbow Colours", "Rainbow Reversed", "Blue To Magenta", "Grey Scale"};
    ASSERT_EQ(dlg.ui.ColourTypeCB->count(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(dlg.ui.ColourTypeCB->itemText(i), items[i]);
    EXPECT_EQ(dlg.ui.ColourTypeCB->currentIndex(), -1);
    EXPECT_EQ(dlg.Params().ItemIndex, -1);
    EXPECT_FALSE(dlg.ui.ColourTypeCB->isEditable());
    EXPECT_TRUE(dlg.ui.OKButton->isDefault());
    EXPECT_LT(dlg.ui.CancelButton->x(), dlg.ui.OKButton->x());
    EXPECT_EQ(TabChain(dlg.ui.ColourTypeCB, 3),
              (std::vector<QWidget*>{dlg.ui.ColourTypeCB, dlg.ui.CancelButton, dlg.ui.OKButton}));
}

TEST(ColourTypeDlg, ItemIndexIsTheSchemeAndTheUserCanChangeIt) {
    TColourTypeDlg dlg;
    TColourTypeParams in;
    in.ItemIndex = 2;
    dlg.SetParams(in);
    EXPECT_EQ(dlg.ui.ColourTypeCB->currentText(), "Blue To Magenta");
    dlg.show();
    dlg.ui.ColourTypeCB->setFocus();
    QTest::keyClick(dlg.ui.ColourTypeCB, Qt::Key_Down);
    EXPECT_EQ(dlg.Params().ItemIndex, 3);
    QTest::mouseClick(dlg.ui.OKButton, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Params().ItemIndex, 3);

    // An index the list does not have selects nothing.
    in.ItemIndex = 9;
    dlg.SetParams(in);
    EXPECT_EQ(dlg.Params().ItemIndex, -1);
}

TEST(ColourTypeDlg, PrintCommandReusesItWithItsOwnTexts) {
    TColourTypeDlg dlg;
    TColourTypeParams in;
    in.Caption = "Select Print Resolution";
    in.LabelText = "Print Resolution:";
    in.Items = {"600", "300", "200"};
    in.ItemIndex = 1;
    dlg.SetParams(in);
    EXPECT_EQ(dlg.windowTitle(), "Select Print Resolution");
    EXPECT_EQ(dlg.ui.Label1->text(), "Print Resolution:");
    TColourTypeParams out = dlg.Params();
    EXPECT_EQ(out.Items, in.Items);
    EXPECT_EQ(out.ItemIndex, 1);
    EXPECT_EQ(dlg.ui.ColourTypeCB->currentText(), "300");
}
