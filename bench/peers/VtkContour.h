#pragma once
// VTK's contour filters over values on a regular grid of points, for the
// contour benchmark. Kept behind a plain interface: VTK's headers build as
// C++17 only.

namespace zt::bench {

class VtkContour {
public:
    // The values (x fastest, then y, then z) stay the caller's and are not copied.
    VtkContour(const float* values, int nx, int ny, int nz, const double origin[3], const double spacing[3]);
    ~VtkContour();
    VtkContour(const VtkContour&) = delete;
    VtkContour& operator=(const VtkContour&) = delete;

    // One contour at value on threads threads (no normals, gradients or
    // scalars); the number of triangles made.
    long long FlyingEdges(float value, int threads);
    long long MarchingCubes(float value, int threads);
    // The thread back end VTK was built with.
    static const char* Backend();

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace zt::bench
