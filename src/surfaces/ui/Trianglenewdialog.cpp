#include "surfaces/ui/Trianglenewdialog.h"

#include "surfaces/PointTriangulation.h"

namespace zt {

TTriangleNewDlg::TTriangleNewDlg(QWidget* owner) : TPointTriangulationDialog(owner) {
    ui.setupUi(this);
    Bind({ui.InputCXFileEdit, ui.CXInButton, ui.XFieldCB, ui.YFieldCB, ui.ZFieldCB, ui.OutputFileEdit,
          ui.TrianBrowseButton, ui.ColourPanel, ui.OKButton});
}

std::vector<uint8_t> TTriangleNewDlg::MarkRepeats(const std::vector<TCXTriangulationPoint>& points) const {
    const size_t m = points.size();
    std::vector<double> x(m), y(m), z(m);
    for (size_t k = 0; k < m; ++k) x[k] = points[k].X, y[k] = points[k].Y, z[k] = points[k].Z;
    return MarkRepeatedPoints(x.data(), y.data(), z.data(), static_cast<int>(m));
}

void TTriangleNewDlg::Triangulate(TCXTriangulation& surface) {
    if (!transform_) {
        surface.TriangulateInView();
        return;
    }
    double modelView[16], projection[16];
    int viewport[4];
    transform_(modelView, projection, viewport);
    surface.TriangulateInView(modelView, projection, viewport);
}

}  // namespace zt
