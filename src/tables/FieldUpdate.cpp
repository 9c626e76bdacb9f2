#include "tables/FieldUpdate.h"

#include <algorithm>

#include "datafile/CXFile.h"
#include "datafile/CXFileFormat.h"
#include "platform/Messages.h"

namespace zt {

namespace {

constexpr size_t kBlockBytes = 1 << 20;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Records per block for the table's record span.
int64_t BlockRecords(const TCXFile& file) {
    const int64_t span = int64_t{file.RecordLength} + 2;
    return std::max<int64_t>(1, int64_t(kBlockBytes) / span);
}

int64_t RecordPos(const TCXFile& file, int64_t index) {
    return int64_t{file.DataStart} + index * (int64_t{file.RecordLength} + 2);
}

bool FieldFits(const TCXFile& file, int field) {
    if (field < 0 || size_t(field) >= file.Fields.size()) return false;
    const TCXFieldDesc& f = file.Fields[size_t(field)];
    return f.Offset >= 0 && f.Width >= 0 && int64_t{f.Offset} + f.Width <= int64_t{file.RecordLength};
}

}  // namespace

int FindFieldByBoxText(const TCXFile& file, std::string_view boxText) {
    const std::string_view wanted = cxformat::TrimControl(boxText);
    int found = -1;
    for (size_t i = 0; i < file.Fields.size(); ++i) {
        const std::string name = file.Fields[i].NameText();
        if (cxformat::TrimControl(name) == wanted) found = static_cast<int>(i);
    }
    return found;
}

bool CutKeepsValue(std::string_view t, int width) {
    const size_t w = width > 0 ? size_t(width) : 0;
    if (t.size() <= w) return true;
    size_t i = 0;
    if (t[i] == '-' || t[i] == '+') ++i;
    const size_t firstDigit = i;
    while (i < t.size() && IsDigit(t[i])) ++i;
    if (i == firstDigit || i >= t.size() || t[i] != '.') return false;
    const size_t point = i++;
    while (i < t.size() && IsDigit(t[i])) ++i;
    return i == t.size() && point <= w;
}

std::string_view FieldTextAt(const TCXFile& file, int field, const char* record) {
    if (!FieldFits(file, field)) return {};
    const TCXFieldDesc& f = file.Fields[size_t(field)];
    return cxformat::TrimControl(std::string_view(record + f.Offset, size_t(f.Width)));
}

bool ForEachRecord(TCXFile& file, const std::function<bool(int index, const char* record)>& visit) {
    const int count = file.RecordCount();
    if (count < 0) return false;
    const size_t span = size_t{file.RecordLength} + 2;
    const int64_t perBlock = BlockRecords(file);
    std::vector<char> block(size_t(std::min<int64_t>(perBlock, std::max(count, 1))) * span);
    for (int64_t first = 0; first < count; first += perBlock) {
        const int64_t n = std::min<int64_t>(perBlock, count - first);
        if (!file.Handle.Seek(RecordPos(file, first)) || !file.Handle.ReadAll(block.data(), size_t(n) * span))
            return false;
        for (int64_t k = 0; k < n; ++k)
            if (!visit(static_cast<int>(first + k), block.data() + size_t(k) * span)) return false;
    }
    return true;
}

bool PatchRecords(TCXFile& file, const std::vector<int32_t>& records, const std::vector<int>& fields,
                  const std::function<void(size_t k, char* record)>& patch) {
    if (records.empty()) return true;
    if (!file.IsOpen) return false;
    const size_t span = size_t{file.RecordLength} + 2;
    const int64_t perBlock = BlockRecords(file);
    std::vector<int> saved;
    size_t savedWidth = 0;
    for (int f : fields)
        if (FieldFits(file, f)) {
            saved.push_back(f);
            savedWidth += size_t(file.Fields[size_t(f)].Width);
        }
    // The bytes each changed record held, field after field, for the undo.
    std::vector<char> undo;
    undo.reserve(records.size() * savedWidth);
    std::vector<char> block(size_t(perBlock) * span);

    bool ok = true;
    size_t k = 0;  // records[0 .. k) are patched in memory, and written unless a write failed
    while (ok && k < records.size()) {
        const int64_t first = records[k];
        const int64_t n = std::min<int64_t>(perBlock, int64_t{records.back()} - first + 1);
        if (!file.Handle.Seek(RecordPos(file, first)) || !file.Handle.ReadAll(block.data(), size_t(n) * span)) {
            ok = false;
            break;
        }
        for (; k < records.size() && records[k] < first + n; ++k) {
            char* rec = block.data() + size_t(records[k] - first) * span;
            for (int f : saved) {
                const TCXFieldDesc& d = file.Fields[size_t(f)];
                undo.insert(undo.end(), rec + d.Offset, rec + d.Offset + d.Width);
            }
            patch(k, rec);
        }
        // Only the span from the first to the last changed record goes back.
        const int64_t last = records[k - 1];
        ok = file.Handle.Seek(RecordPos(file, first)) &&
             file.Handle.WriteAll(block.data(), size_t(last - first + 1) * span);
    }
    if (ok && file.Handle.Flush()) return true;

    // Put back what the changed records held, as far as the file lets us. Writes to
    // records the failure kept from the file fail again; they are passed over, and the
    // handle takes writes again afterwards, the failure being reported here.
    file.Handle.ClearWriteFailure();
    for (size_t r = 0; r < k; ++r) {
        const int64_t pos = RecordPos(file, records[r]);
        size_t u = r * savedWidth;
        for (int f : saved) {
            const TCXFieldDesc& d = file.Fields[size_t(f)];
            if (file.Handle.Seek(pos + d.Offset)) file.Handle.WriteAll(undo.data() + u, size_t(d.Width));
            u += size_t(d.Width);
        }
        if (!file.Handle.Flush()) file.Handle.ClearWriteFailure();
    }
    FileErrorBox("Cannot Write To File - " + (file.TempName.empty() ? file.FileName : file.TempName));
    return false;
}

}  // namespace zt
