#include "view/core/Digitising.h"

#include "graphics/GraphicsLayer.h"
#include "view/core/ViewModes.h"

namespace zt {

bool CollectsPoints(int f) { return f == fmLine || f == fmPolyline || f == fmPolygon; }

bool IsDigitising(int editMode, int featureMode, const std::vector<TCXPoint>& points) {
    return editMode == emDraw && CollectsPoints(featureMode) && !points.empty();
}

bool FinishFeature(int featureMode, std::vector<TCXPoint>& points, TGraphicsLayer* layer) {
    bool added = false;
    if (layer != nullptr && CollectsPoints(featureMode) && !points.empty()) {
        TCXGraphicsPoint object;
        object.Kind = static_cast<int16_t>(featureMode);
        object.X = points.front().x;
        object.Y = points.front().y;
        object.Z = points.front().z;
        if (featureMode == fmPolygon) {
            const TCXPoint first = points.front();
            const TCXPoint& last = points.back();
            if (first.x != last.x || first.y != last.y || first.z != last.z) points.push_back(first);
            if (points.size() > 3) {
                layer->AddObject(object, points);
                added = true;
            }
        } else if (featureMode == fmPolyline && points.size() > 1) {
            layer->AddObject(object, points);
            added = true;
        }
    }
    points.clear();
    return added;
}

}  // namespace zt
