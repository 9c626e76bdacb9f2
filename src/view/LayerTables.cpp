#include "view/LayerTables.h"

#include "drillholes/DrillHoleLayer.h"
#include "surfaces/CXExTriangulation.h"
#include "view/core/GraphicsLayer.h"

namespace zt {

namespace {

// Each entry names its layer's modified flag: an edit made in the table editor
// then counts as a change of the layer, asked about when the layer closes.
TCXTableList* WithOwnerFlag(TCXTableList* tables, bool* modified) {
    if (tables)
        for (auto& entry : *tables)
            if (entry) entry->OwnerModified = modified;
    return tables;
}

}  // namespace

TCXTableList* AttachedTables(const TLayerRecord& record) {
    if (record.Layer == nullptr) return nullptr;
    switch (record.Kind) {
        case lkGraphicsLayer: {
            auto* layer = static_cast<TGraphicsLayer*>(record.Layer);
            return WithOwnerFlag(&layer->GetAttachedTables(), &layer->Modified);
        }
        case lkDrillHoles: {  // collar, survey and down-hole tables
            auto* layer = static_cast<TCXDrillHoleLayer*>(record.Layer);
            return WithOwnerFlag(layer->GetAttachedTables(), &layer->Modified);
        }
        case lkExTriangulation: {  // points and triangles
            auto* layer = static_cast<TCXExTriangulation*>(record.Layer);
            return WithOwnerFlag(layer->GetAttachedTables(), &layer->Modified);
        }
        default:
            return nullptr;
    }
}

}  // namespace zt
