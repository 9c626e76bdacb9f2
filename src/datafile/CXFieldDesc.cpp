#include "datafile/CXFieldDesc.h"

#include <cstring>

#include "datafile/CXFileHeader.h"
#include "platform/ByteOrder.h"

namespace zt {

TCXFieldDesc TCXFieldDesc::Make(std::string_view name, char type, int width, int decimals,
                                std::string_view units, TFieldRole role) {
    TCXFieldDesc d;
    d.SetName(name);
    d.Type = type;
    d.Width = width;
    d.Decimals = decimals;
    d.SetUnits(units);
    d.Role = role;
    return d;
}

std::string TCXFieldDesc::NameText() const { return FixedText(Name); }
std::string TCXFieldDesc::UnitsText() const { return FixedText(Units); }
void TCXFieldDesc::SetName(std::string_view name) { CopyFixedText(Name, name); }
void TCXFieldDesc::SetUnits(std::string_view units) { CopyFixedText(Units, units); }

void TCXFieldDesc::Encode(uint8_t out[kSize]) const {
    std::memcpy(out, Name, 21);
    out[21] = static_cast<uint8_t>(Type);
    out[22] = Reserved[0];
    out[23] = Reserved[1];
    PutLE(out, 24, Width);
    PutLE(out, 28, Decimals);
    PutLE(out, 32, Offset);
    std::memcpy(out + 36, Units, 10);
    out[46] = Protected;
    out[47] = Role;
}

TCXFieldDesc TCXFieldDesc::Decode(const uint8_t in[kSize]) {
    TCXFieldDesc d;
    std::memcpy(d.Name, in, 21);
    d.Type = static_cast<char>(in[21]);
    d.Reserved[0] = in[22];
    d.Reserved[1] = in[23];
    d.Width = GetLE<int32_t>(in, 24);
    d.Decimals = GetLE<int32_t>(in, 28);
    d.Offset = GetLE<int32_t>(in, 32);
    std::memcpy(d.Units, in + 36, 10);
    d.Protected = in[46];
    d.Role = in[47];
    d.Name[20] = d.Units[9] = '\0';
    return d;
}

}  // namespace zt
