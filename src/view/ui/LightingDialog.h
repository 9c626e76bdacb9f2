#pragma once
// "Set View Lighting": edits a lighting block (the view hands it a copy and
// keeps it only on OK).
#include <QDialog>
#include <cstdint>
#include <functional>
#include <optional>

#include "ui_LightingDialog.h"
#include "view/core/LightingParameters.h"

class QFrame;
class QLineEdit;
class QScrollBar;

namespace zt {

class TLightingDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1087;

    // Panels in order: light 1 ambient, diffuse, specular; light 2 the same.
    enum TPanel { L1Ambient, L1Diffuse, L1Specular, L2Ambient, L2Diffuse, L2Specular, PanelCount };

    TLightingDialog(QWidget* owner, TLightingParameters* lighting);

    // Block to controls and back.
    void LoadSettings();
    void StoreSettings();
    void DefaultButtonClick();
    void OKButtonClick();
    // Opens the colour dialog on a panel; the panel takes the colour chosen.
    void ColourPanelClick(TPanel panel);
    // An up-down moved: the edit beside it shows position x 0.1.
    void UpDownClick(QScrollBar* upDown);

    uint32_t PanelColour(TPanel panel) const { return panelColours_[panel]; }
    void SetPanelColour(TPanel panel, uint32_t colour);

    // Asks the user for a colour starting at the given one (0x00BBGGRR); the
    // colour dialog unless replaced.
    std::function<std::optional<uint32_t>(uint32_t)> ChooseColour;

    TLightingParameters* Lighting;
    Ui::TLightingDialog ui;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct LightControls {
        QCheckBox* On;
        QCheckBox* ComponentOn[3];
        QLineEdit* Position[3];
        QScrollBar* UpDown[3];
    };
    LightControls controls(int light) const;

    QFrame* panels_[PanelCount] = {};
    uint32_t panelColours_[PanelCount] = {};
};

}  // namespace zt
