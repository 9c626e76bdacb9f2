#include "view/LayerTables.h"

#include "drillholes/DrillHoleLayer.h"
#include "surfaces/CXExTriangulation.h"
#include "graphics/GraphicsLayer.h"

namespace zt {

namespace {

// Each entry names its layer's modified flag and file name: an edit made in the
// table editor then counts as a change of the layer, asked about when the layer
// closes, and the table tools put their new tables beside the layer's file.
TCXTableList* WithOwner(TCXTableList* tables, bool* modified, const std::string* fileName) {
    if (tables)
        for (auto& entry : *tables)
            if (entry) {
                entry->OwnerModified = modified;
                entry->OwnerFileName = fileName;
            }
    return tables;
}

}  // namespace

TCXTableList* AttachedTables(const TLayerRecord& record) {
    if (record.Layer == nullptr) return nullptr;
    switch (record.Kind) {
        case lkGraphicsLayer: {
            auto* layer = static_cast<TGraphicsLayer*>(record.Layer);
            return WithOwner(&layer->GetAttachedTables(), &layer->Modified, &layer->FileName);
        }
        case lkDrillHoles: {  // collar, survey and down-hole tables
            auto* layer = static_cast<TCXDrillHoleLayer*>(record.Layer);
            return WithOwner(layer->GetAttachedTables(), &layer->Modified, &layer->FileName);
        }
        case lkExTriangulation: {  // points and triangles
            auto* layer = static_cast<TCXExTriangulation*>(record.Layer);
            return WithOwner(layer->GetAttachedTables(), &layer->Modified, &layer->FileName);
        }
        default:
            return nullptr;
    }
}

}  // namespace zt
