#pragma once
// The numeric colour range file (".zcr"): up to 32 value ranges, each with a
// colour 0x00BBGGRR, and a default colour. The file is the 1,904-byte image of
// one record, little-endian, no magic; the drill hole layer file embeds it.
#include <cstddef>
#include <cstdint>
#include <string>

namespace zt {

inline constexpr int kMaxColourItems = 32;

struct TColourRangeItem {
    static constexpr size_t kSize = 56;
    int32_t Colour = 0;
    uint8_t Reserved[4] = {};
    double Minimum = 0;
    double Maximum = 0;
    char MinimumText[16] = {};  // as typed in the editor, at most 15 characters
    char MaximumText[16] = {};
};

struct TColourRangeData {
    static constexpr size_t kSize = 1904;
    static constexpr double kUnused = -1e37;  // both bounds of an item beyond the count

    uint8_t Reserved[100] = {};
    uint32_t DefaultColour = 0;
    uint8_t UseDefault = 0;
    uint8_t Reserved2[3] = {};
    int32_t Count = 0;  // 0 .. 32
    TColourRangeItem Items[kMaxColourItems] = {};

    // The count within 0 .. 32: the items that take part in a look-up.
    int ItemCount() const { return Count < 0 ? 0 : (Count > kMaxColourItems ? kMaxColourItems : Count); }
    // Sets the count, limited to 0 .. 32.
    void SetCount(int count);

    void Encode(uint8_t (&out)[kSize]) const;
    // A count beyond 32 is taken as 32.
    static TColourRangeData Decode(const uint8_t (&in)[kSize]);
};

class TColourRangeFile {
public:
    // An empty record (all zero: no items, no default).
    TColourRangeFile() = default;
    // Loaded tells whether the file could be read.
    explicit TColourRangeFile(const std::string& fileName);

    // Reads the record from the file; a short file leaves the rest of the record
    // as it was. A file that cannot be opened shows "File <name> Cannot be Opened"
    // and leaves the record unchanged (false).
    bool LoadFromFile(const std::string& fileName);
    // Writes the 1,904 bytes in place of the file, whole or not at all (no message).
    bool SaveToFile(const std::string& fileName) const;

    // The colour of the first item with minimum < value <= maximum (an item takes
    // part only when both bounds exceed -1e26); no match: the default colour when
    // Use Default is set. False, colour untouched, when there is none; always
    // false for a record without items.
    bool GetColour(float value, int* colour) const;

    TColourRangeData Data;
    bool Loaded = false;
};

}  // namespace zt
