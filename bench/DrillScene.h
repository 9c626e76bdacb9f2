#pragma once
// The test scene of the drill hole benchmarks: a scratch folder with a collar,
// a survey and an assay table of holes on a 25 m grid (100 holes a row), and
// the import settings over the three.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "datafile/CXFile.h"
#include "drillholes/DrillImportParams.h"
#include "drillholes/FixedText.h"
#include "platform/NumberText.h"
#include "support/DrillImportFields.h"

namespace zt::bench {

// A folder of its own under the temporary folder, removed with everything in
// it at the end; the tables' working copies are made there too, on the same disk.
struct ScratchDir {
    std::string path;

    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ztbenchXXXXXX").string();
        path = ::mkdtemp(pattern.data());
        ::setenv("TMPDIR", path.c_str(), 1);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
};

inline std::string HoleName(int hole) { return FormatC("DH%05d", hole); }

// Records 0 .. count - 1 of a new table; fill(t, r) sets the fields of record r.
template <class Fill>
void WriteTable(const std::string& path, std::vector<TCXFieldDesc> fields, int count, Fill fill) {
    TCXFile t;
    t.SetFields(std::move(fields));
    t.CreateNamedFile(path);
    for (int r = 0; r < count; ++r) {
        t.ClearRecord();
        fill(t, r);
        t.WriteRecord(r);
    }
}

// HOLE, EAST, NORTH, RL, DEPTH: every hole `depth` deep, its collar at rl(hole).
template <class RL>
void WriteCollars(const std::string& path, int holes, double depth, RL rl) {
    WriteTable(path,
               {TCXFieldDesc::Make("HOLE", 'C', 10), TCXFieldDesc::Make("EAST", 'N', 12, 2),
                TCXFieldDesc::Make("NORTH", 'N', 12, 2), TCXFieldDesc::Make("RL", 'N', 10, 2),
                TCXFieldDesc::Make("DEPTH", 'N', 10, 2)},
               holes, [&](TCXFile& t, int h) {
                   t.SetFieldText(HoleName(h), 0);
                   t.SetFieldNumber(500000.0 + (h % 100) * 25, 1);
                   t.SetFieldNumber(7000000.0 + (h / 100) * 25, 2);
                   t.SetFieldNumber(rl(h), 3);
                   t.SetFieldNumber(depth, 4);
               });
}

struct SurveyStation {
    double At, Azimuth, Dip;
};

// HOLE, AT, AZI, DIP: `stations` a hole, station s of a hole given by station(hole, s).
template <class Station>
void WriteSurveys(const std::string& path, int holes, int stations, Station station) {
    WriteTable(path,
               {TCXFieldDesc::Make("HOLE", 'C', 10), TCXFieldDesc::Make("AT", 'N', 10, 2),
                TCXFieldDesc::Make("AZI", 'N', 8, 2), TCXFieldDesc::Make("DIP", 'N', 8, 2)},
               holes * stations, [&](TCXFile& t, int r) {
                   const int h = r / stations;
                   const SurveyStation s = station(h, r % stations);
                   t.SetFieldText(HoleName(h), 0);
                   t.SetFieldNumber(s.At, 1);
                   t.SetFieldNumber(s.Azimuth, 2);
                   t.SetFieldNumber(s.Dip, 3);
               });
}

// HOLE, FROM, TO, AU: `intervals` of `length` m down every hole from its collar.
inline void WriteAssays(const std::string& path, int holes, int intervals, double length) {
    WriteTable(path,
               {TCXFieldDesc::Make("HOLE", 'C', 10), TCXFieldDesc::Make("FROM", 'N', 8, 2),
                TCXFieldDesc::Make("TO", 'N', 8, 2), TCXFieldDesc::Make("AU", 'N', 8, 3)},
               holes * intervals, [&](TCXFile& t, int r) {
                   const int h = r / intervals, i = r % intervals;
                   t.SetFieldText(HoleName(h), 0);
                   t.SetFieldNumber(i * length, 1);
                   t.SetFieldNumber((i + 1) * length, 2);
                   t.SetFieldNumber(((h * 7 + i * 13) % 100) * 0.05, 3);
               });
}

// The view's import settings over those three tables by their field names, the
// assays attached as "Assays" and the traces coloured by AU.
inline TDrillImportParams DrillSceneImport(const std::string& collar, const std::string& survey,
                                           const std::string& assay) {
    return test::NamedFieldImport(collar, survey, assay);
}

}  // namespace zt::bench
