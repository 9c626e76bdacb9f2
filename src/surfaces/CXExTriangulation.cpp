// TCXExTriangulation: lifetime, points and triangles, settings and the
// attached tables.
#include "surfaces/CXExTriangulation.h"

#include "datafile/CXFile.h"
#include "datafile/LayerKind.h"
#include "platform/Messages.h"
#include "platform/TempFile.h"
#include "surfaces/SurfaceExchange.h"
#include "surfaces/SurfaceRecords_p.h"

namespace zt {

TCXExTriangulation::TCXExTriangulation() {
    Clear();
    IsNew = true;
}

TCXExTriangulation::TCXExTriangulation(int, int) : TCXExTriangulation() {}

TCXExTriangulation::TCXExTriangulation(const std::string& fileName) {
    Clear();
    const std::string ext = LowerExtension(fileName);
    if (ext == ".ztr") {
        loaded_ = ImportTriangulationFile(fileName);
        if (loaded_) {
            Prepare();
            IsNew = true;
            // Saved in its own format beside the plain file, never over it.
            FileName = ChangeFileExt(fileName, ".ztx");
        }
    } else if (ext == ".ztx") {
        loaded_ = LoadFromFile(fileName);
    }
    // The texture object is made by the first Draw, inside the view's context.
    if (!Pixels.empty()) textureStale_ = true;
}

TCXExTriangulation::~TCXExTriangulation() {
    DeleteTexture();
    DeleteTables();
    CloseRingFiles();
}

void TCXExTriangulation::DeleteTables() {
    ClearTableEntries(Tables);
    for (const std::string& path : tablePaths_)
        if (FileExists(path)) DeleteFileAt(path);
    tablePaths_.clear();
}

void TCXExTriangulation::CloseRingFiles() {
    for (auto* f : {&NeighbourFile, &RingIndexFile})
        if (f->IsValid()) f->Close();
    for (const std::string* name : {&NeighbourFileName, &RingIndexFileName})
        if (!name->empty() && FileExists(*name)) DeleteFileAt(*name);
}

void TCXExTriangulation::MakeRingFile(std::string& name, FileHandle& file, bool reportFailure) {
    if (file.IsValid()) file.Close();
    if (!name.empty() && FileExists(name)) DeleteFileAt(name);
    name = MakeTempFileName(kTempFileNameMessage);
    if (name.empty()) return;
    if (!file.Create(name)) {
        if (reportFailure) FileErrorBox("Cannot Create File - " + name);
        DeleteFileAt(name);
        name.clear();
        return;
    }
    // The open handle is all the surface needs: with the name gone at once,
    // a program that ends without its destructor leaves nothing behind.
    DeleteFileAt(name);
}

void TCXExTriangulation::Clear() {
    points_.clear();
    triangles_.clear();
    pointCursor_ = triangleCursor_ = 0;
    Header = std::make_unique<TCXExTriangulationHeader>();
    DeleteTables();
    AddTableEntry(Tables, ttPoints, lkExTriangulation, this, "Points");
    AddTableEntry(Tables, ttTriangles, lkExTriangulation, this, "Triangles");
    FileName.clear();
    Pixels.clear();
    textureStale_ = true;
    IsNew = false;
    Modified = false;
    MakeRingFile(NeighbourFileName, NeighbourFile, true);
    MakeRingFile(RingIndexFileName, RingIndexFile, true);
    ++revision_;
}

// --- Points and triangles ---

int TCXExTriangulation::AddPoint(const TCXPExTriangulationPoint& point) {
    points_.push_back(point);
    Modified = true;
    ++revision_;
    return static_cast<int>(points_.size() - 1);
}

int TCXExTriangulation::AddPointXYZ(const TCXVector3D& v) {
    TCXPExTriangulationPoint p;
    p.X = v.x, p.Y = v.y, p.Z = v.z;
    return AddPoint(p);
}

TCXPExTriangulationPoint* TCXExTriangulation::PointAt(int index) {
    ++revision_;
    return &points_[static_cast<size_t>(index)];
}

int TCXExTriangulation::AddTriangle(const TCXTExTriangulationTriangle& triangle) {
    triangles_.push_back(triangle);
    Modified = true;
    ++revision_;
    return static_cast<int>(triangles_.size() - 1);
}

int TCXExTriangulation::AddTriangle(int p1, int p2, int p3) {
    TCXTExTriangulationTriangle t;
    t.P1 = p1, t.P2 = p2, t.P3 = p3;
    return AddTriangle(t);
}

TCXTExTriangulationTriangle* TCXExTriangulation::TriangleAt(int index) {
    ++revision_;
    return &triangles_[static_cast<size_t>(index)];
}

bool TCXExTriangulation::CalculateNormals() {
    const bool result = CalculateFaceNormals(points_, triangles_);
    ++revision_;
    Modified = true;
    return result;
}

void TCXExTriangulation::SetPointColours(int colour) {
    for (TCXPExTriangulationPoint& p : points_) p.Colour = static_cast<uint32_t>(colour);
    Modified = true;
    ++revision_;
}

void TCXExTriangulation::SetTriangleColours(int colour) {
    for (TCXTExTriangulationTriangle& t : triangles_) t.Colour = static_cast<uint32_t>(colour);
    Modified = true;
    ++revision_;
}

// --- Settings ---

void TCXExTriangulation::SetColourMode(int mode) {
    Header->ColourMode = mode;
    Modified = true;
}

void TCXExTriangulation::SetShadingMode(int mode) {
    Header->ShadingMode = mode;
    Modified = true;
}


// --- Tables ---

void TCXExTriangulation::Prepare() {
    BuildNeighbourFile();
    CalculateVertexNormals();
    CreatePointsTable();
    CreateTrianglesTable();
    SetPointColours(static_cast<int>(Header->Colour));
    SetTriangleColours(static_cast<int>(Header->Colour));
}

namespace {

constexpr const char* kCorruptTableList = "Invalid Table List - Triangulation File is Corrupt";

void Confirm(const std::string& text) { MessageDlg(text, MsgType::Confirmation, MsgButtons::OK); }

// A new table of the fields, made at a new temporary name; null when that fails.
std::unique_ptr<TCXFile> NewTable(std::vector<TCXFieldDesc> fields, const std::string& description,
                                  std::string* path) {
    auto table = std::make_unique<TCXFile>();
    table->SetFields(std::move(fields));
    table->Header->SetDescription(description);
    *path = MakeTempFileName(kTempFileNameMessage);
    if (path->empty()) return nullptr;
    if (!table->CreateNamedFile(*path)) {
        DeleteFileAt(*path);
        return nullptr;
    }
    return table;
}

// Asks before replacing an entry's table; true when the entry is free (again).
bool MayReplace(TCXTableEntry& entry, const char* question, std::vector<std::string>& paths) {
    if (entry.File == nullptr) return true;
    const MsgResult answer = MessageDlg(question, MsgType::Confirmation, MsgButtons::YesNoCancel);
    if (answer != MsgResult::Yes) return false;
    const std::string old = entry.PathText();
    entry.SetFile(nullptr);
    for (auto it = paths.begin(); it != paths.end(); ++it)
        if (*it == old) {
            DeleteFileAt(old);
            paths.erase(it);
            break;
        }
    return true;
}

}  // namespace

bool TCXExTriangulation::CreatePointsTable() {
    if (Tables.empty()) {
        Confirm(kCorruptTableList);
        return false;
    }
    TCXTableEntry& entry = *Tables[0];
    if (!MayReplace(entry, "CX Points Table Found - Replace Existing Table", tablePaths_)) return false;
    if (points_.empty()) {
        Confirm("No Valid Records in Points File");
        return false;
    }
    std::string path;
    auto table = NewTable({TCXFieldDesc::Make("EAST", 'N', 15, 3, {}, roleEast),
                           TCXFieldDesc::Make("NORTH", 'N', 15, 3, {}, roleNorth),
                           TCXFieldDesc::Make("RL", 'N', 15, 3, {}, roleRL), TCXFieldDesc::Make("DATA1", 'N', 15, 3),
                           TCXFieldDesc::Make("DATA2", 'C', 15, 0)},
                          ExtractFileName(FileName) + " Points File", &path);
    if (!table) return false;
    tablePaths_.push_back(path);
    for (size_t i = 0; i < points_.size(); ++i) {
        table->ClearRecord();
        table->SetFieldNumber(points_[i].X, 0);
        table->SetFieldNumber(points_[i].Y, 1);
        table->SetFieldNumber(points_[i].Z, 2);
        table->SetFieldText("", 3);
        table->SetFieldText("", 4);
        table->WriteRecord(static_cast<int>(i));
    }
    entry.SetFile(table.release());
    entry.SetPath(path);
    Modified = true;
    return true;
}

bool TCXExTriangulation::CreateTrianglesTable() {
    if (Tables.size() != 2) {
        Confirm(kCorruptTableList);
        return false;
    }
    TCXTableEntry& entry = *Tables[1];
    if (!MayReplace(entry, "CX Triangles Table Found - Replace Existing Table", tablePaths_)) return false;
    if (triangles_.empty()) return false;
    std::string path;
    auto table = NewTable({TCXFieldDesc::Make("TRIANGLE", 'N', 8, 0), TCXFieldDesc::Make("DATA1", 'N', 15, 3),
                           TCXFieldDesc::Make("DATA2", 'C', 15, 0)},
                          ExtractFileName(FileName) + " Triangles File", &path);
    if (!table) return false;
    tablePaths_.push_back(path);
    for (size_t i = 0; i < triangles_.size(); ++i) {
        table->ClearRecord();
        table->SetFieldNumber(static_cast<double>(i), 0);
        table->SetFieldText("", 1);
        table->SetFieldText("", 2);
        table->WriteRecord(static_cast<int>(i));
    }
    entry.SetFile(table.release());
    entry.SetPath(path);
    Modified = true;
    return true;
}

}  // namespace zt
