#pragma once
// The extended triangulated surface: points with a vertex normal and a colour,
// triangles with a colour, colour and shading modes, the attached "Points"
// and "Triangles" tables, the rings of triangle edges around every point, and
// its ".ztx" file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "datafile/CXVector3D.h"
#include "datafile/TableEntry.h"
#include "platform/FileHandle.h"
#include "surfaces/CXTriangulation.h"

namespace zt {

class TTrianglePlane;

// One point, 48 bytes in the file.
struct tagCXEXTRIANGULATIONPOINT {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    float NX = 0.0f;  // vertex normal
    float NY = 0.0f;
    float NZ = 0.0f;
    uint32_t Colour = 0;  // 0x00BBGGRR
    int16_t Flags = 0;
    int16_t Spare = 0;
    uint8_t Fill[4] = {};
};
static_assert(sizeof(tagCXEXTRIANGULATIONPOINT) == 48);

struct TCXPExTriangulationPoint : tagCXEXTRIANGULATIONPOINT {
    TCXPExTriangulationPoint() = default;
    explicit TCXPExTriangulationPoint(const TCXTriangulationPoint& p) {
        X = p.X, Y = p.Y, Z = p.Z;
        Flags = p.Flags;
    }
    TCXVector3D Position() const { return {X, Y, Z}; }
};
static_assert(sizeof(TCXPExTriangulationPoint) == 48);

// One triangle, 32 bytes in the file.
struct tagCXEXTRIANGULATIONTRIANGLE {
    int32_t P1 = 0;  // 0-based point indices
    int32_t P2 = 0;
    int32_t P3 = 0;
    float NX = 0.0f;  // unit triangle normal
    float NY = 0.0f;
    float NZ = 0.0f;
    uint32_t Colour = 0;
    int16_t Flags = 0;  // 0x20: hidden
    int16_t Spare = 0;
};
static_assert(sizeof(tagCXEXTRIANGULATIONTRIANGLE) == 32);

struct TCXTExTriangulationTriangle : tagCXEXTRIANGULATIONTRIANGLE {
    TCXTExTriangulationTriangle() = default;
    explicit TCXTExTriangulationTriangle(const TCXTriangulationIndices& t) {
        P1 = t.P1, P2 = t.P2, P3 = t.P3;
        NX = t.NX, NY = t.NY, NZ = t.NZ;
        Flags = t.Flags;
    }
    bool Hidden() const { return (Flags & kTriangleHidden) != 0; }
};
static_assert(sizeof(TCXTExTriangulationTriangle) == 32);

// An edge of a point's ring.
struct EDGE {
    int32_t P1 = 0;
    int32_t P2 = 0;
    bool operator==(const EDGE&) const = default;
};

// The 792-byte file header, held as the file holds it; fields nothing here
// uses are carried unchanged.
struct TCXExTriangulationHeader {
    static constexpr size_t kSize = 792;

    int32_t Size = 792;
    char Version[16] = "Version 1.0";
    int32_t FormatTag = 4;
    int32_t NumPoints = 0;
    int32_t NumTriangles = 0;
    int32_t Reserved32 = 0;
    int32_t ColourMode = 0;       // 0 default colour, 1 triangle colours, 2 point colours
    uint32_t Colour = 0xFFFFFF;   // default colour and section-line colour
    int32_t ShadingMode = 0;      // 0 flat, 1 smooth
    uint8_t Reserved48[8] = {};
    uint8_t TextureOn = 0;
    uint8_t Reserved57[7] = {};
    int32_t TextureWidth = 0;
    int32_t TextureHeight = 0;
    uint8_t Reserved72[144] = {};
    uint8_t ReservedBlock[64] = {};
    int32_t Reserved280 = 0;
    uint8_t Reserved284 = 0;
    uint8_t OffsetOn = 0;
    uint8_t Reserved286[2] = {};
    TCXVector3D DisplayOffset;
    uint8_t Reserved312 = 0;
    uint8_t Reserved313[3] = {};
    int32_t Reserved316 = 0;
    uint8_t SectionLineMode = 0;
    uint8_t Reserved321[3] = {};
    int32_t Reserved324 = 0;
    float Reserved328 = 1.0f;
    int32_t Reserved332 = 0;
    uint8_t Reserved336[456] = {};

