#pragma once
// Homogeneous 4x4 transforms of points taken as columns (x, y, z, 1):
// row-major, a translation in column 3, A * B applies B first.
#include "datafile/CXVector3D.h"

namespace zt {

struct TCXMatrix {
    double m[4][4] = {};
};

TCXMatrix MatrixIdentity();
// Element (i, j) = sum over k of a(i, k) b(k, j); either operand may receive the result.
TCXMatrix MatrixMultiply(const TCXMatrix& a, const TCXMatrix& b);
// y' = c y + s z, z' = -s y + c z.
TCXMatrix MatrixRotateX(double angle);
// x' = c x - s z, z' = s x + c z.
TCXMatrix MatrixRotateY(double angle);
// x' = c x + s y, y' = -s x + c y.
TCXMatrix MatrixRotateZ(double angle);
TCXMatrix MatrixScale(double sx, double sy, double sz);
TCXMatrix MatrixTranslate(double tx, double ty, double tz);
// Rows 0 to 2 only; no division by a fourth component.
TCXVector3D TransformPoint(const TCXMatrix& matrix, const TCXVector3D& p);
double* MatrixRow(TCXMatrix& matrix, int row);
const double* MatrixRow(const TCXMatrix& matrix, int row);
double& MatrixElement(TCXMatrix& matrix, int row, int column);
double MatrixElement(const TCXMatrix& matrix, int row, int column);

}  // namespace zt
