// The graphics layer's ".zgr" file: reading, writing and the embedded table.
#include <climits>
#include <cstring>
#include <new>

#include "datafile/CXFile.h"
#include "datafile/CXFileFormat.h"
#include "datafile/LayerKind.h"
#include "platform/ByteOrder.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/RecordStream.h"
#include "platform/TempFile.h"
#include "platform/WholeFile.h"
#include "graphics/GraphicsLayer.h"

namespace zt {

namespace {

constexpr const char* kMagic = "Calderixon File";
constexpr size_t kLabelSize = kRecordLabelSize;
constexpr size_t kObjectSize = 104;
constexpr size_t kRunSize = 12;
constexpr size_t kVertexSize = TCXPoint::kSize;

constexpr const char* kNotGraphicsFile = "File Is Not A Zentara Graphics File";
constexpr const char* kEmptyFile = "File Is Empty or Invalid";
constexpr const char* kInvalidFile = "Invalid Graphics Layer File";
constexpr const char* kCannotWrite = "Cannot Write Graphics Layer File";

// Every field of a style block at `at`, with its offset: Style is const when
// writing and not when reading.
template <typename Style, typename Field>
void ForEachStyleField(Style& s, size_t at, Field&& field) {
    field(at, s.Value1);
    field(at + 4, s.Value2);
    field(at + 8, s.Colour);
    field(at + 12, s.Extra1);
    field(at + 16, s.Extra2);
}

// Every field of an object record, with its offset.
template <typename Object, typename Field>
void ForEachObjectField(Object& o, Field&& field) {
    field(0, o.Kind);
    field(2, o.Flags);
    field(4, o.Reserved1);
    field(8, o.X);
    field(16, o.Y);
    field(24, o.Z);
    ForEachStyleField(o.Style1, 32, field);
    ForEachStyleField(o.Style2, 52, field);
    ForEachStyleField(o.Style3, 72, field);
    field(92, o.FirstPolygon);
    field(96, o.PolygonCount);
    field(100, o.Reserved2);
}

void Encode(const TCXGraphicsPoint& o, uint8_t* p) {
    ForEachObjectField(o, [p](size_t at, auto value) { PutLE(p, at, value); });
}
void Decode(const uint8_t* p, TCXGraphicsPoint& o) {
    ForEachObjectField(o, [p](size_t at, auto& value) { GetLE(p, at, value); });
}

void Encode(const TCXPolygon& r, uint8_t* p) {
    p[0] = r.Flags;
    std::memcpy(p + 1, r.Reserved, 3);
    PutLE(p, 4, r.FirstPoint);
    PutLE(p, 8, r.PointCount);
}
void Decode(const uint8_t* p, TCXPolygon& r) {
    r.Flags = p[0];
    std::memcpy(r.Reserved, p + 1, 3);
    r.FirstPoint = GetLE<int32_t>(p, 4);
    r.PointCount = GetLE<int32_t>(p, 8);
}

void Encode(const TCXPoint& v, uint8_t* p) { v.Encode(p); }
// Constructed, not assigned: assignment would drop the fill bytes.
void Decode(const uint8_t* p, TCXPoint& v) { new (&v) TCXPoint(TCXPoint::Decode(p)); }

// The overloads above, as the record streams take them.
template <typename T>
T Decoded(const uint8_t* p) {
    T rec;
    Decode(p, rec);
    return rec;
}
constexpr auto kEncode = [](const auto& rec, uint8_t* p) { Encode(rec, p); };

}  // namespace

bool TGraphicsLayer::LoadFromFile(const std::string& fileName) {
    const bool read = ReadExistingFile(fileName, [this](FileHandle& handle) {
        const bool ok = ReadFromHandle(handle);
        Modified = false;
        // Never bound to a file it could not read: a later save must not
        // replace the user's file with the part that was read.
        if (!ok) New = true;
        return ok;
    });
    if (!read) return false;
    FileName = fileName;
    New = false;
    return true;
}

bool TGraphicsLayer::ReadFromHandle(FileHandle& handle) {
    GeometryChanged();
    RecordReader in(handle);

    char magic[kLabelSize] = {};
    const bool magicRead = in.Bytes(magic, kLabelSize);
    magic[kLabelSize - 1] = '\0';
    if (!magicRead || cxformat::TrimControl(magic) != kMagic) {
        ErrorDlg(kNotGraphicsFile);
        return false;
    }

    char version[kLabelSize + 1] = {};
    uint8_t tableFlag = 0;
    if (!in.Bytes(version, kLabelSize) || !in.Bytes(&tableFlag, 1)) {
        ErrorDlg(kInvalidFile);
        return false;
    }
    Version = std::string(cxformat::TrimControl(version));

    if (tableFlag != 0) {
        if (!in.Label()) {
            ErrorDlg(kInvalidFile);
            return false;
        }
        std::string tempName;
        if (!ReadTable(handle, tempName)) return false;  // reported there
        in.Refresh();
        if (!in.Label()) {
            ErrorDlg(kInvalidFile);
            return false;
        }
    }

    int32_t objectCount = 0;
    if (!in.Label() || !in.Int32(objectCount)) {
        ErrorDlg(kInvalidFile);
        return false;
    }
    if (objectCount <= 0) {
        ErrorDlg(kEmptyFile);
        return false;
    }
    if (!in.Records(objectCount, kObjectSize, Objects, Decoded<TCXGraphicsPoint>)) {
        ErrorDlg(kInvalidFile);
        return false;
    }

    int32_t runCount = 0;
    if (!in.Label() || !in.Label() || !in.Int32(runCount) ||
        (runCount > 0 && !in.Records(runCount, kRunSize, Polygons, Decoded<TCXPolygon>))) {
        ErrorDlg(kInvalidFile);
        return false;
    }
    int32_t vertexCount = 0;
    if (!in.Label() || !in.Label() || !in.Int32(vertexCount) ||
        (vertexCount > 0 && !in.Records(vertexCount, kVertexSize, Points, Decoded<TCXPoint>))) {
        ErrorDlg(kInvalidFile);
        return false;
    }
    std::vector<std::string> fonts, texts;
    if (!in.Label() || !in.Label() || !in.Strings(fonts) || !in.Label() || !in.Label() ||
        !in.Strings(texts) || !in.Label()) {
        ErrorDlg(kInvalidFile);
        return false;
    }
    Fonts.insert(Fonts.end(), fonts.begin(), fonts.end());
    Texts.insert(Texts.end(), texts.begin(), texts.end());
    return true;
}

bool TGraphicsLayer::ReadTable(FileHandle& handle, std::string& tempName) {
    RecordReader in(handle);
    int32_t size = 0;
    // The size, a label, the S bytes, a label; the layout then holds one more label.
    if (!in.Int32(size) || size < 0 || static_cast<int64_t>(size) > in.Left() - 3 * int64_t(kLabelSize)) {
        ErrorDlg(kInvalidFile);
        return false;
    }
    if (size == 0) {
        if (!in.Label() || !in.Label()) {
            ErrorDlg(kInvalidFile);
            return false;
        }
        return true;
    }
    tempName = MakeTempFileName();
    if (tempName.empty()) return false;  // "Unable To Create Temporary File" was shown
    FileHandle temp;
    if (!temp.Open(tempName, true)) {
        DeleteFileAt(tempName);
        ErrorDlg(std::string(kTempFileMessage));
        return false;
    }
    bool stored = true;
    bool read = in.Label() && in.CopyTo(temp, size, stored);
    stored = stored && temp.Flush();
    read = read && in.Label();
    if (!read || !stored) {
        temp.Close();
        DeleteFileAt(tempName);
        // A table that cannot be kept fails the read: the layer is not opened
        // without it, so a later save cannot drop it from the user's file.
        ErrorDlg(read ? "Cannot Write To File - " + tempName : std::string(kInvalidFile));
        tempName.clear();
        return false;
    }
    auto table = std::make_unique<TCXFile>(tempName, std::move(temp));
    if (Tables.empty()) AddTableEntry(Tables, ttGraphics, lkGraphicsLayer, this, "Table");
    Table = table.get();
    Tables.front()->SetFile(table.release());
    TableTempName = tempName;
    return true;
}

bool TGraphicsLayer::SaveToFile(const std::string& fileName) {
    // Written beside the old file, which it replaces only once whole and on disk;
    // a failed write was reported by WriteToHandle as well.
    if (!SaveReplacing(fileName, [this](FileHandle& handle) { return WriteToHandle(handle); })) return false;
    FileName = fileName;
    New = false;
    Modified = false;
    return true;
}

bool TGraphicsLayer::WriteToHandle(FileHandle& handle) {
    RecordWriter out(handle);
    TCXFile* table = SavedTable();
    const uint8_t tableFlag = table ? 1 : 0;
    bool ok = out.Text16(kMagic) && out.Text16(Version) && out.Bytes(&tableFlag, 1);
    if (ok && table) ok = out.Text16("Table Starts") && WriteTable(handle) && out.Text16("Table Ends");
    ok = ok && out.Text16("GPoints Start") && out.Records(Objects, kObjectSize, kEncode) &&
         out.Text16("GPoints End") && out.Text16("Polygons Start") &&
         out.Records(Polygons, kRunSize, kEncode) && out.Text16("Polygons End") &&
         out.Text16("Points Start") && out.Records(Points, kVertexSize, kEncode) &&
         out.Text16("Points End") && out.Text16("Fonts Start") && out.Strings(Fonts) &&
         out.Text16("Fonts End") && out.Text16("Texts Start") && out.Strings(Texts) &&
         out.Text16("Texts End") && handle.Flush();
    if (!ok) {
        handle.Close();
        ErrorDlg(kCannotWrite);
        return false;
    }
    return true;
}

bool TGraphicsLayer::WriteTable(FileHandle& handle) {
    TCXFile* table = SavedTable();
    if (!table) return false;
    const int64_t size = table->WorkingFileSize();
    if (size < 0 || size > INT32_MAX) return false;
    RecordWriter out(handle);
    out.Int32(static_cast<int32_t>(size));
    out.Text16("Table Starts");
    if (!out.CopyFrom(table->Handle, size)) return false;
    out.Text16("Table Ends");
    return out.Ok();
}

}  // namespace zt
