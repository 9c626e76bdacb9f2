#pragma once
// The drill hole import without its dialog: a new layer from the collar,
// survey and down-hole tables named in the import blocks, with its traces
// built and coloured. The view's import command calls it after the dialog.
#include <memory>

#include "drillholes/DrillHoleLayer.h"
#include "drillholes/DrillImportParams.h"

namespace zt {

class TProgressForm;

// Each table whose file exists is attached in turn (collar, survey, down-hole),
// then ColourTraces runs with the colour block. Each step reports its own
// failures and the layer keeps what was loaded; the layer is named after the
// collar file with ".zdl". Null only when a collar coordinate or depth is not a
// number (the import then adds no layer). With a progress window, its caption
// and bar follow the steps.
std::unique_ptr<TCXDrillHoleLayer> ImportDrillHoles(const TDrillImportParams& params,
                                                    TProgressForm* progress = nullptr);

// path with its extension (if any) replaced by ".zdl".
std::string DrillLayerFileName(const std::string& collarPath);

}  // namespace zt
