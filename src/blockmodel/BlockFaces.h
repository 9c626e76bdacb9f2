#pragma once
// Block faces: the face table shared by the block drawing and the block
// picking, and the vertex arrays the block model draws from.
//
// A block's eight corners, as the face walks return them (x0, y0, z0 the low
// edges, x1, y1, z1 the high ones):
//   0 x0 y1 z0   1 x0 y0 z0   2 x0 y0 z1   3 x0 y1 z1
//   4 x1 y1 z0   5 x1 y0 z0   6 x1 y0 z1   7 x1 y1 z1
// The face mask has one bit per exposed face. Its bits are not the TBlockFace
// values: here 16 is the top face and 32 the bottom one.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zt {

inline constexpr uint8_t kFaceWest = 1;     // low x
inline constexpr uint8_t kFaceSouth = 2;    // low y
inline constexpr uint8_t kFaceEast = 4;     // high x
inline constexpr uint8_t kFaceNorth = 8;    // high y
inline constexpr uint8_t kFaceTop = 16;     // high z
inline constexpr uint8_t kFaceBottom = 32;  // low z

// Rows in the order of the bits 1, 2, 4, 8, 16, 32: the four corners of each
// face, counter-clockwise seen from outside the block. Row 0 doubles as the
// identity order of a four-point polygon.
extern const int BlockFaceCorners[6][4];
// The outward normal of each row.
extern const float BlockFaceNormals[6][3];
// The rows in the order a block's faces are drawn: west, south, bottom, east,
// north, top.
extern const int BlockFaceDrawOrder[6];

// Red, green, blue bytes of a Windows colour 0x00BBGGRR (red in the low byte).
struct TRgb {
    uint8_t r, g, b;
};
inline TRgb RgbOf(int32_t colour) {
    const uint32_t c = static_cast<uint32_t>(colour);
    return {static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>((c >> 8) & 0xFF),
            static_cast<uint8_t>((c >> 16) & 0xFF)};
}

// Geometry of one draw call: GL_QUADS or GL_TRIANGLES from plain arrays.
// Positions are x, y, z floats per vertex, colours RGBA bytes per vertex.
// Normals are either one per vertex (three signed bytes: 127 and -128 are
// exactly +1 and -1 in GL) or, when PerVertexNormals is false, the single
// normal in Normal for the whole batch.
struct TBlockDrawArrays {
    enum Kind : uint8_t { Quads, Triangles };
    Kind Primitive = Quads;
    std::vector<float> Positions;
    std::vector<int8_t> Normals;
    std::vector<uint8_t> Colours;
    bool PerVertexNormals = true;
    double Normal[3] = {0.0, 0.0, 1.0};

    size_t VertexCount() const { return Positions.size() / 3; }
    // Quads for Quads, triangles for Triangles.
    size_t PrimitiveCount() const { return VertexCount() / (Primitive == Quads ? 4 : 3); }
    void Clear();
    void Reserve(size_t vertices);
    void AddVertex(double x, double y, double z, TRgb c);
    // Adds the normal for the vertex added last; n holds -1, 0 or 1 per axis.
    void AddAxisNormal(const float n[3]);
    // Submits the arrays with glDrawArrays (GL 1.1 client arrays), then leaves
    // the last vertex's colour and normal current, as drawing them one by one
    // would.
    void Submit() const;
};

// What the arrays of a block model were built from; when any of it differs,
// they are built again.
struct TBlockDrawKey {
    uint64_t Generation = 0;
    bool Loaded = false;
    uint8_t Mode = 0;
    int32_t Dims[3] = {};
    int32_t Range[6] = {};
    double Origin[3] = {};
    const void* AxisData[3] = {};
    const void* ClassData = nullptr;
    size_t ClassSize = 0;
    float CutoffValue = 0.0f;
    float DataMin = 0.0f;
    int32_t NumClasses = 0;
    std::vector<float> Bounds;
    std::vector<int32_t> Colours;
    double Plane[4] = {};  // sections only

    bool operator==(const TBlockDrawKey& o) const = default;
};

// Upper limit of the vertices kept in arrays for one model (about 450 MB).
inline constexpr size_t kMaxCachedVertices = size_t{24} << 20;

// Arrays kept between frames with the key they were built for. When the
// geometry would take more than the budget the arrays stay empty and
// Immediate is set: the model is then drawn call by call.
struct TBlockDrawCache {
    TBlockDrawKey Key;
    TBlockDrawArrays Arrays;
    bool Valid = false;
    bool Immediate = false;
    size_t MaxVertices = kMaxCachedVertices;

    void Reset();
};

}  // namespace zt
