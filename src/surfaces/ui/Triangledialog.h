#pragma once
// "Create a Triangulated Surface" in a coordinate plane: the points of a
// column data file, triangulated in plan or in an east or north section with
// a radius of influence, written to a ".ztr" file.
#include "surfaces/ui/PointTriangulationDialog.h"
#include "ui_Triangledialog.h"

namespace zt {

class TTriangleDlg : public TPointTriangulationDialog {
    Q_OBJECT
public:
    explicit TTriangleDlg(QWidget* owner = nullptr);

    // The checked item of "Projection Axis": 0 East (X), 1 North (Y), 2 Plan (Z).
    int ProjectionAxisIndex() const;
    void SetProjectionAxisIndex(int index);

    Ui::TTriangleDlg ui;

protected:
    void ReadSettings() override;
    std::vector<uint8_t> MarkRepeats(const std::vector<TCXTriangulationPoint>& points) const override;
    void Triangulate(TCXTriangulation& surface) override;

private:
    int axisU_ = 0, axisV_ = 1;
    double radius_ = 0.0;
};

}  // namespace zt
