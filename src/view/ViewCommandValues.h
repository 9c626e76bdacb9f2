#pragma once
// The texts the view commands put into their small dialogs and the rules by
// which they read them back after OK: a text that does not parse leaves every
// value of that dialog as it was, without a message.
#include <string>

#include "view/ViewDialogParams.h"
#include "view/core/ViewParams.h"

namespace zt {

// Viewing direction: bearing, dip and tilt with 2 decimals.
TViewDirParams DirectionDialogTexts(const TViewParams& params);
// All three or none; false when one does not parse.
bool ApplyDirectionTexts(const TViewDirParams& texts, TViewParams& params);

// View centre: x, y, z with 2 decimals.
TCentrePointParams CentreDialogTexts(const TViewParams& params);
bool ApplyCentreTexts(const TCentrePointParams& texts, TViewParams& params);

// Axis scales: the centre point form relabelled, with its Reset button.
TCentrePointParams AxisScaleDialogTexts(double x, double y, double z);
bool ApplyAxisScaleTexts(const TCentrePointParams& texts, double& x, double& y, double& z);

// View slice width (the form as it is), in the general number format.
TSliceWidthParams SliceWidthDialogTexts(double width);
// A value above 0 becomes the width and both offsets half of it; else nothing changes.
bool ApplySliceWidthText(const std::string& text, double& width, double& nearOffset, double& farOffset);

// Section move distance: relabelled, general number format.
TSliceWidthParams SectionMoveDialogTexts(double distance);
// Grid spacing: relabelled, 2 decimals.
TSliceWidthParams GridSpacingDialogTexts(double spacing);

// Stores a parsed value above 0; anything else keeps the old value.
bool ApplyPositiveText(const std::string& text, double& value);
// Stores any parsed value, whatever its sign.
bool ApplyAnyText(const std::string& text, double& value);

// Extents merged over layers: minimum x, y, z, maximum x, y, z.
struct TExtentsBox {
    double Extents[6] = {1e32, 1e32, 1e32, -1e32, -1e32, -1e32};
    void Merge(const double e[6]);
    // No layer reported extents.
    bool Empty() const { return Extents[0] == 1e32; }
};

}  // namespace zt
