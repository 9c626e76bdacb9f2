// The drill hole layer's ".zdl" file.
#include <climits>
#include <cstring>

#include "datafile/CXFile.h"
#include "datafile/LayerKind.h"
#include "drillholes/DrillHoleLayer.h"
#include "drillholes/FixedText.h"
#include "platform/ByteOrder.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/RecordStream.h"
#include "platform/TempFile.h"
#include "platform/WholeFile.h"

namespace zt {

namespace {

constexpr const char* kMagic = "Calderixon File";
constexpr size_t kLabelSize = kRecordLabelSize;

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
BlockResult ReadTableBlock(RecordReader& in, RestoredTable& out) {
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
    bool stored = true;
    bool read = in.CopyTo(temp, length, stored);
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
    // A file gone since the check above is told as one that will not open.
    FileContents in;
    if (!ReadExistingFile(fileName, [&](FileHandle& handle) { return ReadContents(handle, in); },
                          kInvalidHandle, kInvalidHandle))
        return false;  // the layer is as it was; the restored tables go with `in`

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
    RecordReader in(handle);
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
    if (!in.Records(collars, TCXDrillHoleCollar::kSize, out.collars, TCXDrillHoleCollar::Decode) ||
        !in.Label() || !in.Label() || !in.Int32(points) ||
        !in.Records(points, TDrillTracePoint::kSize, out.points, TDrillTracePoint::Decode) || !in.Label() ||
        !in.Bytes(&out.colourMode, 1) || !in.Label()) {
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
    if (!SaveReplacing(fileName, [this](FileHandle& handle) { return WriteContents(handle); }, kInvalidHandle,
                       kCannotWrite))
        return false;
    FileName = fileName;
    IsNew = false;
    Modified = false;
    return true;
}

bool TCXDrillHoleLayer::WriteContents(FileHandle& handle) {
    RecordWriter out(handle);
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
        return out.CopyFrom(table->Handle, length) && out.Text16(labels.end);
    };
    if (!tableBlock(0, kCollarLabels) || !tableBlock(1, kSurveyLabels)) return false;
    const int32_t n = Tables.size() > 2 ? static_cast<int32_t>(Tables.size() - 2) : 0;
    out.Int32(n);
    for (int32_t i = 0; i < n; ++i)
        if (!tableBlock(static_cast<size_t>(i) + 2, kDownHoleLabels)) return false;

    out.Text16("Tables End");
    out.Text16("Collars Start");
    out.Records(Collars, TCXDrillHoleCollar::kSize,
                [](const TCXDrillHoleCollar& c, uint8_t* p) { c.Encode(p); });
    out.Text16("Collars End");
    out.Text16("Traces Start");
    out.Records(TracePoints, TDrillTracePoint::kSize,
                [](const TDrillTracePoint& t, uint8_t* p) { t.Encode(p); });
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
