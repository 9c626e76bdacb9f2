#include "view/ViewCommandValues.h"

#include <algorithm>
#include <cmath>

#include "platform/NumberText.h"

namespace zt {

namespace {

std::string Fixed2(double v) { return FormatFixed(v, 2); }

// Parses all texts into values, or changes none of them: not when one does not
// parse, nor when one lies beyond its range (the first such one is refused).
bool ParseAll(const std::string* texts, double** values, const TValueRange* ranges, int n,
              std::string* refusal) {
    double parsed[3];
    for (int i = 0; i < n; ++i)
        if (!ParseDouble(texts[i], parsed[i])) return false;
    for (int i = 0; i < n; ++i) {
        std::string refused = RangeRefusal(ranges[i], parsed[i]);
        if (refused.empty()) continue;
        if (refusal) *refusal = std::move(refused);
        return false;
    }
    for (int i = 0; i < n; ++i) *values[i] = parsed[i];
    return true;
}

// An angle beyond a full turn either way, brought into [0, 360).
double WithinATurn(double degrees) {
    if (degrees >= -360.0 && degrees <= 360.0) return degrees;
    const double a = std::fmod(degrees, 360.0);
    return a < 0.0 ? a + 360.0 : a;
}

TValueRange Coordinate(const char* name) { return {name, -kCoordinateLimit, kCoordinateLimit}; }
TValueRange AxisScale(const char* name) { return {name, kAxisScaleLow, kAxisScaleHigh}; }

}  // namespace

std::string RangeRefusal(const TValueRange& range, double value) {
    if (value >= range.Low && value <= range.High) return {};
    return std::string(range.Name) + " Must Be Between " + FormatGeneral(range.Low) + " and " +
           FormatGeneral(range.High);
}

TViewDirParams DirectionDialogTexts(const TViewParams& p) {
    return {Fixed2(p.Bearing), Fixed2(p.Dip), Fixed2(p.Tilt)};
}

bool ApplyDirectionTexts(const TViewDirParams& t, TViewParams& p, std::string* refusal) {
    const std::string texts[3] = {t.BearingText, t.DipText, t.TiltText};
    double* values[3] = {&p.Bearing, &p.Dip, &p.Tilt};
    const TValueRange ranges[3] = {kBearingRange, kDipRange, kTiltRange};
    if (!ParseAll(texts, values, ranges, 3, refusal)) return false;
    p.Bearing = WithinATurn(p.Bearing);
    p.Tilt = WithinATurn(p.Tilt);
    return true;
}

TCentrePointParams CentreDialogTexts(const TViewParams& p) {
    TCentrePointParams t;
    t.XText = Fixed2(p.CentreX);
    t.YText = Fixed2(p.CentreY);
    t.ZText = Fixed2(p.CentreZ);
    return t;
}

bool ApplyCentreTexts(const TCentrePointParams& t, TViewParams& p, std::string* refusal) {
    const std::string texts[3] = {t.XText, t.YText, t.ZText};
    double* values[3] = {&p.CentreX, &p.CentreY, &p.CentreZ};
    const TValueRange ranges[3] = {Coordinate("Centre X"), Coordinate("Centre Y"), Coordinate("Centre Z")};
    return ParseAll(texts, values, ranges, 3, refusal);
}

TCentrePointParams AxisScaleDialogTexts(double x, double y, double z) {
    TCentrePointParams t;
    t.Caption = "Enter Scales For X, Y and Z Axes";
    t.LabelX = "X Scale";
    t.LabelY = "Y Scale";
    t.LabelZ = "Z Scale";
    t.XText = Fixed2(x);
    t.YText = Fixed2(y);
    t.ZText = Fixed2(z);
    t.ShowReset = true;
    return t;
}

bool ApplyAxisScaleTexts(const TCentrePointParams& t, double& x, double& y, double& z, std::string* refusal) {
    const std::string texts[3] = {t.XText, t.YText, t.ZText};
    double* values[3] = {&x, &y, &z};
    const TValueRange ranges[3] = {AxisScale("X Scale"), AxisScale("Y Scale"), AxisScale("Z Scale")};
    return ParseAll(texts, values, ranges, 3, refusal);
}

TSliceWidthParams SliceWidthDialogTexts(double width) { return {"", "", FormatGeneral(width)}; }

bool ApplySliceWidthText(const std::string& text, double& width, double& nearOffset, double& farOffset,
                         std::string* refusal) {
    static constexpr TValueRange kRange{"Slice Width", 0.0, kViewDistanceLimit};
    double v = width;
    if (!ApplyPositiveText(text, v, &kRange, refusal)) return false;
    width = v;
    nearOffset = v / 2.0;
    farOffset = v / 2.0;
    return true;
}

TSliceWidthParams SectionMoveDialogTexts(double distance) {
    return {"Set Section Move Distance", "Section Move Distance:", FormatGeneral(distance)};
}

TSliceWidthParams GridSpacingDialogTexts(double spacing) {
    return {"Set Grid Spacing", "Grid Spacing", Fixed2(spacing)};
}

bool ApplyPositiveText(const std::string& text, double& value, const TValueRange* range,
                       std::string* refusal) {
    double v;
    if (!ParseDouble(text, v) || !(v > 0.0)) return false;
    if (range) {
        std::string refused = RangeRefusal(*range, v);
        if (!refused.empty()) {
            if (refusal) *refusal = std::move(refused);
            return false;
        }
    }
    value = v;
    return true;
}

bool ApplyAnyText(const std::string& text, double& value) {
    double v;
    if (!ParseDouble(text, v)) return false;
    value = v;
    return true;
}

void TExtentsBox::Merge(const double e[6]) {
    for (int k = 0; k < 3; ++k) {
        Extents[k] = std::min(Extents[k], e[k]);
        Extents[k + 3] = std::max(Extents[k + 3], e[k + 3]);
    }
}

}  // namespace zt
