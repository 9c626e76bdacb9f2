#include "view/LayerTables.h"

#include "drillholes/DrillHoleLayer.h"
#include "view/core/GraphicsLayer.h"

namespace zt {

TCXTableList* AttachedTables(const TLayerRecord& record) {
    if (record.Layer == nullptr) return nullptr;
    switch (record.Kind) {
        case lkGraphicsLayer:
            return &static_cast<TGraphicsLayer*>(record.Layer)->GetAttachedTables();
        case lkDrillHoles:  // collar, survey and down-hole tables
            return static_cast<TCXDrillHoleLayer*>(record.Layer)->GetAttachedTables();
        // Extended triangulations (points and triangles) answer here once they
        // are layers of the build.
        default:
            return nullptr;
    }
}

}  // namespace zt
