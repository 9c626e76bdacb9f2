#pragma once
// The string colour file (".zct"): up to 32 texts or text prefixes ("AB*"),
// each with a colour 0x00BBGGRR, and a default colour. The file is the
// 3,440-byte image of one record, little-endian, no magic; the drill hole layer
// file embeds it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "drillholes/ColourRangeFile.h"

namespace zt {

struct TColourTextItem {
    static constexpr size_t kSize = 104;
    int32_t Colour = 0;
    char Text[100] = {};  // at most 99 characters; a trailing '*' makes it a prefix
};

struct TColourTextData {
    static constexpr size_t kSize = 3440;

    uint8_t Reserved[100] = {};
    uint32_t DefaultColour = 0;
    uint8_t UseDefault = 0;
    uint8_t Reserved2[3] = {};
    int32_t Count = 0;  // 0 .. 32
    TColourTextItem Items[kMaxColourItems] = {};

    int ItemCount() const { return Count < 0 ? 0 : (Count > kMaxColourItems ? kMaxColourItems : Count); }
    void SetCount(int count);

    void Encode(uint8_t (&out)[kSize]) const;
    // A count beyond 32 is taken as 32.
    static TColourTextData Decode(const uint8_t (&in)[kSize]);
};

class TColourTextFile {
public:
    TColourTextFile() = default;
    explicit TColourTextFile(const std::string& fileName);

    // As TColourRangeFile::LoadFromFile, for 3,440 bytes.
    bool LoadFromFile(const std::string& fileName);
    bool SaveToFile(const std::string& fileName) const;

    // The colour of the first item whose trimmed text equals the trimmed key, or,
    // for a text ending in '*', is a prefix of the key (case-sensitive; "*" alone
    // matches every key); empty item texts take no part. No match: the default
    // colour when Use Default is set. False when there is none or no items.
    bool GetColour(std::string_view key, int* colour) const;

    TColourTextData Data;
    bool Loaded = false;
};

}  // namespace zt
