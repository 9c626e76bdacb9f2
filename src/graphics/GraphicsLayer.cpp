// The graphics layer's contents: construction, the attached table, adding
// objects and the polyline enumeration.
#include "graphics/GraphicsLayer.h"

#include <algorithm>

#include "datafile/CXFile.h"
#include "datafile/LayerKind.h"
#include "platform/FileHandle.h"
#include "platform/TempFile.h"
#include "graphics/GraphicsLayer_p.h"

namespace zt {

using graphics_detail::IsLineKind;

TGraphicsLayer::TGraphicsLayer() {
    Init();
    CreateDefaultTable();
    New = true;
}

TGraphicsLayer::TGraphicsLayer(const std::string& fileName) {
    Init();
    loaded_ = LoadFromFile(fileName);
}

TGraphicsLayer::~TGraphicsLayer() {
    // The entry closes its editor and deletes the table, whose destruction removes
    // its temporary working copy.
    DeleteTables();
}

void TGraphicsLayer::DeleteTables() {
    // Each entry closes its editor, then deletes its table.
    Table = nullptr;
    ClearTableEntries(Tables);
    DeleteDefaultTableFile();
}

void TGraphicsLayer::DeleteDefaultTableFile() {
    if (!defaultTablePath_.empty()) DeleteFileAt(defaultTablePath_);
    defaultTablePath_.clear();
}

bool TGraphicsLayer::Init() {
    Objects.clear();
    Polygons.clear();
    Points.clear();
    ObjectCursor = 0;
    TableTempName.clear();
    Table = nullptr;
    Version = "1.0.0";
    FileName.clear();
    Fonts.clear();
    Texts.clear();
    DeleteTables();
    AddTableEntry(Tables, ttGraphics, lkGraphicsLayer, this, "Table");
    Modified = false;
    New = false;
    GeometryChanged();
    return true;
}

void TGraphicsLayer::CreateDefaultTable() {
    if (Tables.empty()) return;
    auto table = std::make_unique<TCXFile>();
    const TCXFieldDesc fields[] = {
        TCXFieldDesc::Make("EAST", 'N', 15, 3, {}, roleEast),
        TCXFieldDesc::Make("NORTH", 'N', 15, 3, {}, roleNorth),
        TCXFieldDesc::Make("RL", 'N', 15, 3, {}, roleRL),
        TCXFieldDesc::Make("NUM_DATA", 'N', 15, 3),
        TCXFieldDesc::Make("STR_DATA", 'C', 15, 0),
    };
    table->SetFields(std::vector<TCXFieldDesc>(std::begin(fields), std::end(fields)));
    table->Title = "Default Graphics Table";
    const std::string path = MakeTempFileName();
    if (path.empty()) return;  // the message has been shown
    if (!table->CreateNamedFile(path)) {
        DeleteFileAt(path);
        return;
    }
    TCXTableEntry& entry = *Tables.front();
    entry.SetFile(table.release());
    entry.SetPath(path);
    DeleteDefaultTableFile();
    defaultTablePath_ = path;
}

TCXFile* TGraphicsLayer::SavedTable() const {
    if (Table && Table->IsOpen) return Table;
    if (!Tables.empty() && Tables.front()->File && Tables.front()->File->IsOpen) return Tables.front()->File;
    return nullptr;
}

void TGraphicsLayer::AddObject(TCXGraphicsPoint& object, const std::vector<TCXPoint>& points) {
    if (points.empty()) return;
    TCXPolygon run;
    run.FirstPoint = static_cast<int32_t>(Points.size());
    run.PointCount = static_cast<int32_t>(points.size());
    Points.insert(Points.end(), points.begin(), points.end());
    object.FirstPolygon = static_cast<int32_t>(Polygons.size());
    object.PolygonCount = 1;
    Polygons.push_back(run);
    Objects.push_back(object);
    if (Table) {
        Table->AppendBlankRecords(1);
    } else if (TCXFile* table = SavedTable()) {
        // The default table starts with one blank record: it holds one record per object.
        const int records = table->RecordCount();
        if (records >= 0 && static_cast<size_t>(records) < Objects.size())
            table->AppendBlankRecords(static_cast<int>(Objects.size() - static_cast<size_t>(records)));
    }
    Modified = true;
    GeometryChanged();
}

void TGraphicsLayer::Clear() {
    Objects.clear();
    Polygons.clear();
    Points.clear();
    Fonts.clear();
    Texts.clear();
    ObjectCursor = 0;
    New = true;
    Modified = false;
    GeometryChanged();
}

bool TGraphicsLayer::NextPolyline(std::vector<TCXPoint*>* points) {
    if (points) points->clear();
    const size_t vertexCount = Points.size();
    while (ObjectCursor < Objects.size()) {
        const TCXGraphicsPoint& o = Objects[ObjectCursor++];
        if (o.Hidden() || !IsLineKind(o.Kind)) continue;
        // Only the object's first run is enumerated.
        if (o.PolygonCount < 1 || o.FirstPolygon < 0 ||
            static_cast<size_t>(o.FirstPolygon) >= Polygons.size())
            continue;
        const TCXPolygon& run = Polygons[static_cast<size_t>(o.FirstPolygon)];
        if (run.PointCount < 1 || run.FirstPoint < 0 || static_cast<size_t>(run.FirstPoint) >= vertexCount)
            continue;
        const size_t end = std::min(vertexCount, size_t(run.FirstPoint) + size_t(run.PointCount));
        if (points)
            for (size_t i = static_cast<size_t>(run.FirstPoint); i < end; ++i) points->push_back(&Points[i]);
        return true;
    }
    return false;
}

}  // namespace zt
