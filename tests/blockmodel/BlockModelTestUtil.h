#pragma once
// Small block models built in memory for the block model tests.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "blockmodel/BlockMem.h"
#include "support/LittleEndianBytes.h"

namespace zt::test {

// A model of nx x ny x nz blocks with the given values in block order (null
// blocks hold kBlockNullValue) and the widths given (1.0 when empty).
inline std::unique_ptr<TCXBlockMem> MakeModel(int nx, int ny, int nz, const std::vector<float>& values,
                                              std::vector<float> wx = {}, std::vector<float> wy = {},
                                              std::vector<float> wz = {}, double x0 = 0.0, double y0 = 0.0,
                                              double z0 = 0.0) {
    if (wx.empty()) wx.assign(nx, 1.0f);
    if (wy.empty()) wy.assign(ny, 1.0f);
    if (wz.empty()) wz.assign(nz, 1.0f);
    auto m = std::make_unique<TCXBlockMem>(x0, y0, z0, nx, wx.data(), ny, wy.data(), nz, wz.data());
    m->RewindPagingFile();
    for (float v : values) m->WriteValue(v);
    return m;
}

// Every value of the model's paging file, in block order.
inline std::vector<float> PagedValues(TCXBlockMem& m) {
    std::vector<float> out;
    for (int64_t first = 0; first < m.BlockCount; first += kWindowSize) {
        float buf[kWindowSize];
        int bytes = m.LoadWindow(first, buf);
        out.insert(out.end(), buf, buf + bytes / 4);
    }
    return out;
}

}  // namespace zt::test

namespace zt::test {
// Index of the first byte where a and b differ (the shorter length when one
// is a prefix of the other), -1 when they are equal.
inline long FirstDifference(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    return a.size() == b.size() ? -1 : static_cast<long>(n);
}
}  // namespace zt::test
