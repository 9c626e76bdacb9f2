#pragma once
// The interaction and location modes of the 3D view; the frame's mode buttons
// carry these values as their tags. The feature kinds are TFeatureMode
// (GraphicsLayer.h), also the kind code of a graphics object.
namespace zt {

enum TEditMode : int { emRotate = 0, emSelect = 1, emDraw = 2, emEdit = 3, emMove = 4, emInsert = 5 };

enum TLocationMode : int {
    lmPointOnPlane = 0,
    lmPointOnPoint = 1,
    lmPointOnGrid = 2,
    lmPointOnLine = 3,
    lmPointOnSurface = 4,
    lmPointOnSurfaceMap = 5,
    lmPointOnBlock = 6,
};

}  // namespace zt
