// TCXTriangulation: construction, the point and triangle lists, normals,
// display settings and extents.
#include "surfaces/CXTriangulation.h"

#include <bit>
#include <cmath>
#include <string>

#include "surfaces/CXTriangulation_p.h"
#include "surfaces/SurfaceRecords_p.h"

namespace zt {

TCXTriangulation::TCXTriangulation() {
    Clear();
    IsNew = true;
}

TCXTriangulation::TCXTriangulation(int, int) : TCXTriangulation() {}

TCXTriangulation::TCXTriangulation(const std::string& fileName) {
    Clear();
    // The texture object is made by the first Draw, inside the view's context.
    loaded_ = LoadFromFile(fileName);
}

TCXTriangulation::TCXTriangulation(FileHandle& handle) {
    Clear();
    loaded_ = ReadFromHandle(handle);
}

TCXTriangulation::~TCXTriangulation() { DeleteTexture(); }

void TCXTriangulation::Clear() {
    points_.clear();
    triangles_.clear();
    pointCursor_ = pointEnd_ = 0;
    triangleCursor_ = triangleEnd_ = 0;
    Header = std::make_unique<TCXTriangulationHeader>();
    FileName.clear();
    Pixels.clear();
    IsNew = false;
    Modified = false;
    GeometryChanged();
}

void TCXTriangulation::GeometryChanged() {
    ++revision_;
    pointIndexValid_ = false;
    pointIndex_.clear();
}

// --- Points ---

int TCXTriangulation::AddPoint(const TCXTriangulationPoint& point) {
    points_.push_back(point);
    ++revision_;
    Modified = true;
    const int index = static_cast<int>(points_.size()) - 1;
    if (pointIndexValid_) IndexPoint(index);
    return index;
}

int TCXTriangulation::AddPointXYZ(const TCXVector3D& v) {
    TCXTriangulationPoint p;
    p.X = v.x;
    p.Y = v.y;
    p.Z = v.z;
    return AddPoint(p);
}

TCXTriangulationPoint* TCXTriangulation::PointAt(int index) {
    GeometryChanged();
    return &points_[static_cast<size_t>(index)];
}

TCXTriangulationPoint* TCXTriangulation::GetPoint(int index) {
    if (index < 0 || static_cast<size_t>(index) >= points_.size()) return nullptr;
    GeometryChanged();
    pointCursor_ = static_cast<size_t>(index);
    pointEnd_ = points_.size();
    return &points_[pointCursor_];
}

void TCXTriangulation::ResetPointCursor() {
    pointCursor_ = 0;
    pointEnd_ = points_.size();
}

TCXTriangulationPoint* TCXTriangulation::NextPoint() {
    if (pointCursor_ >= pointEnd_ || pointCursor_ >= points_.size()) return nullptr;
    GeometryChanged();
    return &points_[pointCursor_++];
}

bool TCXTriangulation::KeyOf(const TCXVector3D& v, PointKey& key) {
    // NaN equals nothing, not even itself: such a point is never found.
    if (std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z)) return false;
    // Adding 0.0 turns -0.0 into 0.0, so both hash alike (they compare equal).
    key = {v.x + 0.0, v.y + 0.0, v.z + 0.0};
    return true;
}

size_t TCXTriangulation::PointKeyHash::operator()(const PointKey& k) const {
    uint64_t h = std::bit_cast<uint64_t>(k.x);
    h = h * 0x9E3779B97F4A7C15ull ^ std::bit_cast<uint64_t>(k.y);
    h = h * 0x9E3779B97F4A7C15ull ^ std::bit_cast<uint64_t>(k.z);
    h ^= h >> 29;
    return static_cast<size_t>(h * 0xBF58476D1CE4E5B9ull);
}

void TCXTriangulation::IndexPoint(int index) const {
    PointKey key;
    const TCXTriangulationPoint& p = points_[static_cast<size_t>(index)];
    // emplace keeps an existing entry: the lowest index stays.
    if (KeyOf({p.X, p.Y, p.Z}, key)) pointIndex_.emplace(key, index);
}

int TCXTriangulation::FindPoint(const TCXVector3D& v) const {
    PointKey key;
    if (!KeyOf(v, key)) return -1;
    if (!pointIndexValid_) {
        pointIndex_.clear();
        pointIndex_.reserve(points_.size());
        for (size_t i = 0; i < points_.size(); ++i) IndexPoint(static_cast<int>(i));
        pointIndexValid_ = true;
    }
    const auto it = pointIndex_.find(key);
    return it == pointIndex_.end() ? -1 : it->second;
}

// --- Triangles ---

int TCXTriangulation::AddTriangle(const TCXTriangulationIndices& triangle) {
    triangles_.push_back(triangle);
    ++revision_;
    Modified = true;
    return static_cast<int>(triangles_.size()) - 1;
}

int TCXTriangulation::AddTriangle(int p1, int p2, int p3) {
    TCXTriangulationIndices t;
    t.P1 = p1;
    t.P2 = p2;
    t.P3 = p3;
    return AddTriangle(t);
}

void TCXTriangulation::ClearTriangles() {
    if (triangles_.empty()) return;
    triangles_.clear();
    triangleCursor_ = triangleEnd_ = 0;
    ++revision_;
    Modified = true;
}

TCXTriangulationIndices* TCXTriangulation::TriangleAt(int index) {
    ++revision_;
    return &triangles_[static_cast<size_t>(index)];
}

void TCXTriangulation::ResetTriangleCursor() {
    triangleCursor_ = 0;
    triangleEnd_ = triangles_.size();
}

TCXTriangulationIndices* TCXTriangulation::NextTriangle() {
    if (triangleCursor_ >= triangleEnd_ || triangleCursor_ >= triangles_.size()) return nullptr;
    ++revision_;
    return &triangles_[triangleCursor_++];
}

bool TCXTriangulation::CalculateNormals() {
    const bool result = CalculateFaceNormals(points_, triangles_);
    ++revision_;
    Modified = true;
    return result;
}

// --- Display settings ---


}  // namespace zt
