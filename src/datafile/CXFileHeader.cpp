#include "datafile/CXFileHeader.h"

#include <cstring>

#include "platform/ByteOrder.h"

namespace zt {

TCXFileHeader TCXFileHeader::Fresh() {
    TCXFileHeader h;
    CopyFixedText(h.Magic, kMagic);
    CopyFixedText(h.Version, kVersion);
    return h;
}

std::string TCXFileHeader::DescriptionText() const { return FixedText(Description); }

void TCXFileHeader::SetDescription(std::string_view text) { CopyFixedText(Description, text); }

void TCXFileHeader::Encode(uint8_t out[kSize]) const {
    std::memcpy(out, Magic, 32);
    std::memcpy(out + 32, Version, 16);
    std::memcpy(out + 48, Description, 96);
    PutLE(out, 144, NumFields);
}

TCXFileHeader TCXFileHeader::Decode(const uint8_t in[kSize]) {
    TCXFileHeader h;
    std::memcpy(h.Magic, in, 32);
    std::memcpy(h.Version, in + 32, 16);
    std::memcpy(h.Description, in + 48, 96);
    h.NumFields = GetLE<int32_t>(in, 144);
    h.Description[95] = '\0';  // Magic and Version stay as read
    return h;
}

}  // namespace zt
