#pragma once
// Turning a mouse position into a world point: the point on the plane through
// the view centre parallel to the screen, optionally snapped to what the
// visible, pickable layers offer in the current location mode, or to a grid
// node; and the hover read-out's search. Works on the CPU copies of the
// view's matrices, so it needs no rendering context.
#include <memory>
#include <string>
#include <vector>

#include "datafile/CXPoint.h"
#include "datafile/CXVector3D.h"
#include "graphics/GraphicsLayer.h"
#include "view/core/LayerRecord.h"
#include "view/core/ViewParams.h"

namespace zt {

class TTrianglePlane;

// What a layer is asked for.
enum class TPickKind { Vertex, Edge, Surface, SurfaceMap, Block, Hover };

// Asks one record's layer for a pick at window position (wx, wy), y upwards.
// The one place that knows which layer kinds can be picked: kinds whose pick
// operations are not part of this build answer false. sectionPlane is the
// plane a block model in the section display is cut by (null: none).
bool PickLayerRecord(const TLayerRecord& record, TPickKind kind, const TPickMatrices& view, int wx, int wy,
                     TCXVector3D& point, double& value, TTrianglePlane* sectionPlane = nullptr);

class TPointLocator {
public:
    TPointLocator(const std::vector<std::unique_ptr<TLayerRecord>>& layers, const TPickMatrices& view,
                  const TViewParams& params, int windowWidth, int windowHeight)
        : layers_(layers), view_(view), params_(params), width_(windowWidth), height_(windowHeight) {}

    // The grid as shown (snapping to it needs it shown with a spacing above 0).
    void SetGrid(bool shown, double spacing) {
        gridShown_ = shown;
        gridSpacing_ = spacing;
    }

    // x, y: client coordinates, y downwards. out gets flags 0 and the plane
    // point, replaced by the best snap; true when the mode found a point
    // (always in lmPointOnPlane). On a tie the earlier layer wins.
    bool Locate(int locationMode, int x, int y, TCXPoint& out) const;

    // Hover read-out: the best point over the visible, pickable layers at
    // window position (wx, wy), y upwards. False when no layer found one.
    bool Hover(int wx, int wy, TCXVector3D& point) const;
    // Hover read-out of the drill holes: the nearest trace point of the
    // visible, pickable drill hole layers, its hole and depth. On a tie the
    // earlier layer wins.
    bool DrillHoleHover(int wx, int wy, std::string& hole, float& depth) const;

private:
    bool BestOfLayers(TPickKind kind, int wx, int wy, double& best, TCXVector3D& point) const;

    const std::vector<std::unique_ptr<TLayerRecord>>& layers_;
    const TPickMatrices& view_;
    const TViewParams& params_;
    int width_;
    int height_;
    bool gridShown_ = false;
    double gridSpacing_ = 0.0;
};

}  // namespace zt
