// The points of a triangulation that repeat an earlier one, found by hash.
#include "surfaces/PointTriangulation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace zt {

std::vector<uint8_t> MarkRepeatedPoints(const double* u, const double* v, const double* w, int n) {
    std::vector<uint8_t> marked(std::max(n, 0), 0);
    struct Key {
        uint64_t a, b, c;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& k) const {
            uint64_t h = k.a * 0x9E3779B97F4A7C15ull;
            h ^= k.b + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
            h ^= k.c + 0x94D049BB133111EBull + (h << 6) + (h >> 2);
            return static_cast<size_t>(h ^ (h >> 31));
        }
    };
    auto bits = [](double d) {
        d += 0.0;  // -0.0 and 0.0 alike
        uint64_t b;
        std::memcpy(&b, &d, sizeof b);
        return b;
    };
    std::unordered_map<Key, int, Hash> first;
    first.reserve(std::max(n, 0));
    for (int i = 0; i < n; ++i) {
        if (std::isnan(u[i]) || std::isnan(v[i]) || (w && std::isnan(w[i]))) continue;
        const Key k{bits(u[i]), bits(v[i]), w ? bits(w[i]) : 0};
        if (!first.emplace(k, i).second) marked[i] = 1;
    }
    return marked;
}

}  // namespace zt
