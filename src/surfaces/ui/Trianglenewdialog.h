#pragma once
// "Create a Triangulated Surface" as the points are seen in the 3D view: the
// points of a column data file, triangulated in window coordinates under the
// view's projection at the moment of OK, written to a ".ztr" file.
#include <functional>

#include "surfaces/ui/PointTriangulationDialog.h"
#include "ui_Trianglenewdialog.h"

namespace zt {

class TTriangleNewDlg : public TPointTriangulationDialog {
    Q_OBJECT
public:
    explicit TTriangleNewDlg(QWidget* owner = nullptr);

    // The view's model-view and projection matrices (OpenGL's column-major
    // order) and viewport; while unset, the current GL context's are used.
    using ViewTransform = std::function<void(double modelView[16], double projection[16], int viewport[4])>;
    void SetViewTransform(ViewTransform transform) { transform_ = std::move(transform); }

    Ui::TTriangleNewDlg ui;

protected:
    std::vector<uint8_t> MarkRepeats(const std::vector<TCXTriangulationPoint>& points) const override;
    void Triangulate(TCXTriangulation& surface) override;

private:
    ViewTransform transform_;
};

}  // namespace zt
