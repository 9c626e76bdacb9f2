#pragma once
// Small block models written by the model's own save, for the seed programs.
#include <memory>
#include <string>
#include <vector>

#include "blockmodel/BlockMem.h"

namespace zt::fuzz {

// A model of nx x ny x nz blocks whose values come from value(index) in block
// order, with the widths given (1 when empty) and its statistics and colours.
template <typename Value>
std::unique_ptr<TCXBlockMem> SeedModel(int nx, int ny, int nz, Value value, std::vector<float> wx = {},
                                       std::vector<float> wy = {}, std::vector<float> wz = {}) {
    if (wx.empty()) wx.assign(nx, 1.0f);
    if (wy.empty()) wy.assign(ny, 1.0f);
    if (wz.empty()) wz.assign(nz, 1.0f);
    auto m = std::make_unique<TCXBlockMem>(100.0, 200.0, 10.0, nx, wx.data(), ny, wy.data(), nz, wz.data());
    m->RewindPagingFile();
    for (int64_t i = 0; i < m->BlockCount; ++i) m->WriteValue(value(i));
    m->CalcStatistics();
    m->ApplyColourScheme();
    return m;
}

// The models every block model seed program starts from: plain, with nulls,
// varying widths, each stretch, a stored trim and range, a section display.
inline std::vector<std::unique_ptr<TCXBlockMem>> SeedModels() {
    std::vector<std::unique_ptr<TCXBlockMem>> out;
    out.push_back(SeedModel(3, 3, 3, [](int64_t i) { return static_cast<float>(i); }));
    out.push_back(SeedModel(4, 3, 2, [](int64_t i) { return i % 3 == 0 ? kBlockNullValue : 0.5f * i; },
                            {1, 2, 3, 4}, {5, 5, 10}, {2, 1}));
    auto eq = SeedModel(5, 4, 3, [](int64_t i) { return static_cast<float>((i * 37) % 11); });
    eq->SetStretchMode(smEqualArea);
    out.push_back(std::move(eq));
    auto logl = SeedModel(4, 4, 4, [](int64_t i) { return 0.01f * static_cast<float>(i * i + 1); });
    logl->SetStretchMode(smLogLinear);
    logl->SetTrim(1, 0, 0, 1, 1, 1);
    out.push_back(std::move(logl));
    auto section = SeedModel(3, 4, 5, [](int64_t i) { return i == 7 ? kBlockNullValue : -2.0f + i; });
    section->SetDisplayMode(dmSection);
    section->SetColourScheme(scGreyScale);
    out.push_back(std::move(section));
    out.push_back(SeedModel(1, 1, 3, [](int64_t i) { return 1.0f + i; }));
    return out;
}

}  // namespace zt::fuzz
