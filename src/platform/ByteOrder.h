#pragma once
// Little-endian fields at fixed offsets of the byte image of a file record.
//
// Every file we read or write stores its numbers little-endian; these put and
// get them byte by byte, so the images are the same whatever the host's own
// order. Integers of 1, 2, 4 or 8 bytes, float and double (IEEE 754).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace zt {

static_assert(std::numeric_limits<float>::is_iec559 && sizeof(float) == 4, "float must be IEEE single");
static_assert(std::numeric_limits<double>::is_iec559 && sizeof(double) == 8, "double must be IEEE double");

// The unsigned integer of a field's width, which carries its bits.
template <typename T>
using FieldBits = std::conditional_t<
    sizeof(T) == 1, uint8_t,
    std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;

// A number that can stand in a record field.
template <typename T>
concept RecordNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool> &&
                       (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8);

template <RecordNumber T>
constexpr void PutLE(uint8_t* bytes, size_t offset, T value) {
    using U = FieldBits<T>;
    const U u = std::bit_cast<U>(value);
    for (size_t i = 0; i < sizeof(T); ++i) bytes[offset + i] = static_cast<uint8_t>(u >> (8 * i));
}

template <RecordNumber T>
constexpr T GetLE(const uint8_t* bytes, size_t offset) {
    using U = FieldBits<T>;
    U u = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        u = static_cast<U>(u | static_cast<U>(U(bytes[offset + i]) << (8 * i)));
    return std::bit_cast<T>(u);
}

// The same into a field whose type gives the width.
template <RecordNumber T>
constexpr void GetLE(const uint8_t* bytes, size_t offset, T& value) {
    value = GetLE<T>(bytes, offset);
}

}  // namespace zt
