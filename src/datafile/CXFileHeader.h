#pragma once
// The 148-byte block at the start of a binary column data file (and of every working copy).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace zt {

struct TCXFileHeader {
    static constexpr size_t kSize = 148;
    static constexpr size_t kDescriptionMax = 95;  // characters before the NUL
    static constexpr const char* kMagic = "Calderixon File";
    static constexpr const char* kVersion = "Version 1.0.0";

    char Magic[32] = {};
    char Version[16] = {};
    char Description[96] = {};
    int32_t NumFields = 0;

    // Zero bytes, with the magic and the version that every writer puts in.
    static TCXFileHeader Fresh();

    // The description up to its NUL, never past the field.
    std::string DescriptionText() const;
    // Stores text cut to 95 characters, NUL-padded.
    void SetDescription(std::string_view text);

    // Byte image at the file's offsets (little-endian count at 144).
    void Encode(uint8_t out[kSize]) const;
    // From a byte image; the texts are NUL-terminated at their last byte whatever the file held.
    static TCXFileHeader Decode(const uint8_t in[kSize]);
};

static_assert(std::is_standard_layout_v<TCXFileHeader>);
static_assert(sizeof(TCXFileHeader) == TCXFileHeader::kSize, "the header block is 148 bytes");
static_assert(offsetof(TCXFileHeader, Version) == 32 && offsetof(TCXFileHeader, Description) == 48 &&
              offsetof(TCXFileHeader, NumFields) == 144);

// Copies text into a fixed char field: at most N - 1 characters, the rest NUL.
template <size_t N>
void CopyFixedText(char (&dst)[N], std::string_view text) {
    size_t n = text.size() < N - 1 ? text.size() : N - 1;
    for (size_t i = 0; i < N; ++i) dst[i] = i < n ? text[i] : '\0';
}

// Text of a fixed char field up to its first NUL, bounded by the field's size.
template <size_t N>
std::string FixedText(const char (&src)[N]) {
    size_t n = 0;
    while (n < N && src[n] != '\0') ++n;
    return std::string(src, n);
}

}  // namespace zt
