// TCXBlockMem: building a model from a UBC mesh file and a UBC model file.
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "blockmodel/BlockMem.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Progress.h"

namespace zt {

namespace {

constexpr int64_t kSmallModelBlocks = int64_t{1} << 20;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The whole file as text; false when it cannot be read.
bool ReadText(const std::string& path, std::string& text) {
    FileHandle f;
    if (!f.Open(path, false)) return false;
    const int64_t size = f.Size();
    if (size < 0) return false;
    try {
        text.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return text.empty() || f.ReadAll(text.data(), text.size());
}

// Whitespace-separated tokens of a text, in order.
class Tokens {
public:
    explicit Tokens(std::string_view text) : text_(text) {}
    bool Next(std::string_view& token) {
        while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
        if (pos_ >= text_.size()) return false;
        const size_t start = pos_;
        while (pos_ < text_.size() && !IsBlank(text_[pos_])) ++pos_;
        token = text_.substr(start, pos_ - start);
        return true;
    }
    // The rest of the current line is skipped, then the next line taken.
    std::string_view Line() {
        const size_t start = pos_;
        size_t end = text_.find('\n', start);
        if (end == std::string_view::npos) end = text_.size();
        pos_ = end < text_.size() ? end + 1 : end;
        return text_.substr(start, end - start);
    }
    void SkipLine() { Line(); }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

// One width line into widths[0 .. n): "count*width" runs or single widths,
// stored upwards from index 0 or, reversed, downwards from n - 1. A count or
// width that is no number, or a line that leaves widths unset, is refused.
bool ReadWidthLine(std::string_view line, std::vector<float>& widths, bool reversed) {
    const size_t n = widths.size();
    size_t filled = 0;
    Tokens tokens(line);
    std::string_view token;
    while (filled < n && tokens.Next(token)) {
        long long count = 1;
        std::string_view widthText = token;
        if (const size_t star = token.find('*'); star != std::string_view::npos) {
            if (!ParseInt(token.substr(0, star), count) || count < 0) return false;
            widthText = token.substr(star + 1);
        }
        double w = 0.0;
        if (!ParseDouble(widthText, w) || !(std::fabs(w) <= std::numeric_limits<float>::max())) return false;
        const float width = static_cast<float>(w);
        if (!BlockWidthUsable(width)) return false;
        // A run never writes past the end of its axis.
        const size_t take =
            static_cast<size_t>(std::min<long long>(count, static_cast<long long>(n - filled)));
        for (size_t k = 0; k < take; ++k, ++filled)
            widths[reversed ? n - 1 - filled : filled] = width;
    }
    return filled == n;
}

}  // namespace

TCXBlockMem::TCXBlockMem(const std::string& meshPath, const std::string& modelPath, const std::string& name,
                         float nullValue, int nullTest, TProgressForm* progress) {
    auto step = [progress] {
        if (progress) progress->StepIt();
    };
    ResetHeader();
    FileName = name;
    LoadFailed = true;  // until both files are in
    CreatePagingFile();
    step();
    if (!PagingFile.IsValid()) return;

    if (!FileExists(meshPath)) {
        FileErrorBox(kMsgFindUBCMesh + meshPath);
        return;
    }
    // Every value takes at least two bytes of the model file (a digit and a
    // separator): its size bounds the blocks the mesh may ask for before any
    // is allocated. A small model always passes, so that a short model file is
    // reported as such.
    if (!FileExists(modelPath)) {
        FileErrorBox(kMsgFindUBCData + modelPath);
        return;
    }
    int64_t modelSize = 0;
    {
        FileHandle f;
        if (f.Open(modelPath, false)) modelSize = f.Size();
    }
    if (!ReadUBCMesh(meshPath, std::max<int64_t>(modelSize / 2 + 1, kSmallModelBlocks))) {
        FileErrorBox(kMsgReadUBCMesh + meshPath);
        return;
    }
    step();
    CalcBoundingBox();
    ResetTrim();
    step();

    if (!ReadUBCModel(modelPath, nullValue, nullTest)) {
        FileErrorBox(kMsgReadUBCData + modelPath);
        return;
    }
    LoadFailed = false;
    step();
    CalcStatistics();
    step();
    ApplyColourScheme();
    step();
    Modified = true;
    NewModel = true;
    ResetIterator();
    step();
    step();  // nothing else to set up for display: the header holds its defaults
}

bool TCXBlockMem::ReadUBCMesh(const std::string& path, int64_t maxBlocks) {
    std::string text;
    if (!ReadText(path, text)) return false;
    Tokens tokens(text);
    std::string_view t[6];
    for (std::string_view& token : t)
        if (!tokens.Next(token)) return false;
    int n[3] = {};
    for (int i = 0; i < 3; ++i)
        if (!ParseInt(t[i], n[i]) || n[i] <= 0) return false;
    double origin[3] = {};
    for (int i = 0; i < 3; ++i)
        if (!ParseDouble(t[3 + i], origin[i])) return false;
    // Refused before anything is allocated: more blocks than the values can hold.
    const int64_t nx = n[0], ny = n[1], nz = n[2];
    if (nx * ny > maxBlocks / nz) return false;

    Header.NumBlocksX = n[0];
    Header.NumBlocksY = n[1];
    Header.NumBlocksZ = n[2];
    Header.OriginX = origin[0];
    Header.OriginY = origin[1];
    std::fill(Header.Other.begin() + 64, Header.Other.begin() + 88, uint8_t{0});
    if (!AllocateArrays()) return false;
    auto fail = [this] {
        ResetHeader();
        ClassIndex.clear();
        ClassIndex.shrink_to_fit();
        BlockCount = 0;
        return false;
    };
    tokens.SkipLine();
    if (!ReadWidthLine(tokens.Line(), Header.BlockWidthX, false)) return fail();
    if (!ReadWidthLine(tokens.Line(), Header.BlockWidthY, false)) return fail();
    // The mesh lists the layers from the top down; they are kept bottom-up.
    if (!ReadWidthLine(tokens.Line(), Header.BlockWidthZ, true)) return fail();
    double depth = 0.0;
    for (float w : Header.BlockWidthZ) depth += w;
    Header.OriginZ = origin[2] - depth;
    BuildEdges();
    Header.FirstBlockWidth[0] = Header.BlockWidthX[0];
    Header.FirstBlockWidth[1] = Header.BlockWidthY[0];
    Header.FirstBlockWidth[2] = Header.BlockWidthZ[0];
    return true;
}

bool TCXBlockMem::ReadUBCModel(const std::string& path, float nullValue, int nullTest) {
    if (BlockCount <= 0) return false;
    std::string text;
    if (!ReadText(path, text)) return false;
    // Fewer values than blocks is refused: the file ends short.
    if (static_cast<uint64_t>(BlockCount) > text.size() / 2 + 1) return false;
    std::vector<float> values;
    try {
        values.resize(static_cast<size_t>(BlockCount));
    } catch (const std::bad_alloc&) {
        return false;
    }
    Tokens tokens(text);
    std::string_view token;
    for (float& v : values) {
        double d = 0.0;
        if (!tokens.Next(token) || !ParseDouble(token, d)) return false;
        // A value no float can hold is null, as NaN and infinite values are.
        v = std::fabs(d) <= std::numeric_limits<float>::max() ? static_cast<float>(d) : NullValue;
    }
    text.clear();
    text.shrink_to_fit();

    if (!RewindPagingFile()) return false;
    const int64_t nx = Header.NumBlocksX, ny = Header.NumBlocksY, nz = Header.NumBlocksZ;
    int fill = 0;
    for (int64_t z = 0; z < nz; ++z) {
        for (int64_t y = 0; y < ny; ++y) {
            for (int64_t x = 0; x < nx; ++x) {
                float v = values[static_cast<size_t>(y * nx * nz + x * nz + (nz - 1 - z))];
                if (nullTest == 1 ? v <= nullValue : v == nullValue) v = NullValue;
                v = BlockValueOf(v, NullValue);
                PageBuffer[fill++] = v;
                if (fill == kPageBufferSize) {
                    if (!PagingFile.WriteAll(PageBuffer, sizeof PageBuffer)) return false;
                    fill = 0;
                }
            }
        }
    }
    return fill == 0 || PagingFile.WriteAll(PageBuffer, static_cast<size_t>(fill) * sizeof(float));
}

}  // namespace zt
