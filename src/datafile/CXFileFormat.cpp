#include "datafile/CXFileFormat.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/FileHandle.h"
#include "platform/NumberText.h"

namespace zt::cxformat {

namespace {

// More descriptors than this are taken as a damaged count.
constexpr int64_t kMaxFields = 32767;
// Decimals beyond this are all zero in a double's exact expansion (apart from
// subnormal values), so the formatter pads them with '0' instead of expanding.
constexpr int kExactDecimals = 340;

std::string_view Columns(const std::string& line, size_t first, size_t count) {
    if (first >= line.size()) return {};
    return std::string_view(line).substr(first, count);
}

}  // namespace

std::string_view TrimControl(std::string_view t) {
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
    return t;
}

HeaderForm FormOf(const std::string& path) {
    const std::string ext = LowerExtension(path);
    if (ext == ".zda") return HeaderForm::Binary;
    if (ext == ".dat" || ext == ".str" || ext == ".sec") return HeaderForm::Text;
    return HeaderForm::Unknown;
}

int64_t ComputeLayout(std::vector<TCXFieldDesc>& fields) {
    if (fields.empty() || static_cast<int64_t>(fields.size()) > kMaxFields) return -1;
    int64_t total = 0;
    for (const TCXFieldDesc& f : fields) {
        if (f.Width < 0 || f.Width > kMaxFieldWidth) return -1;
        if (f.Decimals < 0 || f.Decimals > kMaxDecimals) return -1;
        total += f.Width;
        if (total > kMaxRecordLength) return -1;
    }
    if (total < 1) return -1;
    int32_t offset = 0;
    for (TCXFieldDesc& f : fields) {
        f.Offset = offset;
        offset += f.Width;
    }
    return total;
}

bool ReadBinaryHeader(FileHandle& file, TCXFileHeader& header, std::vector<TCXFieldDesc>& fields) {
    fields.clear();
    uint8_t block[TCXFileHeader::kSize];
    if (!file.ReadAll(block, sizeof block)) return false;
    header = TCXFileHeader::Decode(block);
    if (header.NumFields < 1 || header.NumFields > kMaxFields) return false;
    const int64_t size = file.Size();
    const int64_t need = int64_t{header.NumFields} * int64_t{TCXFieldDesc::kSize} + 2;
    if (size < 0 || size - file.Tell() < need) return false;

    std::vector<uint8_t> bytes(static_cast<size_t>(need));
    if (!file.ReadAll(bytes.data(), bytes.size())) return false;
    fields.reserve(static_cast<size_t>(header.NumFields));
    for (int32_t i = 0; i < header.NumFields; ++i)
        fields.push_back(TCXFieldDesc::Decode(bytes.data() + size_t(i) * TCXFieldDesc::kSize));
    if (ComputeLayout(fields) < 0) {
        fields.clear();
        return false;
    }
    return true;
}

std::string ReadTextLine(FileHandle& file, size_t limit) {
    std::string line;
    char c = 0;
    while (line.size() < limit) {
        if (file.Read(&c, 1) != 1 || c == '\n') break;
        if (c == '\r') continue;
        line.push_back(c);
    }
    return line;
}

int ParseCountLine(const std::string& line) {
    const size_t blank = line.find(' ');
    if (blank == std::string::npos) return 0;
    std::string keyword(TrimControl(std::string_view(line).substr(blank)));
    for (char& ch : keyword) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (keyword != "VARIABLES") return 0;
    int count = 0;
    if (!ParseInt(TrimControl(std::string_view(line).substr(0, blank)), count)) return 0;
    return count;
}

TCXFieldDesc ParseFieldLine(const std::string& line) {
    TCXFieldDesc f;
    f.SetName(TrimControl(Columns(line, 0, 10)));
    f.Type = line.size() > 10 ? line[10] : ' ';
    const long long width = LeadingInt(Columns(line, 11, 3));
    const long long decimals = LeadingInt(Columns(line, 14, 3));
    f.Width = static_cast<int32_t>(width);
    f.Decimals = static_cast<int32_t>(decimals);
    return f;
}

bool ReadTextHeader(FileHandle& file, TCXFileHeader& header, std::vector<TCXFieldDesc>& fields) {
    fields.clear();
    header = TCXFileHeader::Fresh();
    const std::string first = ReadTextLine(file, kTextLine1Limit);
    header.SetDescription(std::string_view(first).substr(0, TCXFileHeader::kDescriptionMax));
    const int count = ParseCountLine(ReadTextLine(file, kTextLineLimit));
    if (count < 1 || count > kMaxFields) return false;
    // Every field line holds at least its line end, so a count the rest of the file
    // cannot hold is refused before anything is read.
    const int64_t size = file.Size();
    if (size < 0 || size - file.Tell() < count) return false;
    header.NumFields = count;
    fields.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int64_t before = file.Tell();
        const std::string line = ReadTextLine(file, kTextLineLimit);
        if (file.Tell() == before) {  // the file ended before this field line
            fields.clear();
            return false;
        }
        fields.push_back(ParseFieldLine(line));
    }
    if (ComputeLayout(fields) < 0) {
        fields.clear();
        return false;
    }
    return true;
}

