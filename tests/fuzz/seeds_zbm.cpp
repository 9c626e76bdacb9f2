// Seeds for the block model harness: small models saved by the model itself,
// and the damaged files that once crashed the reader or opened wrongly.
#include <fstream>
#include <limits>
#include <string>

#include "BlockModelSeeds.h"
#include "FuzzSupport.h"
#include "blockmodel/DamagedModels.h"

namespace {
bool Write(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return !bytes.empty() && out.good();
}
}  // namespace

int main(int argc, char** argv) {
    const std::string folder = zt::fuzz::SeedFolder(argc, argv);
    if (folder.empty()) return 2;
    zt::RecordingMessageSink sink;
    zt::ScopedMessageSink scope(&sink);
    int n = 0;
    for (auto& m : zt::fuzz::SeedModels())
        if (!m->SaveToFile(folder + "/seed-" + std::to_string(++n) + ".zbm")) return 1;

    using namespace zt::test;
    const std::string scratch = zt::fuzz::ScratchPath("scratch.zbm");
    const bool ok =
        Write(folder + "/regress-float-range.zbm", ModelSpanningTheFloatRange(scratch)) &&
        Write(folder + "/regress-non-finite.zbm", ModelWithNonFiniteValues(scratch)) &&
        Write(folder + "/regress-nan-width.zbm",
              ModelWithWidth(scratch, 1, std::numeric_limits<float>::quiet_NaN())) &&
        Write(folder + "/regress-zero-width.zbm", ModelWithWidth(scratch, 5, 0.0f)) &&
        Write(folder + "/regress-no-statistics.zbm", ModelWithoutStatistics(scratch));
    return ok ? 0 : 1;
}
