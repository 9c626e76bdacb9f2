// Seeds for the Vestrano harness: small files laid out as that program lays
// them out, written with the project's own little-endian field writer.
#include <fstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/ByteOrder.h"

namespace {

std::string File(int points, const std::vector<int>& corners) {
    std::string b(400, '\0');
    b += "$$$$$$$$DATAPTS:";
    uint8_t w[8];
    auto i32 = [&](int32_t v) {
        zt::PutLE(w, 0, v);
        b.append(reinterpret_cast<char*>(w), 4);
    };
    auto f64 = [&](double v) {
        zt::PutLE(w, 0, v);
        b.append(reinterpret_cast<char*>(w), 8);
    };
    i32(points);
    for (int i = 0; i < points; ++i) {
        f64(100.0 + i);
        f64(200.0 + (i % 2));
        f64(i * 0.5);
    }
    b += std::string(16, '\0');
    i32(static_cast<int32_t>(corners.size() / 3));
    for (int c : corners) i32(c);
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = zt::fuzz::SeedFolder(argc, argv);
    if (folder.empty()) return 2;
    bool ok = true;
    auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream f(folder + "/" + name, std::ios::binary);
        f << bytes;
        ok = f.good() && ok;
    };
    write("seed-small.trn", File(4, {1, 2, 3, 2, 4, 3}));
    write("seed-two-points.trn", File(2, {1, 2, 1}));
    write("regress-bad-corner.trn", File(3, {1, 2, 9}));
    const std::string cut = File(5, {1, 2, 3, 3, 4, 5});
    write("regress-truncated.trn", cut.substr(0, cut.size() - 6));
    return ok ? 0 : 1;
}
