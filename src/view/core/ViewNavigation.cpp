#include "view/core/ViewNavigation.h"

#include <cmath>

#include "platform/NumberText.h"

namespace zt {

std::string StatusTripleText(double a, double b, double c) {
    return FormatC("%-.2lf: %-.2lf: %-.2lf", a, b, c);
}

std::string DrillHoleStatusText(const std::string& hole, float depth) {
    return hole + " - " + FormatFixed(static_cast<double>(depth), 2) + "m";
}

void TurnView(TViewParams& p, int dx, int dy) {
    p.Bearing += dx;
    p.Dip += dy;
    if (p.Bearing > 360.0) p.Bearing -= 360.0;
    if (p.Bearing < 0.0) p.Bearing += 360.0;
    if (p.Dip > 180.0) p.Dip -= 360.0;
    if (p.Dip < -180.0) p.Dip += 360.0;
}

void FlyOverStep(TViewParams& p) {
    p.Bearing += 1.0;
    if (p.Bearing > 360.0) p.Bearing -= 360.0;
}

TStatusBarTarget StatusBarTargetAt(int x) {
    if (x > 200 && x < 400) return TStatusBarTarget::ViewCentre;
    if (x > 400 && x < 600) return TStatusBarTarget::ViewDirection;
    return TStatusBarTarget::None;
}

void ArrowKeyOffset(TArrowKey key, int width, int height, int& dx, int& dy) {
    dx = 0;
    dy = 0;
    switch (key) {
        case TArrowKey::Left:
            dx = static_cast<int>(-width * 0.25);
            break;
        case TArrowKey::Right:
            dx = static_cast<int>(width * 0.25);
            break;
        case TArrowKey::Up:
            dy = static_cast<int>(height * 0.25);
            break;
        case TArrowKey::Down:
            dy = static_cast<int>(-height * 0.25);
            break;
    }
}

bool CentreDepthOf(const TPickMatrices& view, const TViewParams& p, double& depth) {
    double wx, wy, wz;
    if (!view.Project(p.CentreX, p.CentreY, p.CentreZ, wx, wy, wz)) return false;
    depth = wz;
    return true;
}

void ApplyPanStep(TViewParams& p, const TCXVector3D& panStart, const TCXVector3D& cursor) {
    p.CentreX += panStart.x - cursor.x;
    p.CentreY += panStart.y - cursor.y;
    p.CentreZ += panStart.z - cursor.z;
}

bool ArrowKeyCentre(const TPickMatrices& view, const TViewParams& p, int width, int height, int dx, int dy,
                    TCXVector3D& centre) {
    double d;
    if (!CentreDepthOf(view, p, d)) return false;
    TCXVector3D c;
    if (!view.UnProject(width * 0.5 + dx, height * 0.5 + dy, d, c.x, c.y, c.z)) return false;
    centre = c;
    return true;
}

bool SectionStepCentre(const TPickMatrices& view, const TViewParams& p, int width, int height,
                       double distance, bool forward, TCXVector3D& centre) {
    double d;
    if (!CentreDepthOf(view, p, d)) return false;
    const double cx = width * 0.5, cy = height * 0.5;
    TCXVector3D farP, nearP;
    if (!view.UnProject(cx, cy, 1.0, farP.x, farP.y, farP.z)) return false;
    if (!view.UnProject(cx, cy, 0.0, nearP.x, nearP.y, nearP.z)) return false;
    const TCXVector3D e = farP - nearP;
    const double length = std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z);
    if (!(length > 0.0)) return false;
    const double depth = forward ? d + distance / length : d - distance / length;
    TCXVector3D c;
    if (!view.UnProject(cx, cy, depth, c.x, c.y, c.z)) return false;
    centre = c;
    return true;
}

}  // namespace zt
