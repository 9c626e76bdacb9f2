#include "drillholes/ColourRangeFile.h"

#include <cstring>

#include "drillholes/RecordImage_p.h"
#include "platform/ByteOrder.h"
#include "platform/Messages.h"

namespace zt {

namespace {
constexpr size_t kHeadSize = 112;
constexpr double kBoundFloor = -1e26;  // bounds at or below it mark an unused item
}  // namespace

void TColourRangeData::SetCount(int count) {
    Count = count < 0 ? 0 : (count > kMaxColourItems ? kMaxColourItems : count);
}

void TColourRangeData::Encode(uint8_t (&out)[kSize]) const {
    std::memcpy(out, Reserved, 100);
    PutLE(out, 100, DefaultColour);
    out[104] = UseDefault;
    std::memcpy(out + 105, Reserved2, 3);
    PutLE(out, 108, Count);
    for (int i = 0; i < kMaxColourItems; ++i) {
        const TColourRangeItem& item = Items[i];
        uint8_t* p = out + kHeadSize + i * TColourRangeItem::kSize;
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
    std::memcpy(d.Reserved, in, 100);
    d.DefaultColour = GetLE<uint32_t>(in, 100);
    d.UseDefault = in[104];
    std::memcpy(d.Reserved2, in + 105, 3);
    d.Count = GetLE<int32_t>(in, 108);
    if (d.Count > kMaxColourItems) d.Count = kMaxColourItems;
    for (int i = 0; i < kMaxColourItems; ++i) {
        TColourRangeItem& item = d.Items[i];
        const uint8_t* p = in + kHeadSize + i * TColourRangeItem::kSize;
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
    uint8_t image[TColourRangeData::kSize];
    Data.Encode(image);
    if (!drill::ReadImageOver(fileName, image, sizeof image)) {
        ErrorDlg("File " + fileName + " Cannot be Opened");
        return false;
    }
    Data = TColourRangeData::Decode(image);
    return true;
}

bool TColourRangeFile::SaveToFile(const std::string& fileName) const {
    uint8_t image[TColourRangeData::kSize];
    Data.Encode(image);
    return drill::WriteImage(fileName, image, sizeof image);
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
