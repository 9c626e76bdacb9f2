#pragma once
// "Triangulate Polygons": a surface from a stack of outlines (a graphics
// layer file of polygons), the tie lines that join them and optional split
// lines, written to a ".ztr" file that the view then opens.
#include <QColor>
#include <string>

#include "platform/qt/ValidatingDialog.h"
#include "ui_Triangpolysdlg.h"

namespace zt {

struct TOutlineStack;

// Reads the polygons (each outline's repeated vertex objects removed, fewer
// than 3 left out), the tie lines and the split lines of the graphics layer
// files; an empty split path reads none. False when a layer file did not read.
bool ReadOutlineStack(const std::string& polygons, const std::string& ties, const std::string& splits,
                      TOutlineStack& stack);

class TTriangulatePolygonsDlg : public TValidatingDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1517;

    explicit TTriangulatePolygonsDlg(QWidget* owner = nullptr);

    void PolygonsFileButtonClick();
    void TieLineFileButtonClick();
    void SplitLineFileButtonClick();
    void OutputTriangButtonClick();
    void TriangColourPanelClick();
    void TriangulateButtonClick();

    uint32_t Colour() const { return colour_; }  // 0x00BBGGRR
    void SetColour(uint32_t colour);

    std::string PolygonsFileName;
    std::string TieLineFileName;
    std::string SplitLineFileName;
    // Read by the view after OK: the surface file written.
    std::string OutputFileName;
    Ui::TTriangulatePolygonsDlg ui;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Browse(std::string& path, QLineEdit* edit, bool save);
    uint32_t colour_ = 0xFFFF00;  // aqua
};

}  // namespace zt
