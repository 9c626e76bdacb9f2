#include "view/LayerTables.h"

#include "drillholes/DrillHoleLayer.h"
#include "surfaces/CXExTriangulation.h"
#include "graphics/GraphicsLayer.h"

namespace zt {

TCXTableList* AttachedTables(const TLayerRecord& record) {
    if (record.Layer == nullptr) return nullptr;
    switch (record.Kind) {
        case lkGraphicsLayer:
            return &static_cast<TGraphicsLayer*>(record.Layer)->GetAttachedTables();
        case lkDrillHoles:  // collar, survey and down-hole tables
            return static_cast<TCXDrillHoleLayer*>(record.Layer)->GetAttachedTables();
        case lkExTriangulation:  // points and triangles
            return static_cast<TCXExTriangulation*>(record.Layer)->GetAttachedTables();
        default:
            return nullptr;
    }
}

}  // namespace zt
