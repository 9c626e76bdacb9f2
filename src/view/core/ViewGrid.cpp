#include "view/core/ViewGrid.h"

#include <algorithm>
#include <cmath>

#include "platform/NumberText.h"

namespace zt {

namespace {

constexpr double kSnapWindow = 5.0;  // pixels
// Beyond this many node tests a snap gives up (an oblique view at a tiny spacing).
constexpr double kMaxSnapNodes = 2.0e7;

double Axis(const TCXVector3D& p, int a) { return a == 0 ? p.x : a == 1 ? p.y : p.z; }

void MinMax(const TCXVector3D* pts, int n, int a, double& lo, double& hi) {
    lo = hi = Axis(pts[0], a);
    for (int i = 1; i < n; ++i) {
        lo = std::min(lo, Axis(pts[i], a));
        hi = std::max(hi, Axis(pts[i], a));
    }
}

}  // namespace

bool ViewRectangle(const TPickMatrices& view, const TViewParams& p, int width, int height,
                   TCXVector3D corners[4], double& depth) {
    double wx, wy, d;
    if (!view.Project(p.CentreX, p.CentreY, p.CentreZ, wx, wy, d)) return false;
    const double k[4][2] = {
        {0.0, 0.0}, {double(width), 0.0}, {double(width), double(height)}, {0.0, double(height)}};
    for (int i = 0; i < 4; ++i)
        if (!view.UnProject(k[i][0], k[i][1], d, corners[i].x, corners[i].y, corners[i].z)) return false;
    depth = d;
    return true;
}

void GridCrossings(const TCXVector3D c[4], int width, int height, double s, std::vector<double>& vertices,
                   std::vector<TGridLabel>& labels) {
    vertices.clear();
    labels.clear();
    if (!(s > 0.0)) return;
    const double k[4][2] = {
        {0.0, 0.0}, {double(width), 0.0}, {double(width), double(height)}, {0.0, double(height)}};
    static const double kOffset[4][2] = {{0.0, 8.0}, {-2.0, 8.0}, {0.0, -10.0}, {2.0, 8.0}};
    for (int a = 0; a < 3; ++a) {
        double lo, hi;
        MinMax(c, 4, a, lo, hi);
        const double first = std::ceil(lo / s), last = std::floor(hi / s);
        if (!(last >= first) || last - first >= double(MaxGridLines(width, height))) continue;
        for (double n = first; n <= last; n += 1.0) {
            const double v = n * s;
            for (int e = 0; e < 4; ++e) {
                const TCXVector3D& p = c[e];
                const TCXVector3D& q = c[(e + 1) % 4];
                const double pa = Axis(p, a), qa = Axis(q, a);
                if (!((v >= pa && v < qa) || (v >= qa && v < pa))) continue;
                const double t = (v - pa) / (qa - pa);
                vertices.push_back(p.x + t * (q.x - p.x));
                vertices.push_back(p.y + t * (q.y - p.y));
                vertices.push_back(p.z + t * (q.z - p.z));
                TGridLabel l;
                l.Edge = static_cast<uint8_t>(e);
                l.X = k[e][0] + t * (k[(e + 1) % 4][0] - k[e][0]) + kOffset[e][0];
                l.Y = k[e][1] + t * (k[(e + 1) % 4][1] - k[e][1]) + kOffset[e][1];
                l.Value = v;
                l.Axis = a;
                labels.push_back(l);
            }
        }
    }
}

long long MaxGridLines(int width, int height) {
    const long long side = std::max({width, height, 1});
    return std::clamp<long long>(side / kMinGridLineGapPixels, 1, kMaxGridLinesPerAxis);
}

std::string GridLabelText(const TGridLabel& l) {
    static const char* const kSuffix[3] = {"E", "N", "RL"};
    const int a = l.Axis >= 0 && l.Axis < 3 ? l.Axis : 0;
    std::string text = FormatFixed(l.Value, 2);
    // A value that rounds to zero (-0 itself, or -0.001) has no sign.
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text + kSuffix[a];
}

TWindowBox TextBox(int x, int y, int align, int textWidth, int textHeight) {
    const int w = std::max(0, textWidth), h = std::max(1, textHeight);
    int left = x;
    if (align < 0)
        left = x - w;
    else if (align == 0)
        left = x - w / 2;
    const int bottom = y - h / 2;
    return {left - 1, bottom - 1, left + w + 1, bottom + h + 1};
}

int GridLabelAlignment(uint8_t edge) {
    static const int kAlign[4] = {0, -1, 0, 1};
    return edge < 4 ? kAlign[edge] : 0;
}

bool SnapToGridNode(const TPickMatrices& view, const TCXVector3D corners[4], double s, double wx, double wy,
                    double& best, TCXVector3D& node) {
    if (!(s > 0.0)) return false;
    // Node ranges from the rectangle's box; a node further than the snap window
    // from the mouse in x or y lies outside the pick pyramid, so the box of that
    // pyramid (near to far) narrows the walk without losing any node.
    double lo[3], hi[3];
    for (int a = 0; a < 3; ++a) MinMax(corners, 4, a, lo[a], hi[a]);
    TCXVector3D pyramid[8];
    bool havePyramid = true;
    for (int i = 0; i < 8 && havePyramid; ++i) {
        const double px = wx + ((i & 1) ? kSnapWindow : -kSnapWindow);
        const double py = wy + ((i & 2) ? kSnapWindow : -kSnapWindow);
        const double pz = (i & 4) ? 1.0 : 0.0;
        havePyramid = view.UnProject(px, py, pz, pyramid[i].x, pyramid[i].y, pyramid[i].z);
    }
    long long first[3], last[3];
    double count = 1.0;
    for (int a = 0; a < 3; ++a) {
        double f = std::ceil(lo[a] / s), l = std::floor(hi[a] / s);
        if (l < f) {
            // Flat along this axis between two node layers: take the nearer one.
            const double m = std::round((lo[a] + hi[a]) * 0.5 / s);
            f = l = m;
        }
        if (havePyramid) {
            double plo, phi;
            MinMax(pyramid, 8, a, plo, phi);
            // Widened to the next node outside, so that rounding in the
            // unprojection never drops a node on the window's edge.
            f = std::max(f, std::floor(plo / s));
            l = std::min(l, std::ceil(phi / s));
        }
        if (!(l >= f) || !std::isfinite(f) || !std::isfinite(l)) return false;
        count *= (l - f + 1.0);
        first[a] = static_cast<long long>(f);
        last[a] = static_cast<long long>(l);
    }
    if (count > kMaxSnapNodes) return false;
    bool found = false;
    for (long long i = first[0]; i <= last[0]; ++i)
        for (long long j = first[1]; j <= last[1]; ++j)
            for (long long k = first[2]; k <= last[2]; ++k) {
                const double x = double(i) * s, y = double(j) * s, z = double(k) * s;
                double px, py, pz;
                if (!view.Project(x, y, z, px, py, pz)) continue;
                if (pz < 0.0 || pz > 1.0) continue;
                const double dx = std::fabs(px - wx), dy = std::fabs(py - wy);
                if (dx > kSnapWindow || dy > kSnapWindow) continue;
                const double value = std::min(dx, dy);
                if (value < best) {
                    best = value;
                    node = TCXVector3D(x, y, z);
                    found = true;
                }
            }
    return found;
}

}  // namespace zt
