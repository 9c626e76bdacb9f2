#pragma once
// The graphics layer: points, polylines and polygons in world coordinates, its
// ".zgr" file, its drawing, picking and extents.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datafile/CXPoint.h"
#include "datafile/CXVector3D.h"
#include "datafile/TableEntry.h"

namespace zt {

class FileHandle;

// Feature kinds of the view's digitising; also the kind code of a graphics object.
enum TFeatureMode : int16_t {
    fmPoint = 0,
    fmLine = 1,
    fmPolyline = 2,
    fmPolygon = 3,
    fmRectangle = 4,
    fmTriangle = 5,
    fmText = 6,
    fmSurfaceMap = 7,
    fmObject = 8,
};

inline constexpr uint8_t kGraphicsHiddenFlag = 0x20;

// Style block of a graphics object, 20 bytes. Only Colour (0x00BBGGRR) is read
// by any operation; the other members are carried unchanged.
struct TCXStyle {
    float Value1 = 1.0f;
    float Value2 = 1.0f;
    int32_t Colour = 0;
    int32_t Extra1 = 0;
    int32_t Extra2 = 0;
};
static_assert(sizeof(TCXStyle) == 20);

// One graphics object, 104 bytes in the file.
struct TCXGraphicsPoint {
    int16_t Kind = fmPoint;  // TFeatureMode
    int16_t Flags = 0;       // bit 0x20 of the low byte: hidden
    int32_t Reserved1 = 0;
    double X = 0.0;  // position: the point itself, or a line's first vertex
    double Y = 0.0;
    double Z = 0.0;
    TCXStyle Style1;  // colour of point objects
    TCXStyle Style2;  // colour of polylines and polygons
    TCXStyle Style3;  // carried only
    int32_t FirstPolygon = 0;
    int32_t PolygonCount = 0;
    int32_t Reserved2 = 0;

    bool Hidden() const { return (Flags & kGraphicsHiddenFlag) != 0; }
};
static_assert(sizeof(TCXGraphicsPoint) == 104);

// One run of vertices, 12 bytes in the file.
struct TCXPolygon {
    uint8_t Flags = 0;
    uint8_t Reserved[3] = {};
    int32_t FirstPoint = 0;
    int32_t PointCount = 0;
};
static_assert(sizeof(TCXPolygon) == 12);

// The view's matrices and viewport as OpenGL keeps them (column-major), in
// double precision; picking projects with these, never with GL state read back.
struct TPickMatrices {
    double ModelView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    double Projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    int Viewport[4] = {0, 0, 1, 1};

    // gluProject's arithmetic, step for step; false when the clip w is 0.
    bool Project(double x, double y, double z, double& wx, double& wy, double& wz) const;
    // gluUnProject; false when the matrices cannot be inverted.
    bool UnProject(double wx, double wy, double wz, double& x, double& y, double& z) const;
};

// The layer's geometry as GL 1.1 vertex arrays, built once and kept until the
// layer changes. One vertex stream in object order (point objects and runs),
// drawn as batches in that order so the picture is that of drawing each object
// in turn.
struct TGraphicsGeometry {
    enum BatchMode : uint8_t { Points, LineStrip, IndexedLines };
    struct Batch {
        BatchMode Mode;
        int32_t First;  // first vertex (Points, LineStrip) or first index (IndexedLines)
        int32_t Count;  // vertices or indices
        // Every vertex of the batch has one colour: it is given once, not as
        // a colour array (a line strip is always one run in one colour).
        bool OneColour = false;
    };
    std::vector<float> Vertices;    // x, y, z per vertex
    std::vector<uint8_t> Colours;   // r, g, b, a per vertex
    std::vector<uint32_t> Indices;  // GL_LINES pairs of the indexed batches
    std::vector<Batch> Batches;

    size_t VertexCount() const { return Vertices.size() / 3; }
    void Clear();
};

class TGraphicsLayer {
public:
    // An empty new layer with the default table; New is true.
    TGraphicsLayer();
    // Init, then LoadFromFile; Loaded() tells whether the file was read whole.
    explicit TGraphicsLayer(const std::string& fileName);
    ~TGraphicsLayer();
    TGraphicsLayer(const TGraphicsLayer&) = delete;
    TGraphicsLayer& operator=(const TGraphicsLayer&) = delete;

    std::vector<TCXGraphicsPoint> Objects;
    std::vector<TCXPolygon> Polygons;
    std::vector<TCXPoint> Points;
    size_t ObjectCursor = 0;
    std::string Version = "1.0.0";
    // The table read from the layer's file. The attached-table entry owns it, so
    // that the layer manager opens it in the table editor and the editor is closed
    // before it goes; null for a new layer.
    TCXFile* Table = nullptr;
    std::string TableTempName;
    std::vector<std::string> Fonts;
    std::vector<std::string> Texts;
    TCXTableList Tables;  // always one entry, kind ttGraphics
    std::string FileName;
    bool Modified = false;
    bool New = false;

    // Resets the layer as new and empty, with a fresh attached-table entry
    // (no table); New and Modified false.
    bool Init();
    // Puts the default table into the attached-table entry.
    void CreateDefaultTable();

    // Reads a ".zgr" file. False (with the message shown) when the file is
    // missing, cannot be opened or fails to read; the layer is then not bound
    // to the file and must not be used as a layer of that file.
    bool LoadFromFile(const std::string& fileName);
    bool ReadFromHandle(FileHandle& handle);
    // Writes a ".zgr" file through a temporary file in the same folder that
    // replaces the target only once it is complete.
    bool SaveToFile(const std::string& fileName);
    bool WriteToHandle(FileHandle& handle);
    bool ReadTable(FileHandle& handle, std::string& tempName);
    bool WriteTable(FileHandle& handle);
    // Result of the file constructor's load.
    bool Loaded() const { return loaded_; }

    void AddObject(TCXGraphicsPoint& object, const std::vector<TCXPoint>& points);
    TCXTableList& GetAttachedTables() { return Tables; }
    void Clear();
    void ResetObjectCursor() { ObjectCursor = 0; }
    bool NextPolyline(std::vector<TCXPoint*>* points);

    // Drawing into the current GL context with vertex arrays.
    void Draw();
    // The same picture object by object in immediate mode (reference and benchmark).
    void DrawImmediate() const;
    // The arrays Draw submits, built when missing.
    const TGraphicsGeometry& Geometry();
    // Callers that edit Objects, Polygons or Points directly call this so that
    // the next Draw rebuilds its arrays. Every operation of the layer that
    // changes them calls it itself.
    void GeometryChanged() { geometryValid_ = false; }

    bool PickVertex(const TPickMatrices& view, int x, int y, TCXVector3D* point, double* distance) const;
    bool PickEdgePoint(const TPickMatrices& view, int x, int y, TCXVector3D* point, double* distance) const;
    static bool ClosestPointOnSegment(const TCXVector3D& m, const TCXVector3D& p, const TCXVector3D& q,
                                      TCXVector3D& out);
    bool GetExtents(double extents[6]) const;

    // The table written with the layer: the one read from its file, else the
    // attached entry's (the default table of a new layer); null when none is open.
    TCXFile* SavedTable() const;

private:
    void BuildGeometry();
    void DeleteTables();
    void DeleteDefaultTableFile();

    bool loaded_ = false;
    std::string defaultTablePath_;  // file made by CreateDefaultTable, removed with the layer
    bool geometryValid_ = false;
    TGraphicsGeometry geometry_;
};

}  // namespace zt
