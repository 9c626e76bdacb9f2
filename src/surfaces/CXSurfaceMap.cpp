// TCXSurfaceMap: construction, the registration and display state, the
// ".zsm" file and picking.
#include "surfaces/CXSurfaceMap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/ByteOrder.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/ReplacingFile.h"
#include "platform/WholeFile.h"
#include "surfaces/CXTriangulation.h"
#include "surfaces/SurfaceFile_p.h"

namespace zt {

using namespace surfacefile;

namespace {

constexpr const char* kNoFile = "File Does Not Exist";
constexpr const char* kBadHandle = "Invalid File Handle";
constexpr const char* kNotSurfaceMap = "File Is Not A Calderixon Surface Map File";
constexpr const char* kPointsWrite = "Error Writing Registration Point Data To File";
constexpr const char* kNoDrape = "Surface Map Has No Surface To Drape On";

template <typename Header, typename Field, typename Raw>
void ForEachHeaderField(Header& h, Field&& field, Raw&& raw) {
    field(0, h.Size);
    raw(4, h.Version, sizeof h.Version);
    field(20, h.TextureWidth);
    field(24, h.TextureHeight);
    field(28, h.Reserved28);
    auto vec = [&](size_t at, auto& v) {
        field(at, v.x);
        field(at + 8, v.y);
        field(at + 16, v.z);
    };
    vec(32, h.TexS);
    vec(56, h.TexT);
    for (int i = 0; i < 4; ++i) vec(80 + 24 * i, h.Corners[i]);
    vec(176, h.DisplayOffset);
    field(200, h.Transparency);
    field(204, h.TrackingOn);
    raw(205, h.Reserved205, sizeof h.Reserved205);
    field(208, h.RegistrationPointCount);
    field(212, h.ProjectionAxis);
    field(213, h.OffsetOn);
    field(214, h.AttachedToTriangulation);
    raw(215, h.Reserved215, sizeof h.Reserved215);
    field(536, h.MatrixMode);
    raw(537, h.Reserved537, sizeof h.Reserved537);
}

void SetVersion(TCXSurfaceMapHeader& h, const char* text) {
    std::memset(h.Version, 0, sizeof h.Version);
    std::memcpy(h.Version, text, std::min(std::strlen(text), sizeof h.Version - 1));
}

}  // namespace

// --- Header and points ---

void TCXSurfaceMapHeader::Encode(uint8_t out[kSize]) const {
    std::memset(out, 0, kSize);
    ForEachHeaderField(*this, HeaderWriter{out}, HeaderWriter{out});
}

TCXSurfaceMapHeader TCXSurfaceMapHeader::Decode(const uint8_t in[kSize]) {
    TCXSurfaceMapHeader h;
    ForEachHeaderField(h, HeaderReader{in}, HeaderReader{in});
    return h;
}

void TRegistrationPoint::SetText(char (&field)[kTextSize], const std::string& text) {
    std::memset(field, 0, kTextSize);
    std::memcpy(field, text.data(), std::min(text.size(), kTextSize - 1));
}

std::string TRegistrationPoint::Text(const char (&field)[kTextSize]) {
    return std::string(field, strnlen(field, kTextSize));
}

bool TRegistrationPoint::operator==(const TRegistrationPoint& o) const {
    return std::memcmp(this, &o, sizeof *this) == 0;
}

// --- Construction ---

TCXSurfaceMap::TCXSurfaceMap() : Header(std::make_unique<TCXSurfaceMapHeader>()) {
    SetVersion(*Header, "Version 1.01");
}

TCXSurfaceMap::TCXSurfaceMap(const std::string& fileName) : Header(std::make_unique<TCXSurfaceMapHeader>()) {
    SetVersion(*Header, "Version 1.0");
    FileName = fileName;
    loaded_ = LoadFromFile(fileName);
    BuildTransform();
}

// The texture belongs to the view's context, which the view makes current
// before it deletes a layer.
TCXSurfaceMap::~TCXSurfaceMap() { DeleteTexture(); }

std::unique_ptr<TCXSurfaceMap> TCXSurfaceMap::CopyForRegistration() const {
    auto copy = std::make_unique<TCXSurfaceMap>();
    *copy->Header = *Header;
    copy->TriangulationFile = TriangulationFile;
    copy->FileName = FileName;
    copy->BitmapFile = BitmapFile;
    copy->Pixels = Pixels;
    copy->RegistrationPoints = RegistrationPoints;
    copy->TextureMatrix = TextureMatrix;
    copy->Modified = Modified;
    copy->New = New;
    return copy;
}

void TCXSurfaceMap::TakeRegistration(TCXSurfaceMap& edited) {
    *Header = *edited.Header;
    TriangulationFile = edited.TriangulationFile;
    FileName = edited.FileName;
    BitmapFile = edited.BitmapFile;
    Pixels = std::move(edited.Pixels);
    RegistrationPoints = std::move(edited.RegistrationPoints);
    TextureMatrix = edited.TextureMatrix;
    if (edited.Drape) Drape = std::move(edited.Drape);
    textureStale_ = true;
    geometryValid_ = false;
    Modified = true;
}

int64_t TCXSurfaceMap::PixelBytes() const {
    const int64_t w = Header->TextureWidth, h = Header->TextureHeight;
    if (w <= 0 || h <= 0) return 0;
    return w * h * 4;  // each side below 2^31: the product fits
}

// --- Registration and display state ---

bool TCXSurfaceMap::MakeFlatTriangulation() {
    if (!Drape) {
        Drape = std::make_unique<TCXTriangulation>();
        for (const TCXVector3D& c : Header->Corners) Drape->AddPointXYZ(c);
        Drape->AddTriangle(0, 1, 2);
        Drape->AddTriangle(0, 2, 3);
        Drape->CalculateNormals();
        Drape->Header->Colour = 0xFFFFFF;
        geometryValid_ = false;
    }
    Modified = true;
    return true;
}

bool TCXSurfaceMap::BuildTransform() {
    if (Header->MatrixMode == 0) return false;
    const TCXVector3D& a = Header->TexS;
    const TCXVector3D& s = Header->TexT;
    const TCXVector3D& c0 = Header->Corners[0];
    TCXMatrix m = MatrixScale(s.x, s.y, s.z);
    m = MatrixMultiply(m, MatrixRotateX(a.z));
    m = MatrixMultiply(m, MatrixRotateY(-a.y));
    m = MatrixMultiply(m, MatrixRotateZ(a.x));
    m = MatrixMultiply(m, MatrixTranslate(-c0.x, -c0.y, -c0.z));
    TextureMatrix = m;
    geometryValid_ = false;
    return true;
}

TCXVector3D TCXSurfaceMap::ProjectToTexture(const TCXVector3D& p) const { return TransformPoint(TextureMatrix, p); }

void TCXSurfaceMap::TextureCoordinates(const TCXVector3D& p, double* s, double* t) const {
    if (Header->MatrixMode != 0) {
        const TCXVector3D q = ProjectToTexture(p);
        *s = q.x;
        *t = q.y;
        return;
    }
    const TCXVector3D d = p - Header->Corners[0];
    const TCXVector3D& a = Header->TexS;
    const TCXVector3D& b = Header->TexT;
    *s = d.x * a.x + d.y * a.y + d.z * a.z;
    *t = d.x * b.x + d.y * b.y + d.z * b.z;
}

bool TCXSurfaceMap::SetTransparency(float t) {
    Header->Transparency = t;
    const int64_t bytes = PixelBytes();
    if (bytes == 0 || static_cast<int64_t>(Pixels.size()) < bytes) return false;
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    const auto alpha = static_cast<uint8_t>(clamped * 255.0f);
    for (int64_t i = 3; i < bytes; i += 4) Pixels[static_cast<size_t>(i)] = alpha;
    // The texture is made again at the next draw, inside the view's context.
    textureStale_ = true;
    Modified = true;
    return true;
}

void TCXSurfaceMap::SetOffset(const TCXVector3D& v) {
    Header->DisplayOffset = v;
    geometryValid_ = false;
    Modified = true;
}

void TCXSurfaceMap::SetTracking(bool on) {
    Header->TrackingOn = on ? 1 : 0;
    if (on) Header->OffsetOn = 1;
    geometryValid_ = false;
}

void TCXSurfaceMap::SetOffsetOn(bool on) {
    Header->OffsetOn = on ? 1 : 0;
    if (!on) Header->TrackingOn = 0;
    geometryValid_ = false;
}

bool TCXSurfaceMap::GetExtents(double ext[6]) const {
    if (!Drape) return false;
    return Drape->GetExtents(ext);
}

bool TCXSurfaceMap::PickSurfacePoint(const double modelView[16], const double projection[16],
                                     const int viewport[4], int x, int y, TCXVector3D* point,
                                     double* depth) const {
    if (!Drape) return false;
    return Drape->PickSurfacePoint(modelView, projection, viewport, x, y, point, depth);
}

bool TCXSurfaceMap::PickSurfacePoint(int x, int y, TCXVector3D* point, double* depth) const {
    if (!Drape) return false;
    return Drape->PickSurfacePoint(x, y, point, depth);
}

// --- File ---

bool TCXSurfaceMap::LoadFromFile(const std::string& fileName) {
    if (!ReadExistingFile(fileName, [this](FileHandle& h) { return ReadFromHandle(h); }, kNoFile, kBadHandle))
        return false;
    FileName = fileName;
    New = false;
    Modified = false;
    return true;
}

bool TCXSurfaceMap::ReadFromHandle(FileHandle& handle) {
    const int64_t size = handle.Size();
    geometryValid_ = false;
    uint8_t raw[TCXSurfaceMapHeader::kSize];
    if (!ReadMarkAndHeader(handle, raw, sizeof raw, kNotSurfaceMap)) return false;
    *Header = TCXSurfaceMapHeader::Decode(raw);

    // The embedded surface reports its own damage; without it there is no map.
    auto drape = std::make_unique<TCXTriangulation>();
    if (!drape->ReadFromHandle(handle)) {
        Drape.reset();
        return false;
    }
    Drape = std::move(drape);

    if (!ReadPixels(handle, BytesLeft(handle, size), Header->TextureWidth, Header->TextureHeight, Pixels))
        return false;
    if (!Pixels.empty()) textureStale_ = true;

    // Only whole records, and never more than the file holds.
    RegistrationPoints.clear();
    const int64_t fit = BytesLeft(handle, size) / static_cast<int64_t>(TRegistrationPoint::kSize);
    const int64_t count = std::min<int64_t>(std::max<int32_t>(Header->RegistrationPointCount, 0), fit);
    RegistrationPoints.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        uint8_t rec[TRegistrationPoint::kSize];
        if (!handle.ReadAll(rec, sizeof rec)) break;
        TRegistrationPoint p;
        std::memcpy(&p, rec, sizeof rec);
        // Each text ends within its 16 bytes.
        for (char* f : {p.PixelX, p.PixelY, p.Easting, p.Northing, p.RL}) f[TRegistrationPoint::kTextSize - 1] = 0;
        RegistrationPoints.push_back(p);
    }
    return true;
}

