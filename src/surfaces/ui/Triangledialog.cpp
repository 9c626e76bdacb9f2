#include "surfaces/ui/Triangledialog.h"

#include "platform/NumberText.h"
#include "surfaces/PointTriangulation.h"

namespace zt {

namespace {

double Coordinate(const TCXTriangulationPoint& p, int axis) { return axis == 0 ? p.X : axis == 1 ? p.Y : p.Z; }

}  // namespace

TTriangleDlg::TTriangleDlg(QWidget* owner) : TPointTriangulationDialog(owner) {
    ui.setupUi(this);
    Bind({ui.InputCXFileEdit, ui.CXInButton, ui.XFieldCB, ui.YFieldCB, ui.ZFieldCB, ui.OutputFileEdit,
          ui.TrianBrowseButton, ui.ColourPanel, ui.OKButton});
}

int TTriangleDlg::ProjectionAxisIndex() const {
    if (ui.ProjectionAxis0->isChecked()) return 0;
    if (ui.ProjectionAxis1->isChecked()) return 1;
    if (ui.ProjectionAxis2->isChecked()) return 2;
    return -1;
}

void TTriangleDlg::SetProjectionAxisIndex(int index) {
    QRadioButton* items[] = {ui.ProjectionAxis0, ui.ProjectionAxis1, ui.ProjectionAxis2};
    if (index >= 0 && index < 3) items[index]->setChecked(true);
}

void TTriangleDlg::ReadSettings() {
    // A radius that is not a number is no limit.
    radius_ = 0.0;
    if (!ParseDouble(ui.ROIEdit->text().toStdString(), radius_)) radius_ = 0.0;
    switch (ProjectionAxisIndex()) {
        case 0: axisU_ = 1, axisV_ = 2; break;  // looking along X: (Y, Z)
        case 1: axisU_ = 0, axisV_ = 2; break;  // along Y: (X, Z)
        default: axisU_ = 0, axisV_ = 1; break;  // plan: (X, Y)
    }
}

std::vector<uint8_t> TTriangleDlg::MarkRepeats(const std::vector<TCXTriangulationPoint>& points) const {
    const size_t m = points.size();
    std::vector<double> u(m), v(m);
    for (size_t k = 0; k < m; ++k) u[k] = Coordinate(points[k], axisU_), v[k] = Coordinate(points[k], axisV_);
    return MarkRepeatedPoints(u.data(), v.data(), nullptr, static_cast<int>(m));
}

void TTriangleDlg::Triangulate(TCXTriangulation& surface) { surface.TriangulatePlanar(axisU_, axisV_, radius_); }

}  // namespace zt
