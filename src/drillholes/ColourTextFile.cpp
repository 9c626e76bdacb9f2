#include "drillholes/ColourTextFile.h"

#include <cstring>

#include "drillholes/ColourRecord_p.h"
#include "drillholes/FixedText.h"
#include "platform/ByteOrder.h"

namespace zt {

void TColourTextData::SetCount(int count) { Count = drill::LimitedColourCount(count); }

void TColourTextData::Encode(uint8_t (&out)[kSize]) const {
    drill::EncodeColourHead(*this, out);
    for (int i = 0; i < kMaxColourItems; ++i) {
        uint8_t* p = out + drill::kColourHeadSize + i * TColourTextItem::kSize;
        PutLE(p, 0, Items[i].Colour);
        std::memcpy(p + 4, Items[i].Text, 100);
    }
}

TColourTextData TColourTextData::Decode(const uint8_t (&in)[kSize]) {
    TColourTextData d;
    drill::DecodeColourHead(in, d);
    for (int i = 0; i < kMaxColourItems; ++i) {
        const uint8_t* p = in + drill::kColourHeadSize + i * TColourTextItem::kSize;
        d.Items[i].Colour = GetLE<int32_t>(p, 0);
        std::memcpy(d.Items[i].Text, p + 4, 100);
    }
    return d;
}

TColourTextFile::TColourTextFile(const std::string& fileName) { Loaded = LoadFromFile(fileName); }

bool TColourTextFile::LoadFromFile(const std::string& fileName) {
    return drill::LoadColourRecord(fileName, Data);
}

bool TColourTextFile::SaveToFile(const std::string& fileName) const {
    return drill::SaveColourRecord(fileName, Data);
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
