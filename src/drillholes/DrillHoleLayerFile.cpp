// The drill hole layer's ".zdl" file.
#include <algorithm>
#include <climits>
#include <cstring>

#include "datafile/CXFile.h"
#include "datafile/LayerKind.h"
#include "drillholes/DrillHoleLayer.h"
#include "drillholes/FixedText.h"
#include "platform/ByteOrder.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/ReplacingFile.h"
#include "platform/TempFile.h"

namespace zt {

namespace {

constexpr const char* kMagic = "Calderixon File";
constexpr size_t kLabelSize = 16;
constexpr size_t kChunk = 1024;
constexpr size_t kRecordsPerBlock = 4096;

constexpr const char* kInvalidHandle = "Invalid File Handle";
constexpr const char* kNotDrillFile = "File Is Not A Calderixon Drill Hole File";
constexpr const char* kEmptyFile = "File Is Empty or Invalid";
constexpr const char* kInvalidFile = "Invalid Drill Hole File";
constexpr const char* kCannotWrite = "Cannot Write Drill Hole File";

struct TableLabels {
    const char* start;
    const char* end;
};
constexpr TableLabels kCollarLabels{"Col Table Start", "Col Table Ends"};
constexpr TableLabels kSurveyLabels{"Sur Table Start", "Sur Table Ends"};
constexpr TableLabels kDownHoleLabels{"Table Starts", "Table Ends"};

// Reads from the handle's position and never past the end of the file: every
// count is checked against the bytes left before anything is allocated.
class Reader {
public:
    explicit Reader(FileHandle& h) : h_(h) {
        const int64_t size = h_.Size();
        left_ = size > h_.Tell() ? size - h_.Tell() : 0;
    }
    int64_t Left() const { return left_; }
    bool Bytes(void* p, size_t n) {
        if (static_cast<int64_t>(n) > left_ || !h_.ReadAll(p, n)) return Fail();
        left_ -= static_cast<int64_t>(n);
        return true;
    }
    bool Int32(int32_t& v) {
        uint8_t b[4];
        if (!Bytes(b, 4)) return false;
        v = GetLE<int32_t>(b, 0);
        return true;
    }
    // Labels are not compared, but must be there.
    bool Label() {
        if (static_cast<int64_t>(kLabelSize) > left_ || !h_.Seek(h_.Tell() + int64_t(kLabelSize))) return Fail();
        left_ -= static_cast<int64_t>(kLabelSize);
        return true;
    }
    template <typename T>
    bool Records(int32_t count, std::vector<T>& out) {
        const int64_t size = static_cast<int64_t>(T::kSize);
        if (count < 0 || static_cast<int64_t>(count) > left_ / size) return Fail();
        out.clear();
        out.reserve(static_cast<size_t>(count));
        std::vector<uint8_t> block(std::min<size_t>(static_cast<size_t>(count), kRecordsPerBlock) * T::kSize);
        for (size_t done = 0; done < static_cast<size_t>(count);) {
            const size_t n = std::min(static_cast<size_t>(count) - done, kRecordsPerBlock);
            if (!Bytes(block.data(), n * T::kSize)) return false;
            for (size_t i = 0; i < n; ++i) out.push_back(T::Decode(block.data() + i * T::kSize));
            done += n;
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
    bool Records(const std::vector<T>& items) {
        if (items.size() > INT32_MAX) return ok_ = false;
        if (!Int32(static_cast<int32_t>(items.size()))) return false;
        std::vector<uint8_t> block(std::min(items.size(), kRecordsPerBlock) * T::kSize);
        for (size_t done = 0; done < items.size();) {
            const size_t n = std::min(items.size() - done, kRecordsPerBlock);
            for (size_t i = 0; i < n; ++i) items[done + i].Encode(block.data() + i * T::kSize);
            if (!Bytes(block.data(), n * T::kSize)) return false;
            done += n;
        }
        return true;
    }

private:
    FileHandle& h_;
    bool ok_ = true;
};

// A table restored from a block of the file.
struct RestoredTable {
    std::unique_ptr<TCXFile> file;
    std::string name;
    std::string tempName;
};

enum class BlockResult { None, Table, Failed };

// One table block: the length, and for a length above 0 the name, the start
// label, the working copy and the end label. The copy goes to a new temporary
// file that the restored table owns. Failures are reported here.
BlockResult ReadTableBlock(Reader& in, RestoredTable& out) {
    int32_t length = 0;
    if (!in.Int32(length)) {
        ErrorDlg(kInvalidFile);
        return BlockResult::Failed;
    }
    if (length <= 0) return BlockResult::None;
    if (static_cast<int64_t>(length) > in.Left() - 3 * int64_t(kLabelSize)) {
        ErrorDlg(kInvalidFile);
        return BlockResult::Failed;
    }
    char name[kLabelSize];
    if (!in.Bytes(name, kLabelSize) || !in.Label()) {
        ErrorDlg(kInvalidFile);
        return BlockResult::Failed;
    }
    // A table that cannot be restored fails the whole read: a layer opened
    // without it would drop it from the user's file at the next save.
    const std::string tempName = MakeTempFileName();
    if (tempName.empty()) return BlockResult::Failed;  // "Unable To Create Temporary File" was shown
    FileHandle temp;
    if (!temp.Open(tempName, true)) {
        DeleteFileAt(tempName);
        ErrorDlg(kTempFileMessage);
        return BlockResult::Failed;
    }
    bool read = true, stored = true;
    char chunk[kChunk];
    for (int64_t left = length; read && stored && left > 0;) {
        const size_t n = static_cast<size_t>(std::min<int64_t>(left, kChunk));
        read = in.Bytes(chunk, n);
        stored = read && temp.WriteAll(chunk, n);
        left -= static_cast<int64_t>(n);
    }
    stored = stored && temp.Flush();
    read = read && in.Label();
    if (!read || !stored) {
        temp.Close();
        DeleteFileAt(tempName);
        ErrorDlg(read ? std::string(kTempFileMessage) : std::string(kInvalidFile));
        return BlockResult::Failed;
    }
    out.file = std::make_unique<TCXFile>(tempName, std::move(temp));  // deletes tempName when it goes
    if (!out.file->IsOpen) {
        out.file.reset();
        ErrorDlg(kInvalidFile);
        return BlockResult::Failed;
    }
    out.name = FieldText(reinterpret_cast<char(&)[kLabelSize]>(name));
    out.tempName = tempName;
    return BlockResult::Table;
}

bool ColourCountFits(int32_t count) { return count >= 0 && count <= kMaxColourItems; }

}  // namespace

// Everything a file holds, read before any of it reaches the layer.
struct TCXDrillHoleLayer::FileContents {
    std::string version;
    TDrillLayerSettings settings;
    RestoredTable collar, survey;
    std::vector<RestoredTable> downHole;
    std::vector<TCXDrillHoleCollar> collars;
    std::vector<TDrillTracePoint> points;
    uint8_t colourMode = 0;
    TColourRangeData range;
    TColourTextData text;
};

bool TCXDrillHoleLayer::LoadFromFile(const std::string& fileName) {
    if (!FileExists(fileName)) {
        FileName = fileName;
        Modified = false;
        IsNew = false;
        return true;
    }
    FileHandle handle;
    if (!handle.Open(fileName, false)) {
        ErrorDlg(kInvalidHandle);
        return false;
    }
    FileContents in;
    const bool ok = ReadContents(handle, in);
    handle.Close();
    if (!ok) return false;  // the layer is as it was; the restored tables go with `in`

    ClearTableEntries(Tables);
    AddTableEntry(Tables, ttCollar, lkDrillHoles, this, "Collar Table", in.collar.tempName,
                  in.collar.file.release());
    AddTableEntry(Tables, ttSurvey, lkDrillHoles, this, "Survey Table", in.survey.tempName,
                  in.survey.file.release());
    for (RestoredTable& t : in.downHole)
        AddTableEntry(Tables, ttDownHole, lkDrillHoles, this, t.name, t.tempName, t.file.release());
    Version = in.version;
    Settings = in.settings;
    Collars = std::move(in.collars);
    TracePoints = std::move(in.points);
    ++TraceRevision;
    ColourMode = in.colourMode;
    RangeFile = std::make_unique<TColourRangeFile>();
    RangeFile->Data = in.range;
    TextFile = std::make_unique<TColourTextFile>();
    TextFile->Data = in.text;
    CollarFields = TCollarFields();
    SurveyFields = TSurveyFields();
    for (TDownHoleFields& f : DownHoleFields) f = TDownHoleFields();
    std::memset(FromTo, 0, sizeof FromTo);
    FileName = fileName;
    Modified = false;
    IsNew = false;
    return true;
}

bool TCXDrillHoleLayer::ReadContents(FileHandle& handle, FileContents& out) {
    Reader in(handle);
    char magic[kLabelSize] = {};
    const bool magicRead = in.Bytes(magic, kLabelSize);
    magic[kLabelSize - 1] = '\0';
    if (!magicRead || TrimBlanks(magic) != kMagic) {
        ErrorDlg(kNotDrillFile);
        return false;
    }
    char version[kLabelSize];
    if (!in.Bytes(version, kLabelSize) || !in.Bytes(out.settings.Bytes, TDrillLayerSettings::kSize) ||
        !in.Label()) {
        ErrorDlg(kInvalidFile);
        return false;
    }
    out.version = std::string(TrimBlanks(FieldText(reinterpret_cast<char(&)[kLabelSize]>(version))));

    if (ReadTableBlock(in, out.collar) == BlockResult::Failed) return false;
    if (ReadTableBlock(in, out.survey) == BlockResult::Failed) return false;
    int32_t n = 0;
    if (!in.Int32(n) || n < 0 || n > kMaxDownHoleTables) {
        ErrorDlg(kInvalidFile);
        return false;
    }
    for (int32_t i = 0; i < n; ++i) {
        RestoredTable t;
        const BlockResult r = ReadTableBlock(in, t);
        if (r == BlockResult::Failed) return false;
        if (r == BlockResult::Table) out.downHole.push_back(std::move(t));
    }

    int32_t collars = 0;
    if (!in.Label() || !in.Label() || !in.Int32(collars)) {
        ErrorDlg(kInvalidFile);
        return false;
    }
    if (collars < 0) {
        ErrorDlg(kEmptyFile);
        return false;
    }
    int32_t points = 0;
    if (!in.Records(collars, out.collars) || !in.Label() || !in.Label() || !in.Int32(points) ||
        !in.Records(points, out.points) || !in.Label() || !in.Bytes(&out.colourMode, 1) || !in.Label()) {
        ErrorDlg(kInvalidFile);
        return false;
    }
    uint8_t range[TColourRangeData::kSize];
    uint8_t text[TColourTextData::kSize];
    if (!in.Bytes(range, sizeof range) || !in.Label() || !in.Label() || !in.Bytes(text, sizeof text) ||
        !in.Label()) {
        ErrorDlg(kInvalidFile);
        return false;
    }
    out.range = TColourRangeData::Decode(range);
    out.text = TColourTextData::Decode(text);
    if (!ColourCountFits(GetLE<int32_t>(range, 108)) || !ColourCountFits(GetLE<int32_t>(text, 108))) {
        ErrorDlg(kInvalidFile);
        return false;
    }
    return true;
}

bool TCXDrillHoleLayer::SaveToFile(const std::string& fileName) {
    // Written beside the old file, which it replaces only once whole and on disk.
    ReplacingFile out;
    if (!out.Begin(fileName)) {
        ErrorDlg(kInvalidHandle);
        return false;
    }
    if (!WriteContents(out.File()) || !out.Commit()) {
        out.Abandon();
        ErrorDlg(kCannotWrite);
        return false;
    }
    FileName = fileName;
    IsNew = false;
    Modified = false;
    return true;
}

bool TCXDrillHoleLayer::WriteContents(FileHandle& handle) {
    Writer out(handle);
    out.Text16(kMagic);
    out.Text16(Version);
    out.Bytes(Settings.Bytes, TDrillLayerSettings::kSize);
    out.Text16("Tables Start");

    // One table block; an entry without an open table writes the length 0 alone.
    auto tableBlock = [&](size_t position, const TableLabels& labels) {
        TCXTableEntry* entry = position < Tables.size() ? Tables[position].get() : nullptr;
        TCXFile* table = entry && entry->File && entry->File->IsOpen ? entry->File : nullptr;
        if (!table) return out.Int32(0);
        const int64_t length = table->WorkingFileSize();  // leaves the copy at byte 0
        if (length < 0 || length > INT32_MAX) return false;
        if (!out.Int32(static_cast<int32_t>(length))) return false;
        if (length == 0) return true;
        out.Text16(entry->NameText());
        out.Text16(labels.start);
        char chunk[kChunk];
        for (int64_t left = length; out.Ok() && left > 0;) {
            const size_t n = static_cast<size_t>(std::min<int64_t>(left, kChunk));
            if (!table->Handle.ReadAll(chunk, n)) return false;
            out.Bytes(chunk, n);
            left -= static_cast<int64_t>(n);
        }
        return out.Text16(labels.end);
    };
    if (!tableBlock(0, kCollarLabels) || !tableBlock(1, kSurveyLabels)) return false;
    const int32_t n = Tables.size() > 2 ? static_cast<int32_t>(Tables.size() - 2) : 0;
    out.Int32(n);
    for (int32_t i = 0; i < n; ++i)
        if (!tableBlock(static_cast<size_t>(i) + 2, kDownHoleLabels)) return false;

    out.Text16("Tables End");
    out.Text16("Collars Start");
    out.Records(Collars);
    out.Text16("Collars End");
    out.Text16("Traces Start");
    out.Records(TracePoints);
    out.Text16("Traces End");
    out.Bytes(&ColourMode, 1);
    uint8_t range[TColourRangeData::kSize];
    uint8_t text[TColourTextData::kSize];
    RangeFile->Data.Encode(range);
    TextFile->Data.Encode(text);
    out.Text16("Col Range Start");
    out.Bytes(range, sizeof range);
    out.Text16("Col Range End");
    out.Text16("Col Text Start");
    out.Bytes(text, sizeof text);
    out.Text16("Col Text End");
    return out.Ok() && handle.Flush();
}

}  // namespace zt
