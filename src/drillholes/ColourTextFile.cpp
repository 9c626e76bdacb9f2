#include "drillholes/ColourTextFile.h"

#include <cstring>

#include "drillholes/FixedText.h"
#include "drillholes/RecordImage_p.h"
#include "platform/ByteOrder.h"
#include "platform/Messages.h"

namespace zt {

namespace {
constexpr size_t kHeadSize = 112;
}

void TColourTextData::SetCount(int count) {
    Count = count < 0 ? 0 : (count > kMaxColourItems ? kMaxColourItems : count);
}

void TColourTextData::Encode(uint8_t (&out)[kSize]) const {
    std::memcpy(out, Reserved, 100);
    PutLE(out, 100, DefaultColour);
    out[104] = UseDefault;
    std::memcpy(out + 105, Reserved2, 3);
    PutLE(out, 108, Count);
    for (int i = 0; i < kMaxColourItems; ++i) {
        uint8_t* p = out + kHeadSize + i * TColourTextItem::kSize;
        PutLE(p, 0, Items[i].Colour);
        std::memcpy(p + 4, Items[i].Text, 100);
    }
}

TColourTextData TColourTextData::Decode(const uint8_t (&in)[kSize]) {
    TColourTextData d;
    std::memcpy(d.Reserved, in, 100);
    d.DefaultColour = GetLE<uint32_t>(in, 100);
    d.UseDefault = in[104];
    std::memcpy(d.Reserved2, in + 105, 3);
    d.Count = GetLE<int32_t>(in, 108);
    if (d.Count > kMaxColourItems) d.Count = kMaxColourItems;
    for (int i = 0; i < kMaxColourItems; ++i) {
        const uint8_t* p = in + kHeadSize + i * TColourTextItem::kSize;
        d.Items[i].Colour = GetLE<int32_t>(p, 0);
        std::memcpy(d.Items[i].Text, p + 4, 100);
    }
    return d;
}

TColourTextFile::TColourTextFile(const std::string& fileName) { Loaded = LoadFromFile(fileName); }

bool TColourTextFile::LoadFromFile(const std::string& fileName) {
    uint8_t image[TColourTextData::kSize];
    Data.Encode(image);
    if (!drill::ReadImageOver(fileName, image, sizeof image)) {
        ErrorDlg("File " + fileName + " Cannot be Opened");
        return false;
    }
    Data = TColourTextData::Decode(image);
    return true;
}

bool TColourTextFile::SaveToFile(const std::string& fileName) const {
    uint8_t image[TColourTextData::kSize];
    Data.Encode(image);
    return drill::WriteImage(fileName, image, sizeof image);
}

bool TColourTextFile::GetColour(std::string_view key, int* colour) const {
    const int count = Data.ItemCount();
    if (count <= 0) return false;
    const std::string_view trimmedKey = TrimBlanks(key);
    for (int i = 0; i < count; ++i) {
        const std::string_view text(Data.Items[i].Text, strnlen(Data.Items[i].Text, sizeof Data.Items[i].Text - 1));
        const std::string_view item = TrimBlanks(text);
        if (item.empty()) continue;
        bool match;
        if (item.back() == '*') {
            const std::string_view prefix = item.substr(0, item.size() - 1);
            match = key.size() >= prefix.size() && key.substr(0, prefix.size()) == prefix;
        } else {
            match = trimmedKey == item;
        }
        if (match) {
            *colour = Data.Items[i].Colour;
            return true;
        }
    }
    if (!Data.UseDefault) return false;
    *colour = static_cast<int>(Data.DefaultColour);
    return true;
}

}  // namespace zt
