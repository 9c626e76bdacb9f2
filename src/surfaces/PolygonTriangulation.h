#pragma once
// Surfaces from stacks of outlines: the work polygon, and the bands of
// triangles that join outlines tied together by tie lines (and split lines).
#include <cstdint>
#include <memory>
#include <vector>

#include "datafile/CXVector3D.h"
#include "datafile/TrianglePlane.h"

namespace zt {

class TCXTriangulation;

class TPolygon {
public:
    TPolygon() = default;
    // Room for n vertices when n > 2, else none.
    explicit TPolygon(int n);
    TPolygon(const TPolygon& other) { Assign(other); }
    TPolygon& operator=(const TPolygon& other) {
        if (this != &other) Assign(other);
        return *this;
    }

    void Assign(const TPolygon& other);
    // Appends; false once Count has reached Capacity.
    bool Push(double x, double y, double z);
    // The plane through the three vertices spanning the largest triangle;
    // false (plane unchanged) with fewer than 3 vertices or all on one line.
    bool FitPlane();
    bool CalculateCentroid();
    void ComputePlane() { Plane.ComputePlane(); }
    // Whether other's first vertex lies on the positive side of this plane.
    bool SideOfPlane(const TPolygon& other) const;
    void Reverse();

    int32_t Count = 0;
    int32_t Capacity = 0;
    std::vector<TCXVector3D> Vertices;  // Capacity long, Count used
    TTrianglePlane Plane;
    TCXVector3D Centroid;
};

// One join between the two outlines of a pair: vertex positions in the
// first and the second work polygon, and whether it came from a split line.
struct TTieLink {
    int32_t First = 0;
    int32_t Second = 0;
    uint8_t Split = 0;
};

struct TPolygonPair {
    int32_t A = 0;
    int32_t B = 0;
};

// The outlines (each at least 3 vertices, repeats of the same vertex object
// already removed), tie lines and split lines as vertex lists.
struct TOutlineStack {
    std::vector<TPolygon> Polygons;
    std::vector<std::vector<TCXVector3D>> TieLines;
    std::vector<std::vector<TCXVector3D>> SplitLines;
};

// The pairs the tie lines join, then those only the split lines join.
std::vector<TPolygonPair> TiedPairs(const TOutlineStack& stack);

// The surface: every vertex of every outline as a point (outline after
// outline), a band of triangles for every tied pair, normals calculated, in
// the colour given. Fewer than 2 outlines: null.
std::unique_ptr<TCXTriangulation> TriangulateOutlines(TOutlineStack& stack, uint32_t colour);

}  // namespace zt
