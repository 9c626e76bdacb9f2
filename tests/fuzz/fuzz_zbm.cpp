// Block model files (.zbm): opened as the view opens them, then drawn, picked,
// trimmed, inverted, exported and saved again.
#include <cstddef>
#include <cstdint>

#include "BlockModelTouch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zt::fuzz::QuietMessages quiet;
    zt::fuzz::InputFile in(data, size, ".zbm");
    if (!in.Ok()) return 0;
    zt::TCXBlockMem model(in.Path().c_str());
    zt::fuzz::TouchBlockModel(model);
    return 0;
}
