// Seeds for the drill hole import harness: the small collar, survey and assay
// tables of the drill hole seeds, joined as the harness splits them, with a
// colour range file and with a colour text file; and the same with the assays
// left empty (a collar-only import).
#include <fstream>
#include <iterator>
#include <string>

#include "DrillImportSeeds.h"
#include "FuzzSupport.h"
#include "platform/Messages.h"

namespace {

std::string Bytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

bool WriteSeed(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary);
    f << bytes;
    return bool(f.flush());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = zt::fuzz::SeedFolder(argc, argv);
    if (dir.empty()) return 2;
    zt::RecordingMessageSink sink;
    zt::ScopedMessageSink scope(&sink);
    const zt::fuzz::DrillSeedTables tables;
    if (!tables.Write()) return 1;
    const std::string ranges = zt::fuzz::ScratchPath("colours.zcr"), texts = zt::fuzz::ScratchPath("colours.zct");
    if (!zt::fuzz::WriteDrillColourFile(ranges, false) || !zt::fuzz::WriteDrillColourFile(texts, true)) return 1;
    const std::string sep = "\n@@@\n", collar = Bytes(tables.Collar), survey = Bytes(tables.Survey),
                      assay = Bytes(tables.Assay);
    bool ok = WriteSeed(dir + "/three_holes", collar + sep + survey + sep + assay + sep + "N" + Bytes(ranges));
    ok = WriteSeed(dir + "/three_holes_strings", collar + sep + survey + sep + assay + sep + "S" + Bytes(texts)) && ok;
    ok = WriteSeed(dir + "/collars_and_surveys", collar + sep + survey + sep) && ok;
    return ok ? 0 : 1;
}
