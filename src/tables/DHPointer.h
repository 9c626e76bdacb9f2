#pragma once
// One entry of the per-hole index of a down-hole interval table: a run of
// consecutive records of one hole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "datafile/CXFileHeader.h"

namespace zt {

struct tagDHPointerStruct {
    char HoleName[24];    // NUL-terminated hole identifier (cut to 23 characters)
    double EndDepth;      // to depth of the run's last record
    int32_t FirstRecord;  // number from 0 of the run's first record
    int32_t RecordCount;  // consecutive records of the run
};

struct TDHPointer : tagDHPointerStruct {
    TDHPointer() : tagDHPointerStruct{{}, 0.0, 0, 0} {}
    TDHPointer(const TDHPointer& other) : tagDHPointerStruct{{}, other.EndDepth, other.FirstRecord, other.RecordCount} {
        SetHoleName(FixedText(other.HoleName));
    }
    TDHPointer& operator=(const TDHPointer& other) = default;

    void SetHoleName(std::string_view name) { CopyFixedText(HoleName, name); }
};

static_assert(std::is_standard_layout_v<TDHPointer>);
static_assert(sizeof(TDHPointer) == 40, "a hole index entry is 40 bytes");
static_assert(offsetof(tagDHPointerStruct, EndDepth) == 24 && offsetof(tagDHPointerStruct, FirstRecord) == 32 &&
              offsetof(tagDHPointerStruct, RecordCount) == 36);

}  // namespace zt
