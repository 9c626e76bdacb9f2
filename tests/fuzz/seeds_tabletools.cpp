// Seeds for the table tools harness: small down-hole tables written by the table
// itself (its numbers as SetFieldNumber writes them), described with the choices
// of each tool's dialog.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "TableToolInput.h"
#include "platform/TempFile.h"
#include "tables/SimpleConv.h"

namespace {

using zt::TCXFieldDesc;
using Params = std::map<std::string, std::string>;

struct Sample {
    const char* hole;
    double from, to, grade;
    const char* note;
};

// HOLE, FROM, TO, AU (3 decimals), ROCK, then any extra fields left blank.
bool WriteSeed(const std::string& path, std::vector<TCXFieldDesc> extra, const std::vector<Sample>& samples,
               const Params& params) {
    std::vector<TCXFieldDesc> fields = {TCXFieldDesc::Make("HOLE", 'C', 8), TCXFieldDesc::Make("FROM", 'N', 8, 2),
                                        TCXFieldDesc::Make("TO", 'N', 8, 2), TCXFieldDesc::Make("AU", 'N', 8, 3),
                                        TCXFieldDesc::Make("ROCK", 'C', 6)};
    fields.insert(fields.end(), extra.begin(), extra.end());
    zt::TCXFile t;
    t.SetFields(fields);
    const std::string work = zt::MakeTempFileName();
    if (work.empty() || !t.CreateWorkingFile(work)) return false;
    for (size_t r = 0; r < samples.size(); ++r) {
        const Sample& s = samples[r];
        t.ClearRecord();
        t.SetFieldText(s.hole, 0);
        t.SetFieldNumber(s.from, 1);
        t.SetFieldNumber(s.to, 2);
        if (s.grade >= 0) t.SetFieldNumber(s.grade, 3);
        t.SetFieldText(s.note, 4);
        if (!t.WriteRecord(int(r))) return false;
    }
    if (samples.empty() && !t.DeleteRecords(0, 1)) return false;
    const std::string text = zt::fuzz::EncodeTable(t, params);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = zt::fuzz::SeedFolder(argc, argv);
    if (folder.empty()) return 2;
    zt::RecordingMessageSink sink;
    zt::ScopedMessageSink scope(&sink);
    const std::vector<Sample> holes = {{"DH1", 0, 1.5, 4, "OX"},    {"DH1", 1.5, 4, 8, "OX"},
                                       {"DH1", 4, 9, 0.2, "FR"},    {"DH1", 9, 10, 12, "FR"},
                                       {"DH2", 0, 1, 6, "CL"},      {"DH2", 3, 4, -1, "CL"},
                                       {"DH1", 0, 2, 1.1, "OX"},    {"DH3", 2, 2, 0, ""}};
    bool ok = true;
    int n = 0;
    auto seed = [&](std::vector<TCXFieldDesc> extra, const std::vector<Sample>& samples, const Params& params) {
        ok = WriteSeed(folder + "/seed-" + std::to_string(++n) + ".txt", std::move(extra), samples, params) && ok;
    };
    // The dialogs' defaults, a field operand, the merge on the hole.
    seed({}, holes, {{"op", "/"}, {"operand", "FROM"}, {"result", "AU"}});
    // Micromine text files; records kept when filled; aggregation of the rock; merge on
    // two keys, the depth matched as a number, every match; FROM narrowed and AU given
    // one decimal in the new structure.
    seed({TCXFieldDesc::Make("LOGAU", 'N', 6, 2)}, holes,
         {{"form", ".dat"},
          {"interval", "0.5"},
          {"assay", "ROCK"},
          {"overwrite", "0"},
          {"fn", zt::kOpLog10},
          {"in", "AU"},
          {"result", "LOGAU"},
          {"k1", "HOLE"},
          {"k2", "FROM"},
          {"n2", "1"},
          {"mode", "2"},
          {"w2", "4"},
          {"d4", "1"},
          {"added", "NOTE"}});
    // A result field of width 0, its first result the blank of a division by zero.
    seed({TCXFieldDesc::Make("NONE", 'N', 0)}, holes,
         {{"in", "FROM"}, {"op", "/"}, {"operand", "FROM"}, {"fn", zt::kOpReciprocal}});
    // A deep hole at a tiny composite length: a plan past every bound.
    seed({}, {{"DEEP", 0, 99999, 1, "FR"}},
         {{"interval", "0.0005"}, {"cutoff", "0.5"}, {"waste", "x"}, {"fn", zt::kOpTransfer}, {"in", "HOLE"}});
    // No records; a cutoff above every grade and no top cut.
    seed({}, {}, {{"cutoff", "100"}, {"topcut", "none"}, {"mode", "1"}, {"pairs", "2"}});
    std::printf("%d seeds in %s\n", n, folder.c_str());
    return ok ? 0 : 1;
}