    void Encode(uint8_t out[kSize]) const;
    static TCXExTriangulationHeader Decode(const uint8_t in[kSize]);
};

// What Draw submits: three vertices per visible triangle, in triangle order,
// with the normals and colours the colour and shading modes give.
struct TExTriangulationGeometry {
    std::vector<float> Vertices;  // x, y, z per vertex (displayed positions)
    std::vector<float> Normals;   // nx, ny, nz per vertex; empty when the shading mode gives none
    std::vector<uint8_t> Colours; // r, g, b per vertex; empty when the surface has one colour
    bool Smooth = false;          // shade model
    size_t VertexCount() const { return Vertices.size() / 3; }
};

class TCXExTriangulation
    : public TSurfaceBody<TCXExTriangulation, TCXPExTriangulationPoint, TCXTExTriangulationTriangle,
                          TCXExTriangulationHeader> {
public:
    TCXExTriangulation();
    // The same; the arguments are not used.
    TCXExTriangulation(int, int);
    // ".ztr": imported and prepared (new); ".ztx": loaded; anything else: empty.
    explicit TCXExTriangulation(const std::string& fileName);
    // Deletes the tables and their files, and the ring files.
    ~TCXExTriangulation();
    TCXExTriangulation(const TCXExTriangulation&) = delete;
    TCXExTriangulation& operator=(const TCXExTriangulation&) = delete;

    void Clear();

    // --- Files ---
    bool LoadFromFile(const std::string& fileName);
    bool ReadFromHandle(FileHandle& handle);
    // Through a temporary file beside the target, which it replaces only once whole.
    bool SaveToFile(const std::string& fileName);
    bool WriteToHandle(FileHandle& handle);
    bool ImportTriangulationFile(const std::string& fileName);
    bool ImportTriangulationFromHandle(FileHandle& handle);
    // GOCAD TSurf text; the target is replaced only once the text is whole.
    bool ExportGOCAD(const std::string& path);

    // --- Points and triangles ---
    int AddPoint(const TCXPExTriangulationPoint& point);
    int AddPointXYZ(const TCXVector3D& v);
    TCXPExTriangulationPoint* PointAt(int index);
    void ResetPointCursor() { pointCursor_ = 0; }
    int AddTriangle(const TCXTExTriangulationTriangle& triangle);
    int AddTriangle(int p1, int p2, int p3);
    TCXTExTriangulationTriangle* TriangleAt(int index);
    void ResetTriangleCursor() { triangleCursor_ = 0; }
    bool CalculateNormals();
    void SetPointColours(int colour);
    void SetTriangleColours(int colour);
    // Callers that change records through the pointers need not call it.
    void GeometryChanged() { ++revision_; }

    // --- Settings ---
    void SetColourMode(int mode);
    int GetColourMode() const { return Header->ColourMode; }
    void SetShadingMode(int mode);
    int GetShadingMode() const { return Header->ShadingMode; }

    // --- Tables and rings ---
    TCXTableList* GetAttachedTables() { return &Tables; }
    void Prepare();
    bool BuildNeighbourFile();
    int ReadNeighbourRing(int point, std::vector<EDGE>& ring);
    void CalculateVertexNormals();
    bool CreatePointsTable();
    bool CreateTrianglesTable();

    // --- Drawing (inside the view's GL context) ---
    void Draw();
    const TExTriangulationGeometry& Geometry();
    std::vector<TSectionSegment> SectionSegments(const TTrianglePlane& plane) const;
    void DrawSection(const TTrianglePlane& plane);

    // --- Picking at window position (x, y), y counted upwards ---
    bool PickSurfacePoint(const double modelView[16], const double projection[16], const int viewport[4], int x,
                          int y, TCXVector3D* point, double* depth) const;
    bool PickEdgePoint(const double modelView[16], const double projection[16], const int viewport[4], int x,
                       int y, TCXVector3D* point, double* distance) const;
    bool PickVertex(const double modelView[16], const double projection[16], const int viewport[4], int x, int y,
                    TCXVector3D* point, double* distance) const;
    using TSurfaceBody::PickEdgePoint;
    using TSurfaceBody::PickSurfacePoint;
    using TSurfaceBody::PickVertex;
    void PreparePicking() const;

    TCXTableList Tables;
    std::string NeighbourFileName;
    FileHandle NeighbourFile;
    std::string RingIndexFileName;
    FileHandle RingIndexFile;

private:
    void MakeRingFile(std::string& name, FileHandle& file, bool reportFailure);
    void CloseRingFiles();
    void DeleteTables();
    // The positions and visible triangles as a plain surface, for section
    // lines, extents and picks; rebuilt when the surface or its offset changes.
    const TCXTriangulation& Plain() const;
    bool Usable(const TCXTExTriangulationTriangle& t) const;

    // The generated tables' files, removed with the surface.
    std::vector<std::string> tablePaths_;
    mutable std::unique_ptr<TCXTriangulation> plain_;
    mutable uint64_t plainRevision_ = ~uint64_t(0);
    TExTriangulationGeometry geometry_;
    uint64_t geometryRevision_ = ~uint64_t(0);
    int geometryColourMode_ = -1, geometryShadingMode_ = -1;
    uint32_t geometryColour_ = 0;
    TCXVector3D geometryOffset_;
    bool geometryOffsetOn_ = false;
};

}  // namespace zt
