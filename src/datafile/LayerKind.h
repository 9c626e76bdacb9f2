#pragma once
// The kinds of layer the 3D view holds. Layer objects and their attached
// tables name their owner's kind with these codes.
#include <cstdint>

namespace zt {

enum TLayerKind : int16_t {
    lkBlockModel = 1,
    lkDrillHoles = 3,
    lkTriangulation = 5,
    lkExTriangulation = 6,
    lkSurfaceMap = 7,
    lkGraphicsLayer = 9,
};

}  // namespace zt
