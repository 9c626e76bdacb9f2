// Seeds for the block model harness: small models saved by the model itself.
#include <string>

#include "BlockModelSeeds.h"
#include "FuzzSupport.h"

int main(int argc, char** argv) {
    const std::string folder = zt::fuzz::SeedFolder(argc, argv);
    if (folder.empty()) return 2;
    zt::RecordingMessageSink sink;
    zt::ScopedMessageSink scope(&sink);
    int n = 0;
    for (auto& m : zt::fuzz::SeedModels())
        if (!m->SaveToFile(folder + "/seed-" + std::to_string(++n) + ".zbm")) return 1;
    return 0;
}
