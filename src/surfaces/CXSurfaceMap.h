#pragma once
// A surface map: an RGBA image draped over a triangulated surface and drawn
// blended into the view, with its registration and its ".zsm" file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datafile/CXVector3D.h"
#include "surfaces/CXMatrix.h"

namespace zt {

class FileHandle;
class TCXTriangulation;

// Projection axis codes of the header.
enum TProjectionAxis : uint8_t { paEast = 0, paNorth = 1, paPlan = 2, paNone = 3 };

// The 600-byte header, held field by field; Encode/Decode give the stored bytes.
struct TCXSurfaceMapHeader {
    static constexpr size_t kSize = 600;

    int32_t Size = 600;
    char Version[16] = "Version 1.01";
    int32_t TextureWidth = 0;
    int32_t TextureHeight = 0;
    int32_t Reserved28 = 0;
    TCXVector3D TexS;
    TCXVector3D TexT;
    TCXVector3D Corners[4];
    TCXVector3D DisplayOffset;
    float Transparency = 0.0f;
    uint8_t TrackingOn = 0;
    uint8_t Reserved205[3] = {};
    int32_t RegistrationPointCount = 0;
    uint8_t ProjectionAxis = 0;
    uint8_t OffsetOn = 0;
    uint8_t AttachedToTriangulation = 0;
    uint8_t Reserved215[321] = {};
    uint8_t MatrixMode = 0;
    uint8_t Reserved537[63] = {};

    void Encode(uint8_t out[kSize]) const;
    static TCXSurfaceMapHeader Decode(const uint8_t in[kSize]);
};

// One registration point, 80 bytes: five NUL-terminated texts of at most 15
// characters. Pixel y counts from the bottom of the image.
struct TRegistrationPoint {
    static constexpr size_t kSize = 80;
    static constexpr size_t kTextSize = 16;
    char PixelX[kTextSize] = {};
    char PixelY[kTextSize] = {};
    char Easting[kTextSize] = {};
    char Northing[kTextSize] = {};
    char RL[kTextSize] = {};

    // Copies at most 15 characters of text into one of the fields.
    static void SetText(char (&field)[kTextSize], const std::string& text);
    static std::string Text(const char (&field)[kTextSize]);
    bool operator==(const TRegistrationPoint& o) const;
};
static_assert(sizeof(TRegistrationPoint) == 80);

// The drawing arrays of a map: three vertices per visible drape triangle.
struct TSurfaceMapGeometry {
    std::vector<float> Vertices;   // x, y, z (with the display offset when on)
    std::vector<float> Normals;    // the triangle's stored normal on each corner
    std::vector<float> TexCoords;  // s, t from the stored vertex
    size_t VertexCount() const { return Vertices.size() / 3; }
};

class TCXSurfaceMap {
public:
    // An empty map for registration: "Version 1.01".
    TCXSurfaceMap();
    // Reads a ".zsm" file ("Version 1.0" until read); failures are reported
    // and Loaded() is false. The texture is made at the first Draw.
    explicit TCXSurfaceMap(const std::string& fileName);
    ~TCXSurfaceMap();
    TCXSurfaceMap(const TCXSurfaceMap&) = delete;
    TCXSurfaceMap& operator=(const TCXSurfaceMap&) = delete;

    // Everything the registration dialog edits (header, names, pixels,
    // points), without the drape surface and the texture.
    std::unique_ptr<TCXSurfaceMap> CopyForRegistration() const;
    // Takes those back from a copy the registration finished on; the copy's
    // drape surface, when it has one, replaces this map's.
    void TakeRegistration(TCXSurfaceMap& edited);

    // --- File ---
    bool LoadFromFile(const std::string& fileName);
    // Through a temporary file that replaces the target only once whole.
    bool SaveToFile(const std::string& fileName);
    bool Loaded() const { return loaded_; }

    // --- Registration and display state ---
    bool MakeFlatTriangulation();
    bool BuildTransform();
    TCXVector3D ProjectToTexture(const TCXVector3D& p) const;
    // Texture coordinates of a stored vertex, in the map's mode.
    void TextureCoordinates(const TCXVector3D& p, double* s, double* t) const;
    bool SetTransparency(float t);
    void SetOffset(const TCXVector3D& v);
    // Tracking on switches the offset on; the offset off clears tracking.
    void SetTracking(bool on);
    void SetOffsetOn(bool on);
    bool GetExtents(double ext[6]) const;

    // --- Picking (the drape surface's; y counted upwards) ---
    bool PickSurfacePoint(const double modelView[16], const double projection[16], const int viewport[4], int x,
                          int y, TCXVector3D* point, double* depth) const;
    bool PickSurfacePoint(int x, int y, TCXVector3D* point, double* depth) const;

    // --- Drawing (inside the view's GL context) ---
    // (Re)makes the texture object from the pixels.
    void UploadTexture();
    void DeleteTexture();
    void Draw();
    // The arrays Draw submits, rebuilt when the drape, mode or offset changed.
    const TSurfaceMapGeometry& Geometry();
    // Marks the drawing arrays stale (after a change to the drape surface).
    void GeometryChanged() { geometryValid_ = false; }

    std::unique_ptr<TCXSurfaceMapHeader> Header;
    std::string TriangulationFile;
    std::string FileName;
    std::string BitmapFile;
    uint32_t Texture = 0;
    std::unique_ptr<TCXTriangulation> Drape;
    std::vector<uint8_t> Pixels;  // TextureWidth x TextureHeight x 4, RGBA, bottom row first
    std::vector<TRegistrationPoint> RegistrationPoints;
    bool Modified = false;
    bool New = false;
    TCXMatrix TextureMatrix = MatrixIdentity();

    // Width x height x 4 in 64 bits; 0 when either side is not positive.
    int64_t PixelBytes() const;

private:
    bool ReadFromHandle(FileHandle& handle);
    bool WriteToHandle(FileHandle& handle);

    bool loaded_ = false;
    bool textureStale_ = false;
    bool geometryValid_ = false;
    const TCXTriangulation* geometryDrape_ = nullptr;
    uint64_t geometryRevision_ = 0;
    TSurfaceMapGeometry geometry_;
};

}  // namespace zt
