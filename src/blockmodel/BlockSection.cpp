#include "blockmodel/BlockSection.h"

#include <algorithm>
#include <cmath>

#include "datafile/TrianglePlane.h"

namespace zt {

const uint8_t kCubeEdges[12][2] = {
    {0, 1}, {1, 2}, {2, 3}, {3, 0},  // low y
    {4, 5}, {5, 6}, {6, 7}, {7, 4},  // high y
    {0, 4}, {1, 5}, {2, 6}, {3, 7},  // along y
};

int SectionCase(const TTrianglePlane& plane, const TCXVector3D corners[8]) {
    int c = 0;
    for (int n = 0; n < 8; ++n)
        if (plane.IsOnPositiveSide(corners[n])) c |= 1 << n;
    return c;
}

int SectionPolygon(const TTrianglePlane& plane, const TCXVector3D corners[8], int c, TCXVector3D out[6]) {
    if (c <= 0 || c >= 255) return 0;
    int n = 0;
    for (const auto& e : kCubeEdges) {
        const bool a = (c >> e[0]) & 1, b = (c >> e[1]) & 1;
        if (a == b || n == 6) continue;
        TCXVector3D p;
        if (plane.IntersectLine(corners[e[0]], corners[e[1]], p)) out[n++] = p;
    }
    if (n < 3) return n;

    // Order the points by their angle round the centroid in the plane. The
    // polygon is convex, so that is its boundary order.
    TCXVector3D centre;
    for (int i = 0; i < n; ++i) centre = centre + out[i];
    centre = {centre.x / n, centre.y / n, centre.z / n};
    const TCXVector3D N{plane.A, plane.B, plane.C};
    // u: any direction in the plane; v = N x u.
    TCXVector3D u =
        std::fabs(N.x) <= std::fabs(N.y) && std::fabs(N.x) <= std::fabs(N.z)
            ? TCXVector3D{0.0, -N.z, N.y}
            : (std::fabs(N.y) <= std::fabs(N.z) ? TCXVector3D{-N.z, 0.0, N.x} : TCXVector3D{-N.y, N.x, 0.0});
    const TCXVector3D v{N.y * u.z - N.z * u.y, N.z * u.x - N.x * u.z, N.x * u.y - N.y * u.x};
    double angle[6];
    for (int i = 0; i < n; ++i) {
        const TCXVector3D d = out[i] - centre;
        angle[i] = std::atan2(d.x * v.x + d.y * v.y + d.z * v.z, d.x * u.x + d.y * u.y + d.z * u.z);
    }
    int order[6] = {0, 1, 2, 3, 4, 5};
    // Clockwise round N, which points to the positive side: the triangles of
    // the fan then face the negative corners.
    std::sort(order, order + n, [&angle](int a, int b) { return angle[a] > angle[b]; });
    TCXVector3D sorted[6];
    for (int i = 0; i < n; ++i) sorted[i] = out[order[i]];
    std::copy(sorted, sorted + n, out);
    return n;
}

}  // namespace zt
