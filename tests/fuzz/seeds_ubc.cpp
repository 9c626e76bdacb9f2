// Seeds for the UBC harness: the block model seeds exported by the model's own
// UBC export, each as its mesh text, a NUL byte and its model text.
#include <fstream>
#include <iterator>
#include <string>

#include "BlockModelSeeds.h"
#include "FuzzSupport.h"

namespace {
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

int main(int argc, char** argv) {
    const std::string folder = zt::fuzz::SeedFolder(argc, argv);
    if (folder.empty()) return 2;
    zt::RecordingMessageSink sink;
    zt::ScopedMessageSink scope(&sink);
    int n = 0;
    const std::string mesh = zt::fuzz::ScratchPath("seed.msh"), model = zt::fuzz::ScratchPath("seed.mod");
    for (auto& m : zt::fuzz::SeedModels()) {
        if (!m->ExportUBC(mesh, model)) return 1;
        std::ofstream out(folder + "/seed-" + std::to_string(++n) + ".ubc", std::ios::binary | std::ios::trunc);
        out << Read(mesh) << '\0' << Read(model);
        if (!out.good()) return 1;
    }
    return 0;
}
