// The graphics layer's ".zgr" file: reading, writing and the embedded table.
#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "datafile/CXFile.h"
#include "datafile/CXFileFormat.h"
#include "datafile/LayerKind.h"
#include "platform/ByteOrder.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/ReplacingFile.h"
#include "platform/TempFile.h"
#include "view/core/GraphicsLayer.h"

namespace zt {

namespace {

constexpr const char* kMagic = "Calderixon File";
constexpr size_t kLabelSize = 16;
constexpr size_t kObjectSize = 104;
constexpr size_t kRunSize = 12;
constexpr size_t kVertexSize = TCXPoint::kSize;
constexpr size_t kTableChunk = 1024;
constexpr size_t kRecordsPerBlock = 2048;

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

// Reads from the current position, never past the end of the file: every
// count is checked against the bytes left before anything is allocated.
class Reader {
public:
    explicit Reader(FileHandle& h) : h_(h) { Refresh(); }
    // Bytes left from the handle's position (after someone else read on).
    void Refresh() {
        const int64_t size = h_.Size();
        left_ = size > h_.Tell() ? size - h_.Tell() : 0;
    }
    int64_t Left() const { return left_; }
    bool Bytes(void* p, size_t n) {
        if (static_cast<int64_t>(n) > left_) return Fail();
        if (!h_.ReadAll(p, n)) return Fail();
        left_ -= static_cast<int64_t>(n);
        return true;
    }
    bool Int32(int32_t& v) {
        uint8_t b[4];
        if (!Bytes(b, 4)) return false;
        v = GetLE<int32_t>(b, 0);
        return true;
    }
    // Labels are skipped unread, but must be there.
    bool Skip(size_t n) {
        if (static_cast<int64_t>(n) > left_) return Fail();
        if (!h_.Seek(h_.Tell() + static_cast<int64_t>(n))) return Fail();
        left_ -= static_cast<int64_t>(n);
        return true;
    }
    bool Label() { return Skip(kLabelSize); }
    // count records of `size` bytes: false (nothing read) when the file cannot hold them.
    template <typename T>
    bool Records(int32_t count, size_t size, std::vector<T>& out) {
        if (count < 0 || static_cast<int64_t>(count) > left_ / static_cast<int64_t>(size)) return Fail();
        out.clear();
        out.reserve(static_cast<size_t>(count));
        std::vector<uint8_t> block(std::min<size_t>(static_cast<size_t>(count), kRecordsPerBlock) * size);
        size_t done = 0;
        while (done < static_cast<size_t>(count)) {
            const size_t n = std::min<size_t>(static_cast<size_t>(count) - done, kRecordsPerBlock);
            if (!Bytes(block.data(), n * size)) return false;
            for (size_t i = 0; i < n; ++i) {
                T rec;
                Decode(block.data() + i * size, rec);
                out.push_back(rec);
            }
            done += n;
        }
        return true;
    }
    bool Strings(std::vector<std::string>& out) {
        int32_t count = 0;
        if (!Int32(count)) return false;
        // Each string takes at least its 4-byte length.
        if (count > 0 && static_cast<int64_t>(count) > left_ / 4) return Fail();
        for (int32_t i = 0; i < count; ++i) {
            int32_t len = 0;
            if (!Int32(len)) return false;
            if (len < 0 || len > left_) return Fail();
            std::string s(static_cast<size_t>(len), '\0');
            if (!Bytes(s.data(), s.size())) return false;
            out.push_back(std::move(s));
        }
        return true;
    }

private:
    bool Fail() {
        left_ = 0;
        return false;
    }
    FileHandle& h_;
    int64_t left_ = 0;
};

// Writes and remembers the first failure.
class Writer {
public:
    explicit Writer(FileHandle& h) : h_(h) {}
    bool Ok() const { return ok_; }
    bool Bytes(const void* p, size_t n) {
        if (ok_ && n > 0 && !h_.WriteAll(p, n)) ok_ = false;
        return ok_;
    }
    bool Int32(int32_t v) {
        uint8_t b[4];
        PutLE(b, 0, v);
        return Bytes(b, 4);
    }
    bool Text16(const std::string& text) {
        char b[kLabelSize] = {};
        std::memcpy(b, text.data(), std::min(text.size(), kLabelSize - 1));
        return Bytes(b, kLabelSize);
    }
    template <typename T>
    bool Records(const std::vector<T>& items, size_t size) {
        if (!Int32(static_cast<int32_t>(items.size()))) return false;
        std::vector<uint8_t> block(std::min(items.size(), kRecordsPerBlock) * size);
        for (size_t done = 0; done < items.size();) {
            const size_t n = std::min(items.size() - done, kRecordsPerBlock);
            for (size_t i = 0; i < n; ++i) Encode(items[done + i], block.data() + i * size);
            if (!Bytes(block.data(), n * size)) return false;
            done += n;
        }
        return true;
    }
    bool Strings(const std::vector<std::string>& items) {
        if (!Int32(static_cast<int32_t>(items.size()))) return false;
        for (const std::string& s : items)
            if (!Int32(static_cast<int32_t>(s.size())) || !Bytes(s.data(), s.size())) return false;
        return true;
    }

private:
    FileHandle& h_;
    bool ok_ = true;
};

}  // namespace

bool TGraphicsLayer::LoadFromFile(const std::string& fileName) {
    if (!FileExists(fileName)) {
        ErrorDlg("Cannot Find File - " + fileName);
        return false;
    }
    FileHandle handle;
    if (!handle.Open(fileName, false)) {
        ErrorDlg("Cannot Open File - " + fileName);
        return false;
    }
    const bool ok = ReadFromHandle(handle);
    handle.Close();
    Modified = false;
    if (!ok) {
        // Never bound to a file it could not read: a later save must not
        // replace the user's file with the part that was read.
        New = true;
        return false;
    }
    FileName = fileName;
    New = false;
    return true;
}

bool TGraphicsLayer::ReadFromHandle(FileHandle& handle) {
    GeometryChanged();
    Reader in(handle);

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
    if (!in.Records(objectCount, kObjectSize, Objects)) {
        ErrorDlg(kInvalidFile);
        return false;
    }

    int32_t runCount = 0;
    if (!in.Label() || !in.Label() || !in.Int32(runCount) ||
        (runCount > 0 && !in.Records(runCount, kRunSize, Polygons))) {
        ErrorDlg(kInvalidFile);
        return false;
    }
    int32_t vertexCount = 0;
    if (!in.Label() || !in.Label() || !in.Int32(vertexCount) ||
        (vertexCount > 0 && !in.Records(vertexCount, kVertexSize, Points))) {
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
    Reader in(handle);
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
    bool read = in.Label(), stored = true;
    char chunk[kTableChunk];
    for (int64_t left = size; read && stored && left > 0;) {
        const size_t n = static_cast<size_t>(std::min<int64_t>(left, kTableChunk));
        read = in.Bytes(chunk, n);
        stored = read && temp.WriteAll(chunk, n);
        left -= static_cast<int64_t>(n);
    }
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
    // Written beside the old file, which it replaces only once whole and on disk.
    ReplacingFile out;
    if (!out.Begin(fileName)) {
        ErrorDlg("Cannot Create File - " + fileName);
        return false;
    }
    if (!WriteToHandle(out.File()) || !out.Commit()) {  // a failed write was reported there
        out.Abandon();
        ErrorDlg("Cannot Write To File - " + fileName);
        return false;
    }
    FileName = fileName;
    New = false;
    Modified = false;
    return true;
}

bool TGraphicsLayer::WriteToHandle(FileHandle& handle) {
    Writer out(handle);
    TCXFile* table = SavedTable();
    const uint8_t tableFlag = table ? 1 : 0;
    bool ok = out.Text16(kMagic) && out.Text16(Version) && out.Bytes(&tableFlag, 1);
    if (ok && table) ok = out.Text16("Table Starts") && WriteTable(handle) && out.Text16("Table Ends");
    ok = ok && out.Text16("GPoints Start") && out.Records(Objects, kObjectSize) &&
         out.Text16("GPoints End") && out.Text16("Polygons Start") && out.Records(Polygons, kRunSize) &&
         out.Text16("Polygons End") && out.Text16("Points Start") && out.Records(Points, kVertexSize) &&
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
    Writer out(handle);
    out.Int32(static_cast<int32_t>(size));
    out.Text16("Table Starts");
    char chunk[kTableChunk];
    for (int64_t left = size; out.Ok() && left > 0;) {
        const size_t n = static_cast<size_t>(std::min<int64_t>(left, kTableChunk));
        if (!table->Handle.ReadAll(chunk, n)) return false;
        out.Bytes(chunk, n);
        left -= static_cast<int64_t>(n);
    }
    out.Text16("Table Ends");
    return out.Ok();
}

}  // namespace zt
