#pragma once
// The plane through three points, with side tests and line intersection.
// Nothing is normalised except UnitNormal; every test is exact.
#include "datafile/CXVector3D.h"

namespace zt {

class TTrianglePlane {
public:
    TTrianglePlane() = default;
    TTrianglePlane(double x0, double y0, double z0, double x1, double y1, double z1, double x2, double y2,
                   double z2);

    bool SetPoints(const TCXVector3D& p0, const TCXVector3D& p1, const TCXVector3D& p2);
    // Normal = (p1 - p0) x (p2 - p0).
    void ComputeNormal();
    // False when the normal has length 0 (corners on one line or coincident).
    bool NormaliseNormal();
    // UnitNormal into out when NormaliseNormal succeeds; out is untouched otherwise.
    bool GetUnitNormal(TCXVector3D& out);
    bool ComputePlane();

    // A x + B y + C z + D, a signed distance scaled by the normal's length.
    double Evaluate(const TCXVector3D& v) const { return A * v.x + B * v.y + C * v.z + D; }
    // A point on the plane counts as positive.
    bool IsOnPositiveSide(const TCXVector3D& v) const { return Evaluate(v) >= 0.0; }
    // 0 on the plane, 1 positive side, 2 negative side.
    int ClassifyPoint(const TCXVector3D& v) const;
    // Where the infinite line through p and q meets the plane; false (out untouched)
    // when the line is parallel to it or the plane is degenerate.
    bool IntersectLine(const TCXVector3D& p, const TCXVector3D& q, TCXVector3D& out) const;

    TCXVector3D Points[3];
    TCXVector3D Normal;
    double A = 0.0, B = 0.0, C = 0.0, D = 0.0;
    TCXVector3D UnitNormal;
};

}  // namespace zt
