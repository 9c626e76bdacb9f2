// Seeds for the colour stretch file harness: files written by the colour file
// writer, of several counts.
#include <string>

#include "FuzzSupport.h"
#include "blockmodel/ColourStretchFile.h"

int main(int argc, char** argv) {
    const std::string folder = zt::fuzz::SeedFolder(argc, argv);
    if (folder.empty()) return 2;
    for (int count : {1, 3, 12, 53, 54, 99, 100}) {
        zt::TColourStretchData d;
        d.count = count;
        for (int i = 0; i < count; ++i)
            d.colour[i] = static_cast<uint32_t>((i * 2) & 0xFF) | static_cast<uint32_t>((255 - i) & 0xFF) << 8 |
                          static_cast<uint32_t>((i * 5) & 0xFF) << 16;
        if (!zt::WriteColourStretchFile(folder + "/seed-" + std::to_string(count) + ".zcs", d)) return 1;
    }
    return 0;
}
