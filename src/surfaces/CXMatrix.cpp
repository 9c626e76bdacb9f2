#include "surfaces/CXMatrix.h"

#include <cmath>

namespace zt {

TCXMatrix MatrixIdentity() {
    TCXMatrix r;
    for (int i = 0; i < 4; ++i) r.m[i][i] = 1.0;
    return r;
}

TCXMatrix MatrixMultiply(const TCXMatrix& a, const TCXMatrix& b) {
    TCXMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

TCXMatrix MatrixRotateX(double angle) {
    TCXMatrix r = MatrixIdentity();
    const double c = std::cos(angle), s = std::sin(angle);
    r.m[1][1] = c;
    r.m[1][2] = s;
    r.m[2][1] = -s;
    r.m[2][2] = c;
    return r;
}

TCXMatrix MatrixRotateY(double angle) {
    TCXMatrix r = MatrixIdentity();
    const double c = std::cos(angle), s = std::sin(angle);
    r.m[0][0] = c;
    r.m[0][2] = -s;
    r.m[2][0] = s;
    r.m[2][2] = c;
    return r;
}

TCXMatrix MatrixRotateZ(double angle) {
    TCXMatrix r = MatrixIdentity();
    const double c = std::cos(angle), s = std::sin(angle);
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

TCXMatrix MatrixScale(double sx, double sy, double sz) {
    TCXMatrix r = MatrixIdentity();
    r.m[0][0] = sx;
    r.m[1][1] = sy;
    r.m[2][2] = sz;
    return r;
}

TCXMatrix MatrixTranslate(double tx, double ty, double tz) {
    TCXMatrix r = MatrixIdentity();
    r.m[0][3] = tx;
    r.m[1][3] = ty;
    r.m[2][3] = tz;
    return r;
}

TCXVector3D TransformPoint(const TCXMatrix& a, const TCXVector3D& p) {
    double out[3];
    for (int r = 0; r < 3; ++r) out[r] = a.m[r][0] * p.x + a.m[r][1] * p.y + a.m[r][2] * p.z + a.m[r][3];
    return {out[0], out[1], out[2]};
}

double* MatrixRow(TCXMatrix& matrix, int row) { return matrix.m[row]; }
const double* MatrixRow(const TCXMatrix& matrix, int row) { return matrix.m[row]; }
double& MatrixElement(TCXMatrix& matrix, int row, int column) { return matrix.m[row][column]; }
double MatrixElement(const TCXMatrix& matrix, int row, int column) { return matrix.m[row][column]; }

}  // namespace zt
