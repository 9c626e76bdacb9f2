#pragma once
// "Import GoCad Triangulation": the TSurf file to read, the name the new
// surface takes and its colour.
#include <QString>

#include "platform/qt/ValidatingDialog.h"
#include "ui_Importgocaddlg.h"

namespace zt {

class TImportGoCadForm : public TValidatingDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1511;

    // extended: the output name ends in ".ztx" (an extended triangulation).
    explicit TImportGoCadForm(QWidget* owner = nullptr, bool extended = false);

    void GoCadFileButtonClick();
    void OutputFileButtonClick();
    void ColourPanelClick();
    void OKButtonClick();
    // Takes a chosen input file as the Browse button does.
    void SetInputFile(const std::string& path);

    uint32_t Colour() const { return colour_; }
    void SetColour(uint32_t colour);

    std::string InputFileName;
    std::string OutputFileName;
    Ui::TImportGoCadForm ui;

protected:
    // A click on a file name edit is a click on its Browse button.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    uint32_t colour_ = 0x00FFFF;  // yellow
    bool extended_ = false;
};

}  // namespace zt
