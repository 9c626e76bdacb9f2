#include <gtest/gtest.h>

#include <QTest>

#include "platform/qt/DialogHelp.h"
#include "view/ui/LightingDialog.h"

namespace zt {
namespace {

TEST(LightingDialog, OpensOnTheDefaults) {
    TLightingParameters block;
    TLightingDialog d(nullptr, &block);
    EXPECT_EQ(d.windowTitle(), "Set View Lighting");
    EXPECT_EQ(HelpContextOf(&d), 1087);
    EXPECT_EQ(d.ui.PageControl1->tabText(0), "Light 1");
    EXPECT_EQ(d.ui.PageControl1->tabText(1), "Light 2");
    EXPECT_EQ(d.ui.OKButton->text(), "Set Lighting");
    EXPECT_EQ(d.ui.DefaultButton->text(), "Default Lighting");
    EXPECT_EQ(d.ui.FixedLightCheckBox->text(), "Fixed Light Direction");

    EXPECT_EQ(d.PanelColour(TLightingDialog::L1Ambient), 0x00B2B2B2u);
    EXPECT_EQ(d.PanelColour(TLightingDialog::L1Diffuse), 0x004C4C4Cu);
    EXPECT_EQ(d.PanelColour(TLightingDialog::L1Specular), 0x00FFFFFFu);
    EXPECT_EQ(d.PanelColour(TLightingDialog::L2Ambient), 0x00B2B2B2u);
    EXPECT_EQ(d.ui.L1AmbientColourPanel->palette().color(QPalette::Window), QColor(178, 178, 178));

    EXPECT_EQ(d.ui.L1XPositionEdit->text(), "0.2");
    EXPECT_EQ(d.ui.L1YPositionEdit->text(), "-0.2");
    EXPECT_EQ(d.ui.L1ZPositionEdit->text(), "1");
    EXPECT_EQ(d.ui.L2XPositionEdit->text(), "-0.2");
    EXPECT_EQ(d.ui.L1XUpDown->value(), 2);
    EXPECT_EQ(d.ui.L1YUpDown->value(), -2);
    EXPECT_EQ(d.ui.L1ZUpDown->value(), 10);
    EXPECT_EQ(d.ui.L2XUpDown->minimum(), -10);
    EXPECT_EQ(d.ui.L2XUpDown->maximum(), 10);
    EXPECT_TRUE(d.ui.L1XPositionEdit->isReadOnly());

    EXPECT_TRUE(d.ui.Light1OnCB->isChecked());
    EXPECT_FALSE(d.ui.Light2OnCB->isChecked());
    EXPECT_TRUE(d.ui.L2DiffuseOnCB->isChecked());
    EXPECT_FALSE(d.ui.L2SpecularOnCB->isChecked());
    EXPECT_FALSE(d.ui.FixedLightCheckBox->isChecked());
}

TEST(LightingDialog, OkWithoutChangesQuantisesTheColours) {
    TLightingParameters block;
    TLightingDialog d(nullptr, &block);
    d.OKButtonClick();
    EXPECT_FLOAT_EQ(block.Light1Ambient[0], 178.0f / 255.0f);
    EXPECT_FLOAT_EQ(block.Light1Diffuse[1], 76.0f / 255.0f);
    EXPECT_FLOAT_EQ(block.Light1Specular[2], 1.0f);
    EXPECT_FLOAT_EQ(block.Light2Ambient[3], 1.0f);
    EXPECT_FLOAT_EQ(block.Light1Position[0], 0.2f);
    EXPECT_FLOAT_EQ(block.Light1Position[1], -0.2f);
    EXPECT_FLOAT_EQ(block.Light1Position[2], 1.0f);
    EXPECT_FLOAT_EQ(block.Light1Position[3], 0.0f);
    EXPECT_EQ(block.Light2On, 0);
    EXPECT_EQ(block.Light2SpecularOn, 0);
}

TEST(LightingDialog, UpDownsDriveThePositionEdits) {
    TLightingParameters block;
    TLightingDialog d(nullptr, &block);
    struct Case {
        int position;
        const char* text;
        float stored;
    } cases[] = {{10, "1", 1.0f}, {-10, "-1", -1.0f}, {-3, "-0.3", -0.3f}, {0, "0", 0.0f}};
    for (const Case& c : cases) {
        d.ui.L2YUpDown->setValue(c.position);
        EXPECT_EQ(d.ui.L2YPositionEdit->text(), c.text);
        d.StoreSettings();
        EXPECT_FLOAT_EQ(block.Light2Position[1], c.stored);
    }
    d.ui.L1XUpDown->setValue(11);  // no wrap beyond the range
    EXPECT_EQ(d.ui.L1XUpDown->value(), 10);
    EXPECT_EQ(d.ui.L1XPositionEdit->text(), "1");
}

TEST(LightingDialog, PositionTextsThatDoNotConvert) {
    TLightingParameters block;
    block.Light1Position[0] = 0.5f;
    TLightingDialog d(nullptr, &block);
    // Store: all three coordinates of that light become 1.0; the other light keeps its own.
    d.ui.L1YPositionEdit->setText("?");
    d.StoreSettings();
    EXPECT_FLOAT_EQ(block.Light1Position[0], 1.0f);
    EXPECT_FLOAT_EQ(block.Light1Position[1], 1.0f);
    EXPECT_FLOAT_EQ(block.Light1Position[2], 1.0f);
    EXPECT_FLOAT_EQ(block.Light2Position[0], -0.2f);

    // Load: a coordinate whose text does not convert puts all three up-downs
    // of that light at 0; the edits keep their texts.
    block.Light2Position[2] = std::numeric_limits<float>::quiet_NaN();
    d.LoadSettings();
    EXPECT_EQ(d.ui.L2XUpDown->value(), 0);
    EXPECT_EQ(d.ui.L2ZUpDown->value(), 0);
    EXPECT_EQ(d.ui.L2XPositionEdit->text(), "-0.2");
    EXPECT_EQ(d.ui.L1XUpDown->value(), 10);
}

TEST(LightingDialog, PanelsChangeOnlyOnOkAndDefaultLightingRestores) {
    TLightingParameters block;
    block.Light1On = 0;
    block.FixedDirection = 1;
    TLightingDialog d(nullptr, &block);
    EXPECT_TRUE(d.ui.FixedLightCheckBox->isChecked());

    uint32_t offered = 0;
    d.ChooseColour = [&offered](uint32_t c) -> std::optional<uint32_t> {
        offered = c;
        return 0x000080FFu;
    };
    QTest::mouseClick(d.ui.L2DiffuseColourPanel, Qt::LeftButton);
    EXPECT_EQ(offered, 0x004C4C4Cu);
    EXPECT_EQ(d.PanelColour(TLightingDialog::L2Diffuse), 0x000080FFu);
    EXPECT_FLOAT_EQ(block.Light2Diffuse[0], 0.3f);  // the block waits for OK

    d.ChooseColour = [](uint32_t) -> std::optional<uint32_t> { return std::nullopt; };  // the user cancels
    d.ColourPanelClick(TLightingDialog::L2Diffuse);
    EXPECT_EQ(d.PanelColour(TLightingDialog::L2Diffuse), 0x000080FFu);

    QTest::mouseClick(d.ui.OKButton, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FLOAT_EQ(block.Light2Diffuse[0], 1.0f);
    EXPECT_FLOAT_EQ(block.Light2Diffuse[1], 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(block.Light2Diffuse[2], 0.0f);

    QTest::mouseClick(d.ui.DefaultButton, Qt::LeftButton);
    EXPECT_EQ(block.Light1On, 1);  // the block itself is reset
    EXPECT_EQ(block.FixedDirection, 0);
    EXPECT_FLOAT_EQ(block.Light2Diffuse[0], 0.3f);
    EXPECT_TRUE(d.ui.Light1OnCB->isChecked());
    EXPECT_EQ(d.PanelColour(TLightingDialog::L2Diffuse), 0x004C4C4Cu);
}

TEST(LightingDialog, CancelLeavesTheBlock) {
    TLightingParameters block;
    TLightingDialog d(nullptr, &block);
    d.ui.Light2OnCB->setChecked(true);
    d.ui.L1XUpDown->setValue(-7);
    QTest::mouseClick(d.ui.CancelButton, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(block.Light2On, 0);
    EXPECT_FLOAT_EQ(block.Light1Position[0], 0.2f);
}

}  // namespace
}  // namespace zt
