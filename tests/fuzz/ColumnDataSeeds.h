#pragma once
// Small tables saved by the table itself, for the column data seed programs.
#include <string>
#include <vector>

#include "datafile/CXFile.h"
#include "platform/TempFile.h"

namespace zt::fuzz {

// Writes a few tables as files of the given extension into folder; false when
// one could not be made.
inline bool WriteSeedTables(const std::string& folder, const std::string& ext) {
    struct Seed {
        std::vector<TCXFieldDesc> fields;
        int records;
    };
    const std::vector<Seed> seeds = {
        {{TCXFieldDesc::Make("HOLE", 'C', 6, 0, "", roleHole), TCXFieldDesc::Make("EAST", 'N', 10, 2, "m", roleEast),
          TCXFieldDesc::Make("NORTH", 'N', 10, 2, "m", roleNorth), TCXFieldDesc::Make("NOTE", 'C', 4)},
         5},
        {{TCXFieldDesc::Make("VALUE", 'N', 12, 4)}, 3},
        {{TCXFieldDesc::Make("A", 'C', 1), TCXFieldDesc::Make("LONG_FIELD_NAME_HERE", 'N', 20, 9, "g/t")}, 0},
    };
    int n = 0;
    for (const Seed& s : seeds) {
        TCXFile t;
        t.SetFields(s.fields);
        t.Header->SetDescription("Seed table " + std::to_string(n + 1));
        const std::string work = MakeTempFileName();
        if (work.empty() || !t.CreateWorkingFile(work)) return false;
        for (int r = 0; r < s.records; ++r) {
            t.ClearRecord();
            for (size_t f = 0; f < s.fields.size(); ++f) {
                if (s.fields[f].Type == 'N')
                    t.SetFieldNumber(1000.25 * (r + 1) + static_cast<double>(f), static_cast<int>(f));
                else
                    t.SetFieldText("H" + std::to_string(r), static_cast<int>(f));
            }
            if (!t.WriteRecord(r)) return false;
        }
        if (!t.SaveAs(folder + "/seed-" + std::to_string(++n) + ext)) return false;
    }
    return true;
}

}  // namespace zt::fuzz
