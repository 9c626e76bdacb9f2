#pragma once
// "Import Calderixon Triangulation Files": a surface from a points table and
// a triangles table, into the triangulation or extended triangulation that
// the caller made. The dialog writes no file: the output name becomes the
// surface's file name.
#include <QComboBox>

#include "platform/qt/ValidatingDialog.h"
#include "surfaces/TriangleTableImport.h"
#include "ui_Importcxtriangfilesdlg.h"

namespace zt {

class TCXTriangulation;
class TCXExTriangulation;

class TImportCXTriangFilesForm : public TValidatingDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1513;

    explicit TImportCXTriangFilesForm(QWidget* owner = nullptr);
    TImportCXTriangFilesForm(QWidget* owner, TCXTriangulation* target);
    TImportCXTriangFilesForm(QWidget* owner, TCXExTriangulation* target);

    void CXPointsBrowseButtonClick();
    void CXTrianglesBrowseButtonClick();
    void ZTTriangBrowseButtonClick();
    void ColourPanelClick();
    void OKButtonClick();
    void FillPointFieldCombos(const std::string& path);
    void FillTriangleFieldCombos(const std::string& path);
    // Take a chosen file as the Browse buttons do.
    void SetPointsFile(const std::string& path);
    void SetTrianglesFile(const std::string& path);

    uint32_t Colour() const { return colour_; }
    void SetColour(uint32_t colour);
    // What OK imports.
    TTriangleTablesParams Params() const;

    TCXTriangulation* Triangulation = nullptr;
    TCXExTriangulation* ExTriangulation = nullptr;
    int32_t ImportMode = 0;
    std::string PointsFileName;
    std::string TrianglesFileName;
    std::string OutputFileName;
    Ui::TImportCXTriangFilesForm ui;

protected:
    // A click on a file name edit is a click on its Browse button.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Setup();
    uint32_t colour_ = 0x0080FF;
};

}  // namespace zt
