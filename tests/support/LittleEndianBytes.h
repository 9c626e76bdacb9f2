#pragma once
// Little-endian numbers in the byte strings the file tests build and inspect,
// written out byte by byte so that a fixture never shares a fault with the
// code it checks.
#include <cstdint>
#include <cstring>
#include <string>

namespace zt::test {

inline std::string U32(uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
    return s;
}
inline uint32_t U32At(const std::string& bytes, size_t offset) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    return v;
}
inline std::string F32(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    return U32(u);
}
inline float F32At(const std::string& bytes, size_t offset) {
    const uint32_t u = U32At(bytes, offset);
    float v;
    std::memcpy(&v, &u, 4);
    return v;
}
inline double F64At(const std::string& bytes, size_t offset) {
    const uint64_t u = U32At(bytes, offset) | uint64_t(U32At(bytes, offset + 4)) << 32;
    double v;
    std::memcpy(&v, &u, 8);
    return v;
}

}  // namespace zt::test
