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
// Lines of one axis closer than this on average (over the window's larger
// side) would only fill the window grey: that axis is left out, so a grid
// never draws more lines than the window can show.
inline constexpr int kMinGridLineGapPixels = 2;

// The most lines one axis may have in a window width x height.
long long MaxGridLines(int width, int height);

// The view rectangle: the window corners (0, 0), (w, 0), (w, h), (0, h)
// unprojected at the view centre's depth. False when the matrices are singular.
bool ViewRectangle(const TPickMatrices& view, const TViewParams& params, int width, int height,
                   TCXVector3D corners[4], double& depth);

// Grid line vertices (x, y, z pairs, in axis, value and edge order) and one
// label per vertex, for the rectangle `corners` of a window width x height.
// Nothing for a spacing of 0 or less.
void GridCrossings(const TCXVector3D corners[4], int width, int height, double spacing,
                   std::vector<double>& vertices, std::vector<TGridLabel>& labels);

// "1500.00E", "-20.00N", "100.00RL"; a value that rounds to zero is "0.00", never "-0.00".
std::string GridLabelText(const TGridLabel& label);
// Text alignment of a label by edge (-1 ends at, 0 centred on, 1 starts at the position).
int GridLabelAlignment(uint8_t edge);

// A rectangle of window pixels, [X0, X1) x [Y0, Y1).
struct TWindowBox {
    int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    bool Overlaps(const TWindowBox& o) const { return X0 < o.X1 && o.X0 < X1 && Y0 < o.Y1 && o.Y0 < Y1; }
};

// The box a text of the given width covers when printed at raster position
// (x, y) with an alignment (-1, 0, 1) and the overlay font's shift of half
// its height down; widened by a pixel of gap on every side.
TWindowBox TextBox(int x, int y, int align, int textWidth, int textHeight);

// The labels to print, in order: each one whose box lies inside the window
// and overlaps neither a label printed before it nor any of `blocked` (the
// colour bar and its texts, say). textWidth gives a label text's width in pixels.
template <typename TextWidth>
std::vector<TGridLabel> PlaceGridLabels(const std::vector<TGridLabel>& labels, int width, int height,
                                        TextWidth&& textWidth, int textHeight,
                                        const std::vector<TWindowBox>& blocked) {
    std::vector<TGridLabel> placed;
    std::vector<TWindowBox> taken;
    const TWindowBox window{0, 0, width, height};
    for (const TGridLabel& l : labels) {
        const TWindowBox box = TextBox(static_cast<int>(l.X), static_cast<int>(l.Y),
                                       GridLabelAlignment(l.Edge), textWidth(GridLabelText(l)), textHeight);
        if (box.X0 < window.X0 - 1 || box.Y0 < window.Y0 - 1 || box.X1 > window.X1 + 1 ||
            box.Y1 > window.Y1 + 1)
            continue;
        bool free = true;
        for (const TWindowBox& b : blocked) free = free && !box.Overlaps(b);
        for (size_t i = 0; free && i < taken.size(); ++i) free = !box.Overlaps(taken[i]);
        if (!free) continue;
        taken.push_back(box);
        placed.push_back(l);
    }
    return placed;
}

// Grid snap: the node (i s, j s, k s) nearest to window position (wx, wy)
// within 5 pixels in x and y and with its depth in 0..1; its value is the
// smaller of the two pixel offsets. Nodes are visited i, then j, then k, and
// only a value strictly below `best` wins (best is updated). An axis along
// which the rectangle is flat uses the node layer nearest to it, so snapping
// works whatever the view centre is. False when no node qualifies.
bool SnapToGridNode(const TPickMatrices& view, const TCXVector3D corners[4], double spacing, double wx,
                    double wy, double& best, TCXVector3D& node);

}  // namespace zt
