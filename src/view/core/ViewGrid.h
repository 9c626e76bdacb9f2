#pragma once
// The view's grid: the lines where the planes x, y, z = n * spacing cross the
// view rectangle (the window on the plane through the view centre parallel to
// the screen), their labels, and snapping to grid nodes.
#include <cstdint>
#include <string>
#include <vector>

#include "datafile/CXVector3D.h"
#include "graphics/GraphicsLayer.h"
#include "view/core/ViewParams.h"

namespace zt {

// One label of a grid line: the window edge it meets (0 bottom, 1 right,
// 2 top, 3 left), its window position, the grid value and the axis (0 x, 1 y, 2 z).
struct TGridLabel {
    uint8_t Edge = 0;
    double X = 0.0;
    double Y = 0.0;
    double Value = 0.0;
    int32_t Axis = 0;
};

// More lines than this on one axis would be closer than a pixel on any screen:
// that axis is left out rather than walked.
inline constexpr long long kMaxGridLinesPerAxis = 100000;

// The view rectangle: the window corners (0, 0), (w, 0), (w, h), (0, h)
// unprojected at the view centre's depth. False when the matrices are singular.
bool ViewRectangle(const TPickMatrices& view, const TViewParams& params, int width, int height,
                   TCXVector3D corners[4], double& depth);

// Grid line vertices (x, y, z pairs, in axis, value and edge order) and one
// label per vertex, for the rectangle `corners` of a window width x height.
// Nothing for a spacing of 0 or less.
void GridCrossings(const TCXVector3D corners[4], int width, int height, double spacing,
                   std::vector<double>& vertices, std::vector<TGridLabel>& labels);

// "1500.00E", "-20.00N", "100.00RL".
std::string GridLabelText(const TGridLabel& label);
// Text alignment of a label by edge (-1 ends at, 0 centred on, 1 starts at the position).
int GridLabelAlignment(uint8_t edge);

// Grid snap: the node (i s, j s, k s) nearest to window position (wx, wy)
// within 5 pixels in x and y and with its depth in 0..1; its value is the
// smaller of the two pixel offsets. Nodes are visited i, then j, then k, and
// only a value strictly below `best` wins (best is updated). An axis along
// which the rectangle is flat uses the node layer nearest to it, so snapping
// works whatever the view centre is. False when no node qualifies.
bool SnapToGridNode(const TPickMatrices& view, const TCXVector3D corners[4], double spacing, double wx,
                    double wy, double& best, TCXVector3D& node);

}  // namespace zt
