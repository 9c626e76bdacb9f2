#pragma once
// What the colour range (.zcr) and string colour (.zct) records share: the
// 112-byte head in front of their 32 items (reserved bytes, the default
// colour, Use Default, the item count), and loading and saving the record's
// image as a file of its own.
#include <cstdint>
#include <cstring>
#include <string>

#include "drillholes/ColourRangeFile.h"
#include "drillholes/RecordImage_p.h"
#include "platform/ByteOrder.h"
#include "platform/Messages.h"

namespace zt::drill {

inline constexpr size_t kColourHeadSize = 112;

// A count limited to 0 .. 32.
inline int32_t LimitedColourCount(int count) {
    return count < 0 ? 0 : (count > kMaxColourItems ? kMaxColourItems : count);
}

template <class Record>
void EncodeColourHead(const Record& d, uint8_t* out) {
    std::memcpy(out, d.Reserved, 100);
    PutLE(out, 100, d.DefaultColour);
    out[104] = d.UseDefault;
    std::memcpy(out + 105, d.Reserved2, 3);
    // Every image written holds a count its readers take: a record loaded
    // with a count beyond 0 .. 32 is written with the count it is used with.
    PutLE(out, 108, LimitedColourCount(d.Count));
}

// A count beyond 32 is taken as 32.
template <class Record>
void DecodeColourHead(const uint8_t* in, Record& d) {
    std::memcpy(d.Reserved, in, 100);
    d.DefaultColour = GetLE<uint32_t>(in, 100);
    d.UseDefault = in[104];
    std::memcpy(d.Reserved2, in + 105, 3);
    d.Count = GetLE<int32_t>(in, 108);
    if (d.Count > kMaxColourItems) d.Count = kMaxColourItems;
}

// Reads the file over the record's image; a short file leaves the rest as it
// was. A file that cannot be opened shows "File <name> Cannot be Opened" and
// leaves the record unchanged (false).
template <class Record>
bool LoadColourRecord(const std::string& fileName, Record& data) {
    uint8_t image[Record::kSize];
    data.Encode(image);
    if (!ReadImageOver(fileName, image, sizeof image)) {
        ErrorDlg("File " + fileName + " Cannot be Opened");
        return false;
    }
    data = Record::Decode(image);
    return true;
}

template <class Record>
bool SaveColourRecord(const std::string& fileName, const Record& data) {
    uint8_t image[Record::kSize];
    data.Encode(image);
    return WriteImage(fileName, image, sizeof image);
}

}  // namespace zt::drill
