#pragma once
// The attached data tables of a layer, asked of the layer by its kind: the one
// place that knows which kinds keep tables.
#include "datafile/TableEntry.h"
#include "view/core/LayerRecord.h"

namespace zt {

// The layer's attached-table list, or null for a kind without tables (block
// models, plain triangulations, surface maps) or an entry without its layer.
// Every entry of the list names the layer's modified flag and file name as its
// owner's.
TCXTableList* AttachedTables(const TLayerRecord& record);

}  // namespace zt
