#pragma once
// The plain triangulated surface: points, triangles that index them, the
// display header, an optional RGBA texture, and its ".ztr" file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "datafile/CXVector3D.h"
#include "surfaces/SurfaceBody.h"

namespace zt {

class FileHandle;
class TTrianglePlane;

inline constexpr uint8_t kTriangleHidden = 0x20;

// One vertex, 32 bytes in the file: a flag byte free for a builder's marks
// (written as 0), seven fill bytes, then X, Y, Z.
struct TCXTriangulationPoint {
    uint8_t Flags = 0;
    uint8_t Fill[7] = {};
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;

    bool operator==(const TCXVector3D& v) const { return X == v.x && Y == v.y && Z == v.z; }
    TCXVector3D Position() const { return {X, Y, Z}; }
};
static_assert(sizeof(TCXTriangulationPoint) == 32);

// One triangle, 28 bytes in the file: flags (0x20 hidden), three 0-based
// point indices and the unit normal.
struct TCXTriangulationIndices {
    uint8_t Flags = 0;
    uint8_t Fill[3] = {};
    int32_t P1 = 0;
    int32_t P2 = 0;
    int32_t P3 = 0;
    float NX = 0.0f;
    float NY = 0.0f;
    float NZ = 0.0f;

    bool Hidden() const { return (Flags & kTriangleHidden) != 0; }
};
static_assert(sizeof(TCXTriangulationIndices) == 28);

// The 536-byte header, held as the file holds it. Fields nothing here uses
// are carried unchanged from a file to its next save.
struct TCXTriangulationHeader {
    static constexpr size_t kSize = 536;

    int32_t Size = 536;
    char Version[16] = "Version 1.0";
    int32_t NumPoints = 0;
    int32_t NumTriangles = 0;
    int32_t FormatTag = 4;
    uint32_t Colour = 0xFFFFFF;  // 0x00BBGGRR
    int32_t TextureWidth = 0;
    int32_t TextureHeight = 0;
    int32_t Reserved44 = 0;
    uint8_t ReservedBlock[64] = {};
    uint8_t TextureOn = 0;
    uint8_t Reserved113[3] = {};
    int32_t Reserved116 = 0;
    TCXVector3D DisplayOffset;
    uint8_t OffsetOn = 0;
    uint8_t Reserved145[3] = {};
    int32_t Reserved148 = 0;
    uint8_t Reserved152 = 0;
    uint8_t SectionLineMode = 0;
    uint8_t Reserved154[2] = {};
    int32_t Reserved156 = 0;
    int32_t Reserved160 = 0;
    int8_t Reserved164 = 0;
    uint8_t Reserved165[371] = {};

