#include "drillholes/ColourRangeFile.h"

#include <cstring>

#include "drillholes/ColourRecord_p.h"
#include "platform/ByteOrder.h"

namespace zt {

namespace {
constexpr double kBoundFloor = -1e26;  // bounds at or below it mark an unused item
}  // namespace

void TColourRangeData::SetCount(int count) { Count = drill::LimitedColourCount(count); }

void TColourRangeData::Encode(uint8_t (&out)[kSize]) const {
    drill::EncodeColourHead(*this, out);
    for (int i = 0; i < kMaxColourItems; ++i) {
        const TColourRangeItem& item = Items[i];
        uint8_t* p = out + drill::kColourHeadSize + i * TColourRangeItem::kSize;
        PutLE(p, 0, item.Colour);
        std::memcpy(p + 4, item.Reserved, 4);
        PutLE(p, 8, item.Minimum);
        PutLE(p, 16, item.Maximum);
        std::memcpy(p + 24, item.MinimumText, 16);
        std::memcpy(p + 40, item.MaximumText, 16);
    }
}

TColourRangeData TColourRangeData::Decode(const uint8_t (&in)[kSize]) {
    TColourRangeData d;
    drill::DecodeColourHead(in, d);
    for (int i = 0; i < kMaxColourItems; ++i) {
        TColourRangeItem& item = d.Items[i];
        const uint8_t* p = in + drill::kColourHeadSize + i * TColourRangeItem::kSize;
        item.Colour = GetLE<int32_t>(p, 0);
        std::memcpy(item.Reserved, p + 4, 4);
        item.Minimum = GetLE<double>(p, 8);
        item.Maximum = GetLE<double>(p, 16);
        std::memcpy(item.MinimumText, p + 24, 16);
        std::memcpy(item.MaximumText, p + 40, 16);
    }
    return d;
}

TColourRangeFile::TColourRangeFile(const std::string& fileName) { Loaded = LoadFromFile(fileName); }

bool TColourRangeFile::LoadFromFile(const std::string& fileName) {
    return drill::LoadColourRecord(fileName, Data);
}

bool TColourRangeFile::SaveToFile(const std::string& fileName) const {
    return drill::SaveColourRecord(fileName, Data);
}

bool TColourRangeFile::GetColour(float value, int* colour) const {
    const int count = Data.ItemCount();
    if (count <= 0) return false;
    const double v = value;
    for (int i = 0; i < count; ++i) {
        const TColourRangeItem& item = Data.Items[i];
        if (!(item.Minimum > kBoundFloor && item.Maximum > kBoundFloor)) continue;
        if (item.Minimum < v && v <= item.Maximum) {
            *colour = item.Colour;
            return true;
        }
    }
    if (!Data.UseDefault) return false;
    *colour = static_cast<int>(Data.DefaultColour);
    return true;
}

}  // namespace zt
