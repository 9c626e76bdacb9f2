#pragma once
// Digitising: the rules that say when the view is collecting a feature and
// what Esc makes of the collected points.
#include <vector>

#include "datafile/CXPoint.h"

namespace zt {

class TGraphicsLayer;

// Line, polyline and polygon are the feature kinds that collect points.
bool CollectsPoints(int featureMode);
// Draw mode, a collecting feature kind and at least one point.
bool IsDigitising(int editMode, int featureMode, const std::vector<TCXPoint>& points);

// Esc: a polyline of more than 1 point, or a polygon closed on its first point
// holding more than 3 points, becomes an object of `layer`; a line adds nothing.
// The points are emptied in every case. True when an object was added.
bool FinishFeature(int featureMode, std::vector<TCXPoint>& points, TGraphicsLayer* layer);

}  // namespace zt
