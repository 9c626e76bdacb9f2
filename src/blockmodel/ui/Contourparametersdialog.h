#pragma once
// "Set Contour Parameters": the contour level and the colour of the isosurface.
#include <QDialog>
#include <cstdint>

#include "blockmodel/ModelDialogParams.h"
#include "ui_Contourparametersdialog.h"

namespace zt {

class TSetContourParamsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1240;
    static constexpr uint32_t kYellow = 0x0000FFFF;

    explicit TSetContourParamsDlg(QWidget* owner = nullptr);

    // The panel's colour, 0x00BBGGRR; setting it repaints the panel.
    uint32_t PanelColour() const { return panelColour_; }
    void SetPanelColour(uint32_t colour);

    void SetParams(const TContourParams& p);
    TContourParams Params() const;

    // Click on ContourColourPanel: the colour dialog, preset with the panel's colour.
    void ContourColourPanelClick();

    Ui::TSetContourParamsDlg ui;  // the controls, under their own names

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    uint32_t panelColour_ = kYellow;
};

}  // namespace zt
