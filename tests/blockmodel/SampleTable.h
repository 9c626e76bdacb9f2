#pragma once
// Column data tables of X Y Z value samples for the generation tests, written
// by the column data file class itself.
#include <array>
#include <string>
#include <vector>

#include "datafile/CXFile.h"

namespace zt::test {

struct Sample {
    double x, y, z, value;
};

// A ".zda" table with the fields EAST, NORTH, RL and GRADE (numbers with three
// decimals), one record a sample; false when it could not be written.
inline bool WriteSampleTable(const std::string& path, const std::vector<Sample>& samples) {
    TCXFile t;
    t.SetFields({TCXFieldDesc::Make("EAST", 'N', 14, 3), TCXFieldDesc::Make("NORTH", 'N', 14, 3),
                 TCXFieldDesc::Make("RL", 'N', 12, 3), TCXFieldDesc::Make("GRADE", 'N', 12, 3)});
    if (!t.CreateNamedFile(path)) return false;
    for (size_t i = 0; i < samples.size(); ++i) {
        const Sample& s = samples[i];
        t.ClearRecord();
        t.SetFieldNumber(s.x, 0);
        t.SetFieldNumber(s.y, 1);
        t.SetFieldNumber(s.z, 2);
        t.SetFieldNumber(s.value, 3);
        if (!t.WriteRecord(static_cast<int>(i))) return false;
    }
    return t.Handle.Close();
}

// The same table with the four field texts of each record as given.
inline bool WriteSampleTableText(const std::string& path,
                                 const std::vector<std::array<std::string, 4>>& rows) {
    TCXFile t;
    t.SetFields({TCXFieldDesc::Make("EAST", 'N', 14, 3), TCXFieldDesc::Make("NORTH", 'N', 14, 3),
                 TCXFieldDesc::Make("RL", 'N', 12, 3), TCXFieldDesc::Make("GRADE", 'N', 12, 3)});
    if (!t.CreateNamedFile(path)) return false;
    for (size_t i = 0; i < rows.size(); ++i) {
        t.ClearRecord();
        for (int f = 0; f < 4; ++f) t.SetFieldText(rows[i][f], f);
        if (!t.WriteRecord(static_cast<int>(i))) return false;
    }
    return t.Handle.Close();
}

}  // namespace zt::test
