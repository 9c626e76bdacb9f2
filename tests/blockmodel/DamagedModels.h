#pragma once
// Block model files that once crashed the reader or opened wrongly: each saved
// by the model itself, then changed where no save of the model can go. Shared by
// the block model tests and the block model fuzz corpus.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "blockmodel/BlockMem.h"

namespace zt::test {

// Offsets in the file of a 3 x 2 x 2 model: its widths, then its values.
inline constexpr size_t kDamagedWidthsAt = kHeaderSize;
inline constexpr size_t kDamagedValuesAt = kHeaderSize + 4 * (3 + 2 + 2);

// The bytes of the file m saves to path.
inline std::string SavedBytes(TCXBlockMem& m, const std::string& path) {
    if (!m.SaveToFile(path)) return {};
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void PutFloat(std::string& bytes, size_t offset, float v) {
    if (offset + 4 > bytes.size()) return;
    uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>(u >> (8 * i));
}

// A 3 x 2 x 2 model of the given 12 values (written as they are), its
// statistics and colours computed, in the stretch mode given.
inline std::unique_ptr<TCXBlockMem> DamagedBase(const std::vector<float>& values, uint8_t stretch) {
    const float wx[] = {1, 2, 4}, wy[] = {10, 20}, wz[] = {0.5f, 1.5f};
    auto m = std::make_unique<TCXBlockMem>(100.0, 200.0, 5.0, 3, wx, 2, wy, 2, wz);
    m->RewindPagingFile();
    for (float v : values) m->WriteValue(v);
    m->CalcStatistics();
    m->SetStretchMode(stretch);
    return m;
}

// Finite values from -3e38 to 3e38 in equal area: their span is beyond the float
// range, and the top value's histogram bin was NaN cast to int.
inline std::string ModelSpanningTheFloatRange(const std::string& path) {
    auto m = DamagedBase({-3e38f, -1e38f, 0, 1, 2, 3, 4, 5, 6, 1e38f, 2e38f, 3e38f}, smEqualArea);
    return SavedBytes(*m, path);
}

// NaN, infinite values among finite ones, and a stored clip range of -inf .. inf,
// in equal area.
inline std::string ModelWithNonFiniteValues(const std::string& path) {
    auto m = DamagedBase({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, smEqualArea);
    std::string b = SavedBytes(*m, path);
    const float inf = std::numeric_limits<float>::infinity();
    PutFloat(b, kDamagedValuesAt + 4 * 1, std::numeric_limits<float>::quiet_NaN());
    PutFloat(b, kDamagedValuesAt + 4 * 5, inf);
    PutFloat(b, kDamagedValuesAt + 4 * 11, -inf);
    PutFloat(b, zbm::kClipMin, -inf);
    PutFloat(b, zbm::kClipMax, inf);
    return b;
}

// A good model whose width `index` (0 .. 6: three X, two Y, two Z) is w.
inline std::string ModelWithWidth(const std::string& path, int index, float w) {
    auto m = DamagedBase({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, smLinear);
    std::string b = SavedBytes(*m, path);
    PutFloat(b, kDamagedWidthsAt + 4 * static_cast<size_t>(index), w);
    return b;
}

// A model saved without statistics (as a trimmed copy once was): its stored
// range 0 .. 0 holds none of its values.
inline std::string ModelWithoutStatistics(const std::string& path) {
    const float wx[] = {1, 2, 4}, wy[] = {10, 20}, wz[] = {0.5f, 1.5f};
    TCXBlockMem m(100.0, 200.0, 5.0, 3, wx, 2, wy, 2, wz);
    m.RewindPagingFile();
    for (int i = 0; i < 12; ++i) m.WriteValue(10.0f + i);
    return SavedBytes(m, path);
}

}  // namespace zt::test
