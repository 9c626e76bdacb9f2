#include "view/ViewCommandValues.h"

#include <algorithm>

#include "platform/NumberText.h"

namespace zt {

namespace {

std::string Fixed2(double v) { return FormatFixed(v, 2); }

// Parses all texts into values, or changes none of them.
bool ParseAll(const std::string* texts, double** values, int n) {
    double parsed[3];
    for (int i = 0; i < n; ++i)
        if (!ParseDouble(texts[i], parsed[i])) return false;
    for (int i = 0; i < n; ++i) *values[i] = parsed[i];
    return true;
}

}  // namespace

TViewDirParams DirectionDialogTexts(const TViewParams& p) {
    return {Fixed2(p.Bearing), Fixed2(p.Dip), Fixed2(p.Tilt)};
}

bool ApplyDirectionTexts(const TViewDirParams& t, TViewParams& p) {
    const std::string texts[3] = {t.BearingText, t.DipText, t.TiltText};
    double* values[3] = {&p.Bearing, &p.Dip, &p.Tilt};
    return ParseAll(texts, values, 3);
}

TCentrePointParams CentreDialogTexts(const TViewParams& p) {
    TCentrePointParams t;
    t.XText = Fixed2(p.CentreX);
    t.YText = Fixed2(p.CentreY);
    t.ZText = Fixed2(p.CentreZ);
    return t;
}

bool ApplyCentreTexts(const TCentrePointParams& t, TViewParams& p) {
    const std::string texts[3] = {t.XText, t.YText, t.ZText};
    double* values[3] = {&p.CentreX, &p.CentreY, &p.CentreZ};
    return ParseAll(texts, values, 3);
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

bool ApplyAxisScaleTexts(const TCentrePointParams& t, double& x, double& y, double& z) {
    const std::string texts[3] = {t.XText, t.YText, t.ZText};
    double* values[3] = {&x, &y, &z};
    return ParseAll(texts, values, 3);
}

TSliceWidthParams SliceWidthDialogTexts(double width) { return {"", "", FormatGeneral(width)}; }

bool ApplySliceWidthText(const std::string& text, double& width, double& nearOffset, double& farOffset) {
    double v;
    if (!ParseDouble(text, v) || !(v > 0.0)) return false;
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

bool ApplyPositiveText(const std::string& text, double& value) {
    double v;
    if (!ParseDouble(text, v) || !(v > 0.0)) return false;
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
