// Seeds for the triangle data harness: a points table and a triangles table
// saved by the column data file object, joined behind their split length.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "datafile/CXFile.h"
#include "platform/TempFile.h"

namespace {

std::string Table(const std::vector<std::string>& fields, const std::vector<std::vector<double>>& rows,
                  const std::string& path, bool& ok) {
    zt::TCXFile t;
    std::vector<zt::TCXFieldDesc> descs;
    for (const std::string& f : fields) descs.push_back(zt::TCXFieldDesc::Make(f, 'N', 10, 2));
    t.SetFields(descs);
    ok = t.CreateWorkingFile(zt::MakeTempFileName()) && ok;
    for (size_t r = 0; r < rows.size(); ++r) {
        t.ClearRecord();
        for (size_t f = 0; f < rows[r].size(); ++f) t.SetFieldNumber(rows[r][f], static_cast<int>(f));
        t.WriteRecord(static_cast<int>(r));
    }
    ok = t.SaveAs(path) && ok;
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = zt::fuzz::SeedFolder(argc, argv);
    if (folder.empty()) return 2;
    zt::RecordingMessageSink sink;
    zt::ScopedMessageSink scope(&sink);
    bool ok = true;
    const std::string points = Table({"EAST", "NORTH", "RL"}, {{0, 0, 0}, {1, 0, 1}, {1, 1, 2}, {0, 1, 3}},
                                     folder + "/points.tmp.zda", ok);
    const std::string triangles =
        Table({"CORNER1", "CORNER2", "CORNER3"}, {{1, 2, 3}, {1, 3, 4}, {0, 1, 2}, {2.9, 2, 5}},
              folder + "/triangles.tmp.zda", ok);
    std::remove((folder + "/points.tmp.zda").c_str());
    std::remove((folder + "/triangles.tmp.zda").c_str());
    std::ofstream f(folder + "/seed-square.bin", std::ios::binary);
    f.put(static_cast<char>(points.size() & 0xFF));
    f.put(static_cast<char>((points.size() >> 8) & 0xFF));
    f << points << triangles;
    ok = f.good() && ok;
    return ok ? 0 : 1;
}