    // The stored bytes (little-endian), and back.
    void Encode(uint8_t out[kSize]) const;
    static TCXTriangulationHeader Decode(const uint8_t in[kSize]);
};

// What the drawing submits: three vertices per visible triangle with that
// triangle's normal on each, in triangle order.
struct TTriangulationGeometry {
    std::vector<float> Vertices;  // x, y, z per vertex (displayed positions)
    std::vector<float> Normals;   // nx, ny, nz per vertex
    size_t VertexCount() const { return Vertices.size() / 3; }
};

// A section line: where one triangle crosses a plane.
struct TSectionSegment {
    TCXVector3D A;
    TCXVector3D B;
};

class TCXTriangulation
    : public TSurfaceBody<TCXTriangulation, TCXTriangulationPoint, TCXTriangulationIndices,
                          TCXTriangulationHeader> {
public:
    // An empty new surface: IsNew.
    TCXTriangulation();
    // The same; the arguments are not used.
    TCXTriangulation(int, int);
    // Reads a ".ztr" file (failures are reported); Loaded() tells whether it was read whole.
    explicit TCXTriangulation(const std::string& fileName);
    // Reads a ".ztr" stream from the handle's current position.
    explicit TCXTriangulation(FileHandle& handle);
    ~TCXTriangulation();
    TCXTriangulation(const TCXTriangulation&) = delete;
    TCXTriangulation& operator=(const TCXTriangulation&) = delete;

    // Empties both lists, a default header, no name, no pixels; IsNew and Modified false.
    void Clear();

    // --- File ---
    bool LoadFromFile(const std::string& fileName);
    bool ReadFromHandle(FileHandle& handle);
    // Saves through a temporary file beside the target that replaces it only
    // once it is whole: a failed save leaves the old file as it was.
    bool SaveToFile(const std::string& fileName);
    bool WriteToHandle(FileHandle& handle);
    // GOCAD TSurf text; the target is replaced only once the text is whole.
    bool ExportGOCAD(const std::string& path);

    // --- Points ---
    int AddPoint(const TCXTriangulationPoint& point);
    int AddPointXYZ(const TCXVector3D& v);
    // Unchecked.
    TCXTriangulationPoint* PointAt(int index);
    // Null outside 0..count-1; otherwise the point, which the cursor then points at.
    TCXTriangulationPoint* GetPoint(int index);
    void ResetPointCursor();
    TCXTriangulationPoint* NextPoint();
    // Index of the first point exactly equal to v (0.0 equals -0.0); -1 when none.
    int FindPoint(const TCXVector3D& v) const;

    // --- Triangles ---
    int AddTriangle(const TCXTriangulationIndices& triangle);
    int AddTriangle(int p1, int p2, int p3);
    void ClearTriangles();
    TCXTriangulationIndices* TriangleAt(int index);
    void ResetTriangleCursor();
    TCXTriangulationIndices* NextTriangle();
    bool CalculateNormals();

    // --- Building the triangles from the points ---
    // Each replaces every triangle (also when it then fails) and leaves the
    // normals zero; false with fewer than 3 points. Three points on one line
    // make no triangle.
    // In the coordinate plane (axisU, axisV) (0 X, 1 Y, 2 Z), with a search
    // radius (0 or less: none) and the eight-sector neighbour filter; the
    // triangles are then made counter-clockwise in that plane.
    bool TriangulatePlanar(int axisU, int axisV, double radius);
    // As the points lie in the window under the current GL model-view and
    // projection matrices and viewport (read from the current context).
    bool TriangulateInView();
    // The same under the given matrices (OpenGL's column-major order) and viewport.
    bool TriangulateInView(const double modelView[16], const double projection[16], const int viewport[4]);
    // Swaps P2 and P3 of every triangle that does not turn counter-clockwise
    // in (axisU, axisV); triangles with a corner outside the point list are left.
    void OrientTriangles(int axisU, int axisV);

    // --- Display settings ---

    // Callers that change points or triangles through the pointers handed out
    // need not call this: handing out a writable pointer marks the derived
    // data (drawing arrays, look-up indices) stale already.
    void GeometryChanged();
    // --- Clipping and elevation (working plane U, V; axes 0 X, 1 Y, 2 Z) ---
    // The parts of the visible triangles inside the polygon seen along
    // viewAxis (0: U = Y, V = Z; 1: U = X, V = Z; 2: U = X, V = Y), as a new
    // surface. Vertices the polygon adds lie on the surface.
    std::unique_ptr<TCXTriangulation> ClipToPolygon(const TCXVector3D* polygon, int count,
                                                    unsigned char viewAxis) const;
    // The point on the first triangle, in triangle order, that holds `point`
    // in (U, V) and has an area there: appended at out[*count], *count goes
    // up. False, with both untouched, when no triangle holds it. Looks the
    // triangle up through a grid over the triangles, kept until the surface changes.
    bool ElevationAtPoint(const TCXVector3D& point, TCXVector3D* out, int* count, int axisU, int axisV) const;
    // The same answer by trying every triangle in turn.
    bool ElevationAtPointByWalk(const TCXVector3D& point, TCXVector3D* out, int* count, int axisU,
                                int axisV) const;
    static bool PointInPolygon(const TCXVector3D* polygon, int count, const TCXVector3D& point, int axisU,
                               int axisV);

    // --- Drawing (inside the view's GL context) ---
    // The surface in its colour (or its texture when it is on and has pixels),
    // flat shaded, from arrays built once and kept until the surface changes.
    void Draw();
    // The same picture triangle by triangle in immediate mode (reference and benchmark).
    void DrawImmediate();
    // The arrays Draw submits, built when missing.
    const TTriangulationGeometry& Geometry();
    // Where the visible triangles cross the plane, in triangle order.
    std::vector<TSectionSegment> SectionSegments(const TTrianglePlane& plane) const;
    // Those segments as lines in the surface's colour.
    void DrawSection(const TTrianglePlane& plane);

    // --- Picking at window position (x, y), y counted upwards ---
    // The matrices and viewport are OpenGL's (column-major); the forms without
    // them read the current ones from the context. The point returned is a
    // displayed position (with the display offset when it is on).
    bool PickSurfacePoint(const double modelView[16], const double projection[16], const int viewport[4], int x,
                          int y, TCXVector3D* point, double* depth) const;
    bool PickEdgePoint(const double modelView[16], const double projection[16], const int viewport[4], int x,
                       int y, TCXVector3D* point, double* distance) const;
    bool PickVertex(const double modelView[16], const double projection[16], const int viewport[4], int x, int y,
                    TCXVector3D* point, double* distance) const;
    using TSurfaceBody::PickEdgePoint;
    using TSurfaceBody::PickSurfacePoint;
    using TSurfaceBody::PickVertex;
    // Builds the grid the picks look triangles up in now, rather than at the
    // first pick after a change (a large surface's first hover would wait for it).
    void PreparePicking() const { Grid(); }
    // PickSurfacePoint by projecting every triangle in turn (reference and benchmark);
    // PickSurfacePoint itself asks only the triangles near the line of sight.
    bool PickSurfacePointByWalk(const double modelView[16], const double projection[16], const int viewport[4],
                                int x, int y, TCXVector3D* point, double* depth) const;

private:
    struct PointKey {
        double x, y, z;
        bool operator==(const PointKey& o) const { return x == o.x && y == o.y && z == o.z; }
    };
    struct PointKeyHash {
        size_t operator()(const PointKey& k) const;
    };
    static bool KeyOf(const TCXVector3D& v, PointKey& key);
    void IndexPoint(int index) const;

    struct ElevationGrid;
    struct PickGrid;
    // Displayed positions of the points, rebuilt when the surface or its offset changes.
    const std::vector<TCXVector3D>& Displayed() const;
    // Not hidden, and every corner a point.
    bool Usable(const TCXTriangulationIndices& t) const;
    const PickGrid& Grid() const;
    // The triangles reaching behind the eye that the surface pick tries
    // besides those along the line of sight, kept in the grid for these matrices.
    void FindTrianglesBehindTheEye(const double mv[16], const double pr[16], const double r[4],
                                   const PickGrid& g) const;
    // The triangle the elevation look-up uses for (u, v); -1 when none.
    int ElevationTriangle(double u, double v, int axisU, int axisV, bool walk) const;
    bool InterpolateOn(int triangle, const TCXVector3D& point, int axisU, int axisV, TCXVector3D& out) const;

    size_t pointEnd_ = 0;
    size_t triangleEnd_ = 0;

    // Exact-coordinate look-up of the lowest index of each point, kept while
    // points are only appended.
    mutable std::unordered_map<PointKey, int, PointKeyHash> pointIndex_;
    mutable bool pointIndexValid_ = false;
    mutable std::unique_ptr<ElevationGrid> elevationGrid_;
    mutable std::unique_ptr<PickGrid> pickGrid_;
    mutable std::vector<TCXVector3D> displayed_;
    mutable uint64_t displayedRevision_ = ~uint64_t(0);
    mutable TCXVector3D displayedOffset_;
    mutable bool displayedOffsetOn_ = false;
    TTriangulationGeometry geometry_;
    uint64_t geometryRevision_ = ~uint64_t(0);
    TCXVector3D geometryOffset_;
    bool geometryOffsetOn_ = false;
};

}  // namespace zt
