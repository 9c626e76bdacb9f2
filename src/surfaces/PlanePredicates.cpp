#include "surfaces/PlanePredicates.h"

#include <cmath>

namespace zt::plane {

namespace {

// Error-free transformations: x + y equals the exact result, x its rounding.
inline void TwoSum(double a, double b, double& x, double& y) {
    x = a + b;
    const double bv = x - a, av = x - bv;
    y = (a - av) + (b - bv);
}
inline void FastTwoSum(double a, double b, double& x, double& y) {
    x = a + b;
    y = b - (x - a);
}
inline void TwoProduct(double a, double b, double& x, double& y) {
    x = a * b;
    y = std::fma(a, b, -x);
}

// Expansions: arrays of doubles of increasing magnitude that do not overlap,
// whose exact sum is the value; zeros are left out, so the last entry gives
// the sign.
int Sum(const double* e, int m, const double* f, int n, double* h) {
    if (m == 0) {
        for (int k = 0; k < n; ++k) h[k] = f[k];
        return n;
    }
    if (n == 0) {
        for (int k = 0; k < m; ++k) h[k] = e[k];
        return m;
    }
    // Merge by magnitude, carrying the running sum (linear in m + n).
    int i = 0, j = 0, out = 0;
    double q, qn, hh;
    auto takeE = [&](double f0) { return (f0 > e[i]) == (f0 > -e[i]); };
    if (takeE(f[0])) q = e[i++];
    else q = f[j++];
    if (i < m && j < n) {
        if (takeE(f[j])) FastTwoSum(e[i++], q, qn, hh);
        else FastTwoSum(f[j++], q, qn, hh);
        q = qn;
        if (hh != 0) h[out++] = hh;
        while (i < m && j < n) {
            if (takeE(f[j])) TwoSum(q, e[i++], qn, hh);
            else TwoSum(q, f[j++], qn, hh);
            q = qn;
            if (hh != 0) h[out++] = hh;
        }
    }
    while (i < m) {
        TwoSum(q, e[i++], qn, hh);
        q = qn;
        if (hh != 0) h[out++] = hh;
    }
    while (j < n) {
        TwoSum(q, f[j++], qn, hh);
        q = qn;
        if (hh != 0) h[out++] = hh;
    }
    if (q != 0 || out == 0) h[out++] = q;
    return out;
}

int Scale(const double* e, int m, double b, double* h) {
    if (m == 0 || b == 0) return 0;
    double q, hh;
    TwoProduct(e[0], b, q, hh);
    int out = 0;
    if (hh != 0) h[out++] = hh;
    for (int k = 1; k < m; ++k) {
        double p1, p0, s;
        TwoProduct(e[k], b, p1, p0);
        TwoSum(q, p0, s, hh);
        if (hh != 0) h[out++] = hh;
        FastTwoSum(p1, s, q, hh);
        if (hh != 0) h[out++] = hh;
    }
    if (q != 0) h[out++] = q;
    return out;
}

// h = e * f; t is work space of at least 2 * m * n + 2 * m doubles.
int Product(const double* e, int m, const double* f, int n, double* h, double* t) {
    int len = 0;
    double* part = t;
    double* acc = t + 2 * m;
    for (int j = 0; j < n; ++j) {
        const int p = Scale(e, m, f[j], part);
        const int l = Sum(h, len, part, p, acc);
        for (int k = 0; k < l; ++k) h[k] = acc[k];
        len = l;
    }
    return len;
}

int Negate(double* e, int m) {
    for (int k = 0; k < m; ++k) e[k] = -e[k];
    return m;
}

inline int SignOf(const double* e, int m) { return m == 0 ? 0 : (e[m - 1] > 0) - (e[m - 1] < 0); }

// a - b exactly, as an expansion of one or two entries.
inline int Diff(double a, double b, double* h) {
    double x, y;
    TwoSum(a, -b, x, y);
    int n = 0;
    if (y != 0) h[n++] = y;
    if (x != 0) h[n++] = x;
    return n;
}

// p * q - r * s exactly.
int CrossTerm(const double* p, int np, const double* q, int nq, const double* r, int nr, const double* s, int ns,
              double* h) {
    double a[8], b[8], t[32];
    const int na = Product(p, np, q, nq, a, t);
    const int nb = Negate(b, Product(r, nr, s, ns, b, t));
    return Sum(a, na, b, nb, h);
}

int OrientExact(double au, double av, double bu, double bv, double cu, double cv) {
    double x1[2], y1[2], x2[2], y2[2], h[16];
    const int n1 = Diff(bu, au, x1), m1 = Diff(bv, av, y1), n2 = Diff(cu, au, x2), m2 = Diff(cv, av, y2);
    return SignOf(h, CrossTerm(x1, n1, y2, m2, y1, m1, x2, n2, h));
}

int InCircleExact(double au, double av, double bu, double bv, double cu, double cv, double du, double dv) {
    double ax[2], ay[2], bx[2], by[2], cx[2], cy[2];
    const int nax = Diff(au, du, ax), nay = Diff(av, dv, ay);
    const int nbx = Diff(bu, du, bx), nby = Diff(bv, dv, by);
    const int ncx = Diff(cu, du, cx), ncy = Diff(cv, dv, cy);
    // Lifts: x^2 + y^2 of each.
    auto lift = [](const double* x, int nx, const double* y, int ny, double* h) {
        double a[8], b[8], t[32];
        const int na = Product(x, nx, x, nx, a, t);
        const int nb = Product(y, ny, y, ny, b, t);
        return Sum(a, na, b, nb, h);
    };
    double la[16], lb[16], lc[16];
    const int nla = lift(ax, nax, ay, nay, la), nlb = lift(bx, nbx, by, nby, lb), nlc = lift(cx, ncx, cy, ncy, lc);
    double bc[16], ca[16], ab[16];
    const int nbc = CrossTerm(bx, nbx, cy, ncy, cx, ncx, by, nby, bc);
    const int nca = CrossTerm(cx, ncx, ay, nay, ax, nax, cy, ncy, ca);
    const int nab = CrossTerm(ax, nax, by, nby, bx, nbx, ay, nay, ab);
    double t[2 * 16 * 16 + 32];
    double pa[512], pb[512], pc[512], s1[1024], s2[1536];
    const int npa = Product(la, nla, bc, nbc, pa, t);
    const int npb = Product(lb, nlb, ca, nca, pb, t);
    const int npc = Product(lc, nlc, ab, nab, pc, t);
    const int ns1 = Sum(pa, npa, pb, npb, s1);
    return SignOf(s2, Sum(s1, ns1, pc, npc, s2));
}

// Whether d = a - b is exact, whole and below 2^12 in size.
inline bool SmallWhole(double a, double b, double d) {
    if (!(std::fabs(d) < 4096.0) || d != std::trunc(d)) return false;
    double x, y;
    TwoSum(a, -b, x, y);
    return y == 0;
}

}  // namespace

namespace detail {

int OrientClose(double au, double av, double bu, double bv, double cu, double cv, double det) {
    if (!std::isfinite(det)) return det > 0 ? 1 : (det < 0 ? -1 : 0);
    return OrientExact(au, av, bu, bv, cu, cv);
}

int InCircleClose(double au, double av, double bu, double bv, double cu, double cv, double du, double dv, double det) {
    if (!std::isfinite(det)) return det > 0 ? 1 : (det < 0 ? -1 : 0);
    // Small whole differences (a grid in whole units): every product and sum
    // of the quick value was exact.
    const double adx = au - du, ady = av - dv, bdx = bu - du, bdy = bv - dv, cdx = cu - du, cdy = cv - dv;
    if (SmallWhole(au, du, adx) && SmallWhole(av, dv, ady) && SmallWhole(bu, du, bdx) && SmallWhole(bv, dv, bdy) &&
        SmallWhole(cu, du, cdx) && SmallWhole(cv, dv, cdy))
        return (det > 0) - (det < 0);
    return InCircleExact(au, av, bu, bv, cu, cv, du, dv);
}

}  // namespace detail

}  // namespace zt::plane
