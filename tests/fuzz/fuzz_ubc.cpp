// UBC mesh and model files, imported as the Model menu imports them. The input
// holds both: the mesh text, a NUL byte, then the model text. The null rule
// (equal to, or not above, the null value) follows the input's last byte.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "BlockModelTouch.h"

namespace {
bool WriteText(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return out.good();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zt::fuzz::QuietMessages quiet;
    const uint8_t* split = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t meshSize = split ? static_cast<size_t>(split - data) : size;
    const std::string mesh = zt::fuzz::ScratchPath("input.msh");
    const std::string model = zt::fuzz::ScratchPath("input.mod");
    if (!WriteText(mesh, data, meshSize) ||
        !WriteText(model, data + meshSize + (split ? 1 : 0), size - meshSize - (split ? 1 : 0)))
        return 0;
    const int nullTest = size > 0 && (data[size - 1] & 1) ? 1 : 0;
    zt::TCXBlockMem m(mesh, model, zt::fuzz::ScratchPath("imported.zbm"), nullTest ? 0.0f : zt::kBlockNullValue,
                      nullTest, nullptr);
    zt::fuzz::TouchBlockModel(m);
    return 0;
}
