// Seeds for the column data harness of .dat files: small tables saved by the table itself.
#include "ColumnDataSeeds.h"
#include "FuzzSupport.h"

int main(int argc, char** argv) {
    const std::string folder = zt::fuzz::SeedFolder(argc, argv);
    if (folder.empty()) return 2;
    zt::RecordingMessageSink sink;
    zt::ScopedMessageSink scope(&sink);
    return zt::fuzz::WriteSeedTables(folder, ".dat") ? 0 : 1;
}
