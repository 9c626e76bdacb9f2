#pragma once
// The drill hole import without its dialog: a new layer from the collar,
// survey and down-hole tables named in the import blocks, with its traces
// built and coloured. The view's import command calls it after the dialog.
#include <memory>
#include <string>
#include <vector>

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

// The warning for hole names that more than one collar has (blanks around a
// name do not count), in the order of their first collar: the count and the
// first five names. Empty when every hole is named once. The import shows it
// once, at its end.
std::string RepeatedHolesWarning(const std::vector<TCXDrillHoleCollar>& collars);

// path with its extension (if any) replaced by ".zdl".
std::string DrillLayerFileName(const std::string& collarPath);

}  // namespace zt
