// Little-endian record fields: the exact bytes of known values, whatever the host.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/ByteOrder.h"

using namespace zt;

namespace {

using Bytes = std::vector<uint8_t>;

// The value put at offset 3 of a 16-byte image filled with 0xCC; the field's
// bytes are returned, and every byte around it must keep its fill.
template <typename T>
Bytes Put(T value) {
    uint8_t image[16];
    for (uint8_t& b : image) b = 0xCC;
    PutLE(image, 3, value);
    for (size_t i = 0; i < sizeof image; ++i) {
        if (i < 3 || i >= 3 + sizeof(T)) {
            EXPECT_EQ(image[i], 0xCC) << "byte " << i << " was touched";
        }
    }
    return Bytes(image + 3, image + 3 + sizeof(T));
}

// The value read back from the given bytes at offset 5.
template <typename T>
T Get(const Bytes& field) {
    uint8_t image[16] = {};
    for (size_t i = 0; i < field.size(); ++i) image[5 + i] = field[i];
    T viaReturn = GetLE<T>(image, 5);
    T viaOut{};
    GetLE(image, 5, viaOut);
    EXPECT_EQ(std::bit_cast<FieldBits<T>>(viaReturn), std::bit_cast<FieldBits<T>>(viaOut));
    return viaReturn;
}

template <typename T>
void ExpectField(T value, const Bytes& expected) {
    EXPECT_EQ(Put(value), expected);
    const T back = Get<T>(expected);
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(value)) {
            EXPECT_TRUE(std::isnan(back));
            return;
        }
    }
    EXPECT_EQ(back, value);
}

}  // namespace

TEST(ByteOrder, IntegersAreStoredLowByteFirst) {
    ExpectField<int16_t>(0x1234, {0x34, 0x12});
    ExpectField<int16_t>(-2, {0xFE, 0xFF});
    ExpectField<int16_t>(std::numeric_limits<int16_t>::min(), {0x00, 0x80});
    ExpectField<uint16_t>(0xBEEF, {0xEF, 0xBE});
    ExpectField<int32_t>(0x12345678, {0x78, 0x56, 0x34, 0x12});
    ExpectField<int32_t>(-1, {0xFF, 0xFF, 0xFF, 0xFF});
    ExpectField<int32_t>(std::numeric_limits<int32_t>::min(), {0x00, 0x00, 0x00, 0x80});
    ExpectField<int32_t>(-100000, {0x60, 0x79, 0xFE, 0xFF});
    ExpectField<uint32_t>(0xF49DC5AEu, {0xAE, 0xC5, 0x9D, 0xF4});
    ExpectField<uint32_t>(0x00FF8040u, {0x40, 0x80, 0xFF, 0x00});  // a Windows colour
    ExpectField<int64_t>(-2, {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    ExpectField<uint8_t>(0xA5, {0xA5});
}

TEST(ByteOrder, FloatsAreTheirIeeeBitsLowByteFirst) {
    ExpectField<float>(1.0f, {0x00, 0x00, 0x80, 0x3F});
    ExpectField<float>(-2.5f, {0x00, 0x00, 0x20, 0xC0});
    ExpectField<float>(-1.0e32f, {0xAE, 0xC5, 0x9D, 0xF4});  // the block model's null value
    ExpectField<float>(std::numeric_limits<float>::denorm_min(), {0x01, 0x00, 0x00, 0x00});
    ExpectField<double>(1.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F});
    ExpectField<double>(-2.5, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0});
    ExpectField<double>(7000000.125, {0x00, 0x00, 0x00, 0x08, 0xF0, 0xB3, 0x5A, 0x41});
    ExpectField<double>(-0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80});
    // A NaN keeps its exact bits both ways: stored records hold what was read.
    const Bytes nan = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xF8, 0x7F};
    EXPECT_EQ(Put(Get<double>(nan)), nan);
}

TEST(ByteOrder, WorksAtCompileTime) {
    constexpr auto roundTrip = [] {
        uint8_t b[14] = {};
        PutLE<int16_t>(b, 0, -3);
        PutLE<uint32_t>(b, 2, 0xDEADBEEFu);
        PutLE<double>(b, 6, -0.75);
        return GetLE<int16_t>(b, 0) == -3 && b[2] == 0xEF && b[5] == 0xDE &&
               GetLE<uint32_t>(b, 2) == 0xDEADBEEFu && GetLE<double>(b, 6) == -0.75 && b[13] == 0xBF;
    };
    static_assert(roundTrip());
    EXPECT_TRUE(roundTrip());
}
