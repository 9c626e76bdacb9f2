#pragma once
// One field of a column data table: the 48-byte descriptor of the binary header.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "datafile/FieldRole.h"

namespace zt {

struct TCXFieldDesc {
    static constexpr size_t kSize = 48;
    static constexpr size_t kNameMax = 20;  // characters before the NUL
    static constexpr size_t kUnitsMax = 9;

    char Name[21] = {};
    char Type = 'C';  // 'N' numeric, 'C' character; others kept as read
    uint8_t Reserved[2] = {0, 0};
    int32_t Width = 0;
    int32_t Decimals = 0;
    int32_t Offset = 0;  // recomputed from the widths whenever the layout is made
    char Units[10] = {};
    uint8_t Protected = 0;    // 1: read-only in the table editor
    uint8_t Role = roleNone;  // TFieldRole

    // A descriptor as the system creates one (reserved bytes 0, offset 0).
    static TCXFieldDesc Make(std::string_view name, char type, int width, int decimals = 0,
                             std::string_view units = {}, TFieldRole role = roleNone);

    std::string NameText() const;
    std::string UnitsText() const;
    void SetName(std::string_view name);
    void SetUnits(std::string_view units);

    void Encode(uint8_t out[kSize]) const;
    // From a byte image; Name and Units are NUL-terminated at their last byte.
    static TCXFieldDesc Decode(const uint8_t in[kSize]);
};

static_assert(std::is_standard_layout_v<TCXFieldDesc>);
static_assert(sizeof(TCXFieldDesc) == TCXFieldDesc::kSize, "a field descriptor is 48 bytes");
static_assert(offsetof(TCXFieldDesc, Type) == 21 && offsetof(TCXFieldDesc, Width) == 24 &&
              offsetof(TCXFieldDesc, Decimals) == 28 && offsetof(TCXFieldDesc, Offset) == 32 &&
              offsetof(TCXFieldDesc, Units) == 36 && offsetof(TCXFieldDesc, Protected) == 46 &&
              offsetof(TCXFieldDesc, Role) == 47);

}  // namespace zt
