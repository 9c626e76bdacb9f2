#pragma once
// OpenGL-style matrices (column-major) for the pick tests, computed by hand.
#include <cmath>

namespace zt::test {

struct Matrices {
    double mv[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    double pr[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    int vp[4] = {0, 0, 100, 100};
};

// glOrtho(0, w, 0, h, -10, 10), identity model-view: world x, y are window
// pixels and z = 0 lies at depth 0.5 (a larger z is nearer).
inline Matrices PixelOrtho(int w, int h) {
    Matrices m;
    const double l = 0, r = w, b = 0, t = h, n = -10, f = 10;
    double* p = m.pr;
    for (int i = 0; i < 16; ++i) p[i] = 0;
    p[0] = 2 / (r - l);
    p[5] = 2 / (t - b);
    p[10] = -2 / (f - n);
    p[12] = -(r + l) / (r - l);
    p[13] = -(t + b) / (t - b);
    p[14] = -(f + n) / (f - n);
    p[15] = 1;
    m.vp[2] = w;
    m.vp[3] = h;
    return m;
}

// gluPerspective and gluLookAt.
inline Matrices Camera(const double eye[3], const double centre[3], double fovy, int w, int h, double near,
                       double far) {
    Matrices m;
    const double f = 1 / std::tan(fovy * M_PI / 360), aspect = double(w) / h;
    double* p = m.pr;
    for (int i = 0; i < 16; ++i) p[i] = 0;
    p[0] = f / aspect;
    p[5] = f;
    p[10] = (far + near) / (near - far);
    p[11] = -1;
    p[14] = 2 * far * near / (near - far);
    double F[3] = {centre[0] - eye[0], centre[1] - eye[1], centre[2] - eye[2]};
    double len = std::sqrt(F[0] * F[0] + F[1] * F[1] + F[2] * F[2]);
    for (double& c : F) c /= len;
    const double up[3] = {0, 0, 1};
    double s[3] = {F[1] * up[2] - F[2] * up[1], F[2] * up[0] - F[0] * up[2], F[0] * up[1] - F[1] * up[0]};
    len = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
    for (double& c : s) c /= len;
    const double u[3] = {s[1] * F[2] - s[2] * F[1], s[2] * F[0] - s[0] * F[2], s[0] * F[1] - s[1] * F[0]};
    double* v = m.mv;
    v[0] = s[0], v[4] = s[1], v[8] = s[2];
    v[1] = u[0], v[5] = u[1], v[9] = u[2];
    v[2] = -F[0], v[6] = -F[1], v[10] = -F[2];
    v[3] = v[7] = v[11] = 0;
    v[12] = -(s[0] * eye[0] + s[1] * eye[1] + s[2] * eye[2]);
    v[13] = -(u[0] * eye[0] + u[1] * eye[1] + u[2] * eye[2]);
    v[14] = F[0] * eye[0] + F[1] * eye[1] + F[2] * eye[2];
    v[15] = 1;
    m.vp[2] = w;
    m.vp[3] = h;
    return m;
}

}  // namespace zt::test