bool TCXSurfaceMap::SaveToFile(const std::string& fileName) {
    // The reader always expects the embedded surface: a map without one
    // cannot be written as the file it claims to be.
    if (!Drape) {
        ErrorDlg(kNoDrape);
        return false;
    }
    ReplacingFile out;
    if (!out.Begin(fileName)) {
        ErrorDlg(kBadHandle);
        return false;
    }
    if (!WriteToHandle(out.File())) {
        out.Abandon();
        return false;
    }
    if (!out.Commit()) {
        ErrorDlg(kWriteError);
        return false;
    }
    FileName = fileName;
    New = false;
    Modified = false;
    return true;
}

bool TCXSurfaceMap::WriteToHandle(FileHandle& handle) {
    Header->RegistrationPointCount = static_cast<int32_t>(RegistrationPoints.size());
    uint8_t raw[TCXSurfaceMapHeader::kSize];
    Header->Encode(raw);
    if (!WriteMarkAndHeader(handle, raw, sizeof raw)) return false;
    // The surface's own messages apply; its new/modified marks are the map's business.
    const bool drapeNew = Drape->IsNew, drapeModified = Drape->Modified;
    const bool drapeWritten = Drape->WriteToHandle(handle);
    Drape->IsNew = drapeNew;
    Drape->Modified = drapeModified;
    if (!drapeWritten) return false;

    if (!WritePixels(handle, Pixels, PixelBytes() / 4)) return false;
    for (const TRegistrationPoint& p : RegistrationPoints) {
        uint8_t rec[TRegistrationPoint::kSize];
        std::memcpy(rec, &p, sizeof rec);
        if (!handle.WriteAll(rec, sizeof rec)) {
            ErrorDlg(kPointsWrite);
            return false;
        }
    }
    if (!handle.Flush()) {
        ErrorDlg(kWriteError);
        return false;
    }
    return true;
}

}  // namespace zt
