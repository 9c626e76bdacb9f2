#pragma once
// Character fields of the drill hole records: N bytes holding at most N - 1
// characters and a NUL. A field read from a file may lack its NUL; its text
// then stops at N - 1 characters, never past the field.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace zt {

template <size_t N>
std::string FieldText(const char (&field)[N]) {
    static_assert(N > 0);
    return std::string(field, strnlen(field, N - 1));
}

// Stores text cut to N - 1 characters, the rest NUL.
template <size_t N>
void SetFieldText(char (&field)[N], std::string_view text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), text.size() < N - 1 ? text.size() : N - 1);
}

// Blanks (and every character up to space) removed at both ends.
inline std::string_view TrimBlanks(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
    return text.substr(b, e - b);
}

}  // namespace zt