bool WriteBinaryHeader(FileHandle& file, const TCXFileHeader& header, const std::vector<TCXFieldDesc>& fields,
                       bool clearMarks) {
    std::vector<uint8_t> bytes(TCXFileHeader::kSize + fields.size() * TCXFieldDesc::kSize + 2);
    header.Encode(bytes.data());
    uint8_t* p = bytes.data() + TCXFileHeader::kSize;
    for (const TCXFieldDesc& f : fields) {
        if (clearMarks) {
            TCXFieldDesc copy = f;
            copy.Protected = 0;
            copy.Role = roleNone;
            copy.Encode(p);
        } else {
            f.Encode(p);
        }
        p += TCXFieldDesc::kSize;
    }
    p[0] = '\r';
    p[1] = '\n';
    return file.WriteAll(bytes.data(), bytes.size());
}

std::string FormatFieldLine(const TCXFieldDesc& field) {
    std::string name = field.NameText().substr(0, 10);
    name.resize(10, ' ');
    return name + field.Type + FormatC("%3d%3d", field.Width, field.Decimals);
}

bool WriteTextHeader(FileHandle& file, const TCXFileHeader& header, const std::vector<TCXFieldDesc>& fields) {
    std::string text = header.DescriptionText().substr(0, TCXFileHeader::kDescriptionMax);
    text += "\r\n";
    text += FormatC("%-3d %-s", static_cast<int>(fields.size()), "VARIABLES");
    text += "\r\n";
    for (const TCXFieldDesc& f : fields) {
        text += FormatFieldLine(f);
        text += "\r\n";
    }
    return file.WriteAll(text.data(), text.size());
}

void FormatTextField(char* dst, int width, const char* text, size_t length) {
    if (width <= 0) return;
    const size_t w = static_cast<size_t>(width);
    // Like "%-*s": the text ends at its first NUL.
    if (!text) length = 0;
    if (const void* nul = length ? std::memchr(text, '\0', length) : nullptr)
        length = static_cast<size_t>(static_cast<const char*>(nul) - text);
    const size_t n = std::min(length, w);
    if (n) std::memcpy(dst, text, n);
    std::memset(dst + n, ' ', w - n);
}

void FormatNumberField(char* dst, int width, int decimals, double value) {
    if (width <= 0) return;
    const size_t w = static_cast<size_t>(width);
    const int exact = std::clamp(decimals, 0, kExactDecimals);
    std::string s = FormatFixed(value, exact);
    if (decimals > exact && std::isfinite(value) && s.size() < w)
        s.append(std::min(w - s.size(), static_cast<size_t>(decimals - exact)), '0');
    const size_t n = std::min(s.size(), w);
    std::memcpy(dst, s.data(), n);
    std::memset(dst + n, ' ', w - n);
}

}  // namespace zt::cxformat
