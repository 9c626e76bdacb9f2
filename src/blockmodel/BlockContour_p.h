#pragma once
// What a block model keeps for its contour surfaces between frames: the
// values of the whole model (so that a new contour value, as every frame of
// the grow animation brings, needs no walk over the paging file), the block
// centres, and the triangles and drawing arrays of the last value drawn.
#include <cstdint>
#include <vector>

namespace zt {

struct TContourCache {
    // The model state the values and centres were read for.
    uint64_t Generation = 0;
    int32_t Dims[3] = {};
    bool ValuesValid = false;
    // All values in block order; empty for a model too large to hold, which
    // is then read a layer pair at a time.
    std::vector<float> Values;
    std::vector<double> CentresX, CentresY, CentresZ;

    // The surface at SurfaceValue for the state above.
    bool SurfaceValid = false;
    uint32_t SurfaceValueBits = 0;
    std::vector<double> Triangles;  // nine doubles a triangle, table order

    // Drawing arrays of Triangles: the triangles with a normal, three
    // vertices each, and that normal at each vertex.
    bool ArraysValid = false;
    std::vector<float> Positions;
    std::vector<float> Normals;
};

// Largest model whose values are held in memory for its contours (1 GB).
inline constexpr int64_t kMaxContourValues = int64_t{1} << 28;

}  // namespace zt
