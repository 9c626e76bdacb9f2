#include "drillholes/DrillNumbers_p.h"

#include <cmath>

namespace zt::drill {

bool ParseNumber(std::string_view text, double& value) {
    double v = 0;
    if (!ParseDouble(text, v) || !std::isfinite(v)) return false;
    value = v;
    return true;
}

bool ParseFloat(std::string_view text, float& value) {
    double v = 0;
    if (!ParseNumber(text, v)) return false;
    const float f = static_cast<float>(v);
    if (!std::isfinite(f)) return false;
    value = f;
    return true;
}

}  // namespace zt::drill
