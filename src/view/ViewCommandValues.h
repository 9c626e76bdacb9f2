#pragma once
// The texts the view commands put into their small dialogs and the rules by
// which they read them back after OK: a text that does not parse leaves every
// value of that dialog as it was, without a message. A number the view cannot
// draw (not finite, or beyond the range of its kind) leaves them as they were
// too, and the refusal names it: "<Name> Must Be Between <low> and <high>".
#include <string>

#include "view/ViewDialogParams.h"
#include "view/core/ViewParams.h"

namespace zt {

// The range a typed value must lie in, and its name in the refusal.
struct TValueRange {
    const char* Name;
    double Low, High;
};
// The angles: a bearing or tilt beyond a full turn either way is taken modulo
// 360; ten turns is more than any angle typed on purpose. Dips run as the
// mouse turns them, over and under the top.
inline constexpr TValueRange kBearingRange{"View Bearing", -3600.0, 3600.0};
inline constexpr TValueRange kDipRange{"View Dip", -180.0, 180.0};
inline constexpr TValueRange kTiltRange{"View Tilt", -3600.0, 3600.0};
// Coordinates of the view centre: beyond any survey grid; the scene is drawn in
// single precision about it, so a centre far beyond its data shows nothing.
inline constexpr double kCoordinateLimit = 1e9;
// Axis exaggeration: 0 flattens an axis (the view can no longer be picked
// through), a negative scale mirrors the scene inside out; a thousandfold
// either way is beyond any use.
inline constexpr double kAxisScaleLow = 0.001, kAxisScaleHigh = 1000.0;
// Widths and steps of the view in world units.
inline constexpr double kViewDistanceLimit = 1e9;

// The refusal of value under range, or empty when it lies within (NaN never does).
std::string RangeRefusal(const TValueRange& range, double value);

// Viewing direction: bearing, dip and tilt with 2 decimals.
TViewDirParams DirectionDialogTexts(const TViewParams& params);
// All three or none; false when one does not parse or, with its refusal in
// *refusal, lies beyond its range.
bool ApplyDirectionTexts(const TViewDirParams& texts, TViewParams& params, std::string* refusal = nullptr);

// View centre: x, y, z with 2 decimals.
TCentrePointParams CentreDialogTexts(const TViewParams& params);
bool ApplyCentreTexts(const TCentrePointParams& texts, TViewParams& params, std::string* refusal = nullptr);

// Axis scales: the centre point form relabelled, with its Reset button.
TCentrePointParams AxisScaleDialogTexts(double x, double y, double z);
bool ApplyAxisScaleTexts(const TCentrePointParams& texts, double& x, double& y, double& z,
                         std::string* refusal = nullptr);

// View slice width (the form as it is), in the general number format.
TSliceWidthParams SliceWidthDialogTexts(double width);
// A value above 0 becomes the width and both offsets half of it; else nothing
// changes (a value beyond the limit with its refusal).
bool ApplySliceWidthText(const std::string& text, double& width, double& nearOffset, double& farOffset,
                         std::string* refusal = nullptr);

// Section move distance: relabelled, general number format.
TSliceWidthParams SectionMoveDialogTexts(double distance);
// Grid spacing: relabelled, 2 decimals.
TSliceWidthParams GridSpacingDialogTexts(double spacing);

// Stores a parsed value above 0; anything else keeps the old value. With a
// range, a value above 0 beyond it is refused.
bool ApplyPositiveText(const std::string& text, double& value, const TValueRange* range = nullptr,
                       std::string* refusal = nullptr);
// The section move distance's range.
inline constexpr TValueRange kSectionMoveRange{"Section Move Distance", 0.0, kViewDistanceLimit};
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
