// TCXFile: records by number and fields of the record buffer.
#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>

#include "datafile/CXFile.h"
#include "datafile/CXFileFormat.h"

namespace zt {

namespace {
constexpr size_t kMoveChunkBytes = 1 << 20;
}  // namespace

int64_t TCXFile::CountRecords() const {
    if (!IsOpen || workSize_ < int64_t{DataStart}) return IsOpen ? 0 : -1;
    return (workSize_ - int64_t{DataStart}) / RecordSpan();
}

int TCXFile::RecordCount() {
    const int64_t n = CountRecords();
    if (n < 0) return -1;
    Handle.Seek(workSize_);
    return static_cast<int>(std::min<int64_t>(n, INT_MAX));
}

bool TCXFile::Rewind() { return IsOpen && Handle.Seek(DataStart); }

bool TCXFile::ReadRecord(int index) {
    if (!IsOpen || index < 0 || !Handle.Seek(RecordPos(index))) return false;
    return ReadNextRecord();
}

bool TCXFile::ReadNextRecord() { return IsOpen && ReadRecordFrom(Handle); }

bool TCXFile::ReadRecordFrom(FileHandle& file) {
    if (RecordBuffer.size() < size_t{RecordLength} + 2 || !file.IsValid()) return false;
    const int64_t start = file.Tell();
    const size_t got = file.Read(RecordBuffer.data(), RecordSpan());
    // The line end is skipped, whatever it holds; the buffer keeps its blank and NUL.
    RecordBuffer[RecordLength] = ' ';
    RecordBuffer[RecordLength + 1] = '\0';
    file.Seek(start + RecordSpan());
    return got >= RecordLength;
}

bool TCXFile::WriteBufferAt(FileHandle& file) {
    RecordBuffer[RecordLength] = '\r';
    RecordBuffer[RecordLength + 1] = '\n';
    const bool ok = file.WriteAll(RecordBuffer.data(), RecordSpan());
    RecordBuffer[RecordLength] = ' ';
    RecordBuffer[RecordLength + 1] = '\0';
    return ok;
}

bool TCXFile::WriteRecord(int index) {
    if (!IsOpen || index < 0 || index > CountRecords()) return false;
    if (!Handle.Seek(RecordPos(index)) || !WriteBufferAt(Handle)) return false;
    workSize_ = std::max(workSize_, RecordPos(int64_t{index} + 1));
    return true;
}

bool TCXFile::WriteRecordTo(FileHandle& file) {
    if (RecordBuffer.size() < size_t{RecordLength} + 2 || !file.IsValid()) return false;
    return WriteBufferAt(file);
}

void TCXFile::ClearRecord() {
    if (RecordBuffer.empty()) return;
    std::fill(RecordBuffer.begin(), RecordBuffer.end() - 1, ' ');
    RecordBuffer.back() = '\0';
}

bool TCXFile::WriteBlank(int64_t first, int64_t count) {
    if (count <= 0) return true;
    const int64_t span = RecordSpan();
    const int64_t perChunk = std::max<int64_t>(1, int64_t(kMoveChunkBytes) / span);
    std::vector<char> blank(static_cast<size_t>(std::min(count, perChunk) * span), ' ');
    for (int64_t i = 0; i < std::min(count, perChunk); ++i) {
        blank[size_t(i * span + RecordLength)] = '\r';
        blank[size_t(i * span + RecordLength + 1)] = '\n';
    }
    if (!Handle.Seek(RecordPos(first))) return false;
    for (int64_t done = 0; done < count;) {
        const int64_t n = std::min(count - done, perChunk);
        if (!Handle.WriteAll(blank.data(), size_t(n * span))) return false;
        done += n;
        workSize_ = std::max(workSize_, RecordPos(first + done));
    }
    return true;
}

bool TCXFile::MoveRecords(int64_t from, int64_t to, int64_t count) {
    if (count <= 0 || from == to) return true;
    const int64_t span = RecordSpan();
    const int64_t perChunk = std::max<int64_t>(1, int64_t(kMoveChunkBytes) / span);
    std::vector<char> chunk(static_cast<size_t>(std::min(count, perChunk) * span));
    // Moving down works from the front, moving up from the back, so no record is
    // overwritten before it has been moved.
    for (int64_t done = 0; done < count;) {
        const int64_t n = std::min(count - done, perChunk);
        const int64_t first = to < from ? done : count - done - n;
        const size_t bytes = size_t(n * span);
        if (!Handle.Seek(RecordPos(from + first)) || !Handle.ReadAll(chunk.data(), bytes)) return false;
        if (!Handle.Seek(RecordPos(to + first)) || !Handle.WriteAll(chunk.data(), bytes)) return false;
        workSize_ = std::max(workSize_, RecordPos(to + first + n));
        done += n;
    }
    // The buffer holds the last record moved, as a record-by-record move leaves it.
    const int64_t last = to < from ? count - 1 : 0;
    return Handle.Seek(RecordPos(to + last)) && ReadRecordFrom(Handle);
}

bool TCXFile::AppendBlankRecords(int count) {
    if (!IsOpen || count < 0 || CountRecords() + count > INT_MAX) return false;
    ClearRecord();
    return WriteBlank(CountRecords(), count) && Handle.Flush();
}

bool TCXFile::InsertBlankRecords(int start, int count) {
    const int64_t n = CountRecords();
    if (!IsOpen || start < 0 || count < 0 || start >= n) return false;
    if (count == 0) return true;
    if (n + count > INT_MAX) return false;
    if (!WriteBlank(n, count)) return false;
    if (!MoveRecords(start, int64_t{start} + count, n - start)) return false;
    ClearRecord();
    return WriteBlank(start, count) && Handle.Flush();
}

bool TCXFile::DeleteRecords(int start, int count) {
    const int64_t n = CountRecords();
    if (!IsOpen || start < 0 || count < 0 || start >= n) return false;
    if (count == 0) return true;
    int64_t keep = start;
    if (int64_t{start} + count < n) {
        if (!MoveRecords(int64_t{start} + count, start, n - start - count)) return false;
        keep = n - count;
    }
    if (!Handle.Seek(RecordPos(keep)) || !Handle.SetEnd()) return false;
    workSize_ = RecordPos(keep);
    return true;
}

bool TCXFile::FieldInBuffer(int field) const {
    if (field < 0 || size_t(field) >= Fields.size()) return false;
    const TCXFieldDesc& f = Fields[size_t(field)];
    // Descriptors are public: never trust them to fit the buffer.
    return f.Offset >= 0 && f.Width >= 0 && int64_t{f.Offset} + f.Width <= int64_t{RecordLength} &&
           RecordBuffer.size() >= size_t{RecordLength} + 2;
}

bool TCXFile::SetFieldText(const std::string& text, int field) {
    if (!FieldInBuffer(field)) return false;
    const TCXFieldDesc& f = Fields[size_t(field)];
    cxformat::FormatTextField(RecordBuffer.data() + f.Offset, f.Width, text.data(), text.size());
    return true;
}

bool TCXFile::SetFieldText(const char* text, int field) {
    if (!FieldInBuffer(field)) return false;
    const TCXFieldDesc& f = Fields[size_t(field)];
    const size_t length = text ? strnlen(text, size_t(f.Width)) : 0;
    cxformat::FormatTextField(RecordBuffer.data() + f.Offset, f.Width, text, length);
    return true;
}

bool TCXFile::SetFieldNumber(double value, int field) {
    if (!FieldInBuffer(field)) return false;
    const TCXFieldDesc& f = Fields[size_t(field)];
    cxformat::FormatNumberField(RecordBuffer.data() + f.Offset, f.Width, f.Decimals, value);
    return true;
}

std::string TCXFile::GetFieldTextRaw(int field) const {
    if (!FieldInBuffer(field)) return {};
    const TCXFieldDesc& f = Fields[size_t(field)];
    return std::string(RecordBuffer.data() + f.Offset, size_t(f.Width));
}

std::string TCXFile::GetFieldText(int field) const {
    if (!FieldInBuffer(field)) return {};
    const TCXFieldDesc& f = Fields[size_t(field)];
    return std::string(
        cxformat::TrimControl(std::string_view(RecordBuffer.data() + f.Offset, size_t(f.Width))));
}

}  // namespace zt
