#pragma once
// Small collar, survey and assay tables and the import parameters over them,
// written by the project's own code, for the drill hole seed programs.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "datafile/CXFile.h"
#include "drillholes/ColourRangeFile.h"
#include "drillholes/ColourTextFile.h"
#include "drillholes/DrillImportParams.h"
#include "drillholes/FixedText.h"
#include "support/DrillImportFields.h"

namespace zt::fuzz {

inline bool WriteTable(const std::string& path, std::vector<zt::TCXFieldDesc> fields,
                       const std::vector<std::vector<std::string>>& rows) {
    zt::TCXFile t;
    t.SetFields(std::move(fields));
    if (!t.CreateNamedFile(path)) return false;
    for (size_t r = 0; r < rows.size(); ++r) {
        t.ClearRecord();
        for (size_t f = 0; f < rows[r].size(); ++f) t.SetFieldText(rows[r][f], static_cast<int>(f));
        if (!t.WriteRecord(static_cast<int>(r))) return false;
    }
    return t.Handle.Flush();
}

// Three holes: RC1 surveyed at three depths with three assays, RC2 with no
// survey or assay, RC3 with a survey, an assay and a value that is no number.
inline bool WriteDrillTables(const std::string& collar, const std::string& survey, const std::string& assay) {
    using zt::TCXFieldDesc;
    bool ok = WriteTable(collar,
                         {TCXFieldDesc::Make("HOLE", 'C', 10), TCXFieldDesc::Make("EAST", 'N', 12, 2),
                          TCXFieldDesc::Make("NORTH", 'N', 12, 2), TCXFieldDesc::Make("RL", 'N', 10, 2),
                          TCXFieldDesc::Make("DEPTH", 'N', 10, 2)},
                         {{"RC1", "500", "700", "30", "42"},
                          {"RC2", "510", "700", "31", "25"},
                          {"RC3", "520", "700", "29", "12"}});
    ok = ok && WriteTable(survey,
                          {TCXFieldDesc::Make("HOLE", 'C', 10), TCXFieldDesc::Make("AT", 'N', 10, 2),
                           TCXFieldDesc::Make("AZI", 'N', 10, 2), TCXFieldDesc::Make("DIP", 'N', 10, 2)},
                          {{"RC1", "0", "90", "-60"},
                           {"RC1", "20", "120", "-50"},
                           {"RC1", "40", "200", "-10"},
                           {"RC3", "0", "0", "-90"}});
    ok = ok && WriteTable(assay,
                          {TCXFieldDesc::Make("HOLE", 'C', 10), TCXFieldDesc::Make("FROM", 'N', 10, 2),
                           TCXFieldDesc::Make("TO", 'N', 10, 2), TCXFieldDesc::Make("AU", 'N', 10, 3),
                           TCXFieldDesc::Make("ROCK", 'C', 12)},
                          {{"RC1", "0", "3", "0.2", "OX"},
                           {"RC1", "3", "21", "1.7", "FR"},
                           {"RC1", "30", "33", "", "FRX"},
                           {"RC3", "2", "6", "x", "CL"}});
    return ok;
}

// Those three tables as files in the scratch folder.
struct DrillSeedTables {
    std::string Collar = ScratchPath("collar.zda"), Survey = ScratchPath("survey.zda"),
                Assay = ScratchPath("assay.zda");
    bool Write() const { return WriteDrillTables(Collar, Survey, Assay); }
};

// A colour text file (strings) or a colour range file (numbers) for the assays.
inline bool WriteDrillColourFile(const std::string& colours, bool strings) {
    bool ok = true;
    if (strings) {
        zt::TColourTextFile f;
        f.Data.DefaultColour = 0x808000;
        f.Data.UseDefault = 1;
        f.Data.SetCount(2);
        zt::SetFieldText(f.Data.Items[0].Text, "FR*");
        f.Data.Items[0].Colour = 0x0000FF;
        zt::SetFieldText(f.Data.Items[1].Text, "OX");
        f.Data.Items[1].Colour = 0x00FF00;
        ok = ok && f.SaveToFile(colours);
    } else {
        zt::TColourRangeFile f;
        f.Data.DefaultColour = 0x808000;
        f.Data.SetCount(2);
        f.Data.Items[0] = {0x0000FF, {}, 0.0, 1.0, "0", "1"};
        f.Data.Items[1] = {0x00FF00, {}, 1.0, 10.0, "1", "10"};
        for (int i = 2; i < zt::kMaxColourItems; ++i)
            f.Data.Items[i].Minimum = f.Data.Items[i].Maximum = zt::TColourRangeData::kUnused;
        ok = ok && f.SaveToFile(colours);
    }
    return ok;
}

// The import of the three tables, coloured by ROCK (strings) or AU (numbers).
inline TDrillImportParams DrillImportParamsFor(const std::string& collar, const std::string& survey,
                                               const std::string& assay, const std::string& colours,
                                               bool strings) {
    zt::TDrillImportParams p = zt::test::NamedFieldImport(collar, survey, assay);
    p.Collar.DefaultDip = -90;
    if (strings) zt::SetFieldText(p.Colour.ColourField, "ROCK");
    zt::SetFieldText(p.Colour.ColourFile, colours);
    p.Colour.StringMode = strings ? 1 : 0;
    return p;
}

}  // namespace zt::fuzz
