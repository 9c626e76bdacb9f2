#include "view/ui/LightingDialog.h"

#include <QMouseEvent>

#include "platform/NumberText.h"
#include "platform/qt/ColourDialog.h"
#include "platform/qt/DialogHelp.h"
#include "platform/qt/FitToTexts.h"

namespace zt {

namespace {

struct LightFields {
    uint8_t* On;
    float* Colour[3];
    uint8_t* ComponentOn[3];
    float* Position;
};

LightFields FieldsOf(TLightingParameters& l, int light) {
    if (light == 0)
        return {&l.Light1On,
                {l.Light1Ambient, l.Light1Diffuse, l.Light1Specular},
                {&l.Light1AmbientOn, &l.Light1DiffuseOn, &l.Light1SpecularOn},
                l.Light1Position};
    return {&l.Light2On,
            {l.Light2Ambient, l.Light2Diffuse, l.Light2Specular},
            {&l.Light2AmbientOn, &l.Light2DiffuseOn, &l.Light2SpecularOn},
            l.Light2Position};
}

std::optional<uint32_t> AskColour(QWidget* parent, uint32_t colour) {
    TColourDialog dialog;
    dialog.Color = colour;
    if (!dialog.Execute(parent)) return std::nullopt;
    return dialog.Color;
}

}  // namespace

TLightingDialog::TLightingDialog(QWidget* owner, TLightingParameters* lighting)
    : QDialog(owner), Lighting(lighting) {
    ui.setupUi(this);
    FitToTexts(this);
    setFixedSize(size());
    InstallHelpContext(this, kHelpContext);
    ChooseColour = [this](uint32_t colour) { return AskColour(this, colour); };

    QFrame* panels[PanelCount] = {ui.L1AmbientColourPanel, ui.L1DiffuseColourPanel, ui.L1SpecularColourPanel,
                                  ui.L2AmbientColourPanel, ui.L2DiffuseColourPanel, ui.L2SpecularColourPanel};
    for (int i = 0; i < PanelCount; ++i) {
        panels_[i] = panels[i];
        panels_[i]->installEventFilter(this);
    }
    for (int light = 0; light < 2; ++light)
        for (QScrollBar* upDown : controls(light).UpDown)
            connect(upDown, &QScrollBar::valueChanged, this, [this, upDown] { UpDownClick(upDown); });

    connect(ui.DefaultButton, &QPushButton::clicked, this, &TLightingDialog::DefaultButtonClick);
    connect(ui.OKButton, &QPushButton::clicked, this, [this] {
        OKButtonClick();
        accept();
    });
    connect(ui.CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    LoadSettings();
}

TLightingDialog::LightControls TLightingDialog::controls(int light) const {
    if (light == 0)
        return {ui.Light1OnCB,
                {ui.L1AmbientOnCB, ui.L1DiffuseOnCB, ui.L1SpecularOnCB},
                {ui.L1XPositionEdit, ui.L1YPositionEdit, ui.L1ZPositionEdit},
                {ui.L1XUpDown, ui.L1YUpDown, ui.L1ZUpDown}};
    return {ui.Light2OnCB,
            {ui.L2AmbientOnCB, ui.L2DiffuseOnCB, ui.L2SpecularOnCB},
            {ui.L2XPositionEdit, ui.L2YPositionEdit, ui.L2ZPositionEdit},
            {ui.L2XUpDown, ui.L2YUpDown, ui.L2ZUpDown}};
}

void TLightingDialog::SetPanelColour(TPanel panel, uint32_t colour) {
    panelColours_[panel] = colour & 0x00FFFFFFu;
    QPalette pal = panels_[panel]->palette();
    pal.setColor(QPalette::Window, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    panels_[panel]->setPalette(pal);
}

void TLightingDialog::LoadSettings() {
    for (int light = 0; light < 2; ++light) {
        const LightFields f = FieldsOf(*Lighting, light);
        const LightControls c = controls(light);
        c.On->setChecked(*f.On != 0);
        for (int k = 0; k < 3; ++k) {
            SetPanelColour(static_cast<TPanel>(light * 3 + k), FloatsToColour(f.Colour[k]));
            c.ComponentOn[k]->setChecked(*f.ComponentOn[k] != 0);
            c.Position[k]->setText(QString::fromStdString(LightPositionText(f.Position[k])));
        }
        int positions[3] = {0, 0, 0};
        bool allConvert = true;
        for (int k = 0; k < 3; ++k)
            if (!UpDownPositionFor(c.Position[k]->text().toStdString(), positions[k])) allConvert = false;
        for (int k = 0; k < 3; ++k) {
            // Placing the up-downs must not rewrite the edits.
            const QSignalBlocker block(c.UpDown[k]);
            c.UpDown[k]->setValue(allConvert ? positions[k] : 0);
        }
    }
    ui.FixedLightCheckBox->setChecked(Lighting->FixedDirection != 0);
}

void TLightingDialog::StoreSettings() {
    for (int light = 0; light < 2; ++light) {
        const LightFields f = FieldsOf(*Lighting, light);
        const LightControls c = controls(light);
        *f.On = c.On->isChecked() ? 1 : 0;
        for (int k = 0; k < 3; ++k) {
            ColourToFloats(panelColours_[light * 3 + k], f.Colour[k]);
            *f.ComponentOn[k] = c.ComponentOn[k]->isChecked() ? 1 : 0;
        }
        double xyz[3] = {0, 0, 0};
        bool allConvert = true;
        for (int k = 0; k < 3; ++k)
            if (!ParseDouble(c.Position[k]->text().toStdString(), xyz[k])) allConvert = false;
        for (int k = 0; k < 3; ++k) f.Position[k] = allConvert ? static_cast<float>(xyz[k]) : 1.0f;
        f.Position[3] = 0.0f;
    }
    Lighting->FixedDirection = ui.FixedLightCheckBox->isChecked() ? 1 : 0;
}

void TLightingDialog::DefaultButtonClick() {
    SetDefaultLighting(*Lighting);
    LoadSettings();
}

void TLightingDialog::OKButtonClick() { StoreSettings(); }

void TLightingDialog::ColourPanelClick(TPanel panel) {
    if (!ChooseColour) return;
    if (std::optional<uint32_t> colour = ChooseColour(panelColours_[panel])) SetPanelColour(panel, *colour);
}

void TLightingDialog::UpDownClick(QScrollBar* upDown) {
    for (int light = 0; light < 2; ++light) {
        const LightControls c = controls(light);
        for (int k = 0; k < 3; ++k)
            if (c.UpDown[k] == upDown)
                c.Position[k]->setText(QString::fromStdString(UpDownPositionText(upDown->value())));
    }
}

bool TLightingDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int i = 0; i < PanelCount; ++i)
            if (watched == panels_[i]) {
                ColourPanelClick(static_cast<TPanel>(i));
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace zt
