#include "datafile/TrianglePlane.h"

#include <cmath>

namespace zt {

TTrianglePlane::TTrianglePlane(double x0, double y0, double z0, double x1, double y1, double z1, double x2,
                               double y2, double z2) {
    Points[0] = {x0, y0, z0};
    Points[1] = {x1, y1, z1};
    Points[2] = {x2, y2, z2};
    ComputeNormal();
    ComputePlane();
}

bool TTrianglePlane::SetPoints(const TCXVector3D& p0, const TCXVector3D& p1, const TCXVector3D& p2) {
    Points[0] = p0;
    Points[1] = p1;
    Points[2] = p2;
    ComputeNormal();
    ComputePlane();
    return true;
}

void TTrianglePlane::ComputeNormal() {
    const TCXVector3D u = Points[1] - Points[0];
    const TCXVector3D v = Points[2] - Points[0];
    Normal = {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}

bool TTrianglePlane::NormaliseNormal() {
    const double len = std::sqrt(Normal.x * Normal.x + Normal.y * Normal.y + Normal.z * Normal.z);
    if (len == 0.0) return false;
    UnitNormal = {Normal.x / len, Normal.y / len, Normal.z / len};
    return true;
}

bool TTrianglePlane::GetUnitNormal(TCXVector3D& out) {
    if (!NormaliseNormal()) return false;
    out = UnitNormal;
    return true;
}

bool TTrianglePlane::ComputePlane() {
    const double x0 = Points[0].x, y0 = Points[0].y, z0 = Points[0].z;
    const double x1 = Points[1].x, y1 = Points[1].y, z1 = Points[1].z;
    const double x2 = Points[2].x, y2 = Points[2].y, z2 = Points[2].z;
    A = y0 * (z1 - z2) + y1 * (z2 - z0) + y2 * (z0 - z1);
    B = z0 * (x1 - x2) + z1 * (x2 - x0) + z2 * (x0 - x1);
    C = x0 * (y1 - y2) + x1 * (y2 - y0) + x2 * (y0 - y1);
    D = -(A * x2 + B * y2 + C * z2);
    return true;
}

int TTrianglePlane::ClassifyPoint(const TCXVector3D& v) const {
    const double s = Evaluate(v);
    if (s == 0.0) return 0;
    return s > 0.0 ? 1 : 2;
}

bool TTrianglePlane::IntersectLine(const TCXVector3D& p, const TCXVector3D& q, TCXVector3D& out) const {
    const TCXVector3D d = q - p;
    const double den = A * d.x + B * d.y + C * d.z;
    if (den == 0.0) return false;
    const double t = Evaluate(p) / den;
    out = {p.x - d.x * t, p.y - d.y * t, p.z - d.z * t};
    return true;
}

}  // namespace zt
