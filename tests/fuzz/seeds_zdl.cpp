// Seeds for the drill hole layer harness: an empty layer, a layer put together
// by hand, and layers imported from small collar, survey and assay tables with
// their traces coloured by numbers and by strings.
#include <string>

#include "FuzzSupport.h"
#include "datafile/CXFile.h"
#include "datafile/LayerKind.h"
#include "drillholes/DrillHoleLayer.h"
#include "drillholes/DrillImport.h"
#include "drillholes/FixedText.h"
#include "platform/TempFile.h"

namespace {

// A small working copy with a hole field and a depth field.
zt::TCXFile* SmallTable(int rows) {
    auto* t = new zt::TCXFile;
    t->SetFields({zt::TCXFieldDesc::Make("HOLE", 'C', 8), zt::TCXFieldDesc::Make("DEPTH", 'N', 8, 1)});
    t->CreateWorkingFile(zt::MakeTempFileName());
    for (int r = 0; r < rows; ++r) {
        t->ClearRecord();
        t->SetFieldText("DH" + std::to_string(r % 2), 0);
        t->SetFieldNumber(r * 5.0, 1);
        t->WriteRecord(r);
    }
    return t;
}

bool WriteTable(const std::string& path, std::vector<zt::TCXFieldDesc> fields,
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

// A layer imported from three small tables, coloured by AU (numbers) or ROCK
// (strings), saved as path.
bool Imported(const std::string& path, bool strings) {
    using zt::TCXFieldDesc;
    const std::string collar = zt::fuzz::ScratchPath("collar.zda"), survey = zt::fuzz::ScratchPath("survey.zda"),
                      assay = zt::fuzz::ScratchPath("assay.zda"), colours = zt::fuzz::ScratchPath("colours");
    bool ok = WriteTable(collar,
                         {TCXFieldDesc::Make("HOLE", 'C', 10), TCXFieldDesc::Make("EAST", 'N', 12, 2),
                          TCXFieldDesc::Make("NORTH", 'N', 12, 2), TCXFieldDesc::Make("RL", 'N', 10, 2),
                          TCXFieldDesc::Make("DEPTH", 'N', 10, 2)},
                         {{"RC1", "500", "700", "30", "42"}, {"RC2", "510", "700", "31", "25"}, {"RC3", "520", "700", "29", "12"}});
    ok = ok && WriteTable(survey,
                          {TCXFieldDesc::Make("HOLE", 'C', 10), TCXFieldDesc::Make("AT", 'N', 10, 2),
                           TCXFieldDesc::Make("AZI", 'N', 10, 2), TCXFieldDesc::Make("DIP", 'N', 10, 2)},
                          {{"RC1", "0", "90", "-60"}, {"RC1", "20", "120", "-50"}, {"RC1", "40", "200", "-10"},
                           {"RC3", "0", "0", "-90"}});
    ok = ok && WriteTable(assay,
                          {TCXFieldDesc::Make("HOLE", 'C', 10), TCXFieldDesc::Make("FROM", 'N', 10, 2),
                           TCXFieldDesc::Make("TO", 'N', 10, 2), TCXFieldDesc::Make("AU", 'N', 10, 3),
                           TCXFieldDesc::Make("ROCK", 'C', 12)},
                          {{"RC1", "0", "3", "0.2", "OX"}, {"RC1", "3", "21", "1.7", "FR"}, {"RC1", "30", "33", "", "FRX"},
                           {"RC3", "2", "6", "x", "CL"}});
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
    if (!ok) return false;
    zt::TDrillImportParams p = zt::TDrillImportParams::ViewDefaults();
    zt::SetFieldText(p.Collar.File, collar);
    zt::SetFieldText(p.Collar.HoleField, "HOLE");
    zt::SetFieldText(p.Collar.EastField, "EAST");
    zt::SetFieldText(p.Collar.NorthField, "NORTH");
    zt::SetFieldText(p.Collar.RLField, "RL");
    zt::SetFieldText(p.Collar.TotalDepthField, "DEPTH");
    p.Collar.DefaultDip = -90;
    zt::SetFieldText(p.Survey.File, survey);
    zt::SetFieldText(p.Survey.HoleField, "HOLE");
    zt::SetFieldText(p.Survey.DepthField, "AT");
    zt::SetFieldText(p.Survey.AzimuthField, "AZI");
    zt::SetFieldText(p.Survey.DipField, "DIP");
    zt::SetFieldText(p.DownHole.File, assay);
    zt::SetFieldText(p.DownHole.HoleField, "HOLE");
    zt::SetFieldText(p.DownHole.FromField, "FROM");
    zt::SetFieldText(p.DownHole.ToField, "TO");
    zt::SetFieldText(p.DownHole.TableName, "Assays");
    zt::SetFieldText(p.Colour.TableName, "Assays");
    zt::SetFieldText(p.Colour.ColourField, strings ? "ROCK" : "AU");
    zt::SetFieldText(p.Colour.ColourFile, colours);
    p.Colour.StringMode = strings ? 1 : 0;
    auto layer = zt::ImportDrillHoles(p);
    return layer && !layer->TracePoints.empty() && layer->SaveToFile(path);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = zt::fuzz::SeedFolder(argc, argv);
    if (dir.empty()) return 2;
    zt::RecordingMessageSink sink;
    zt::ScopedMessageSink scope(&sink);
    bool ok = true;
    {
        zt::TCXDrillHoleLayer empty;
        ok = empty.SaveToFile(dir + "/empty.zdl") && ok;
    }
    zt::TCXDrillHoleLayer layer;
    layer.Tables[0]->SetFile(SmallTable(2));
    layer.Tables[1]->SetFile(SmallTable(3));
    zt::AddTableEntry(layer.Tables, zt::ttDownHole, zt::lkDrillHoles, &layer, "Assays", "", SmallTable(4));
    for (int i = 0; i < 2; ++i) {
        zt::TCXDrillHoleCollar c;
        c.SetHole("DH" + std::to_string(i));
        c.East = 100 + i;
        c.TotalDepth = 20;
        c.FirstTracePoint = 2 * i;
        c.TracePointCount = 2;
        layer.AddCollar(c);
        for (int p = 0; p < 2; ++p) {
            zt::TDrillTracePoint t;
            t.Depth = 10.0f * p;
            t.East = c.East;
            t.Z = -10.0 * p;
            t.Colour = 0x808080;
            layer.TracePoints.push_back(t);
        }
    }
    layer.RangeFile->Data.SetCount(1);
    layer.RangeFile->Data.Items[0].Maximum = 1;
    layer.TextFile->Data.SetCount(1);
    layer.TextFile->Data.Items[0].Text[0] = '*';
    ok = layer.SaveToFile(dir + "/two_holes.zdl") && ok;
    ok = Imported(dir + "/imported_numbers.zdl", false) && ok;
    ok = Imported(dir + "/imported_strings.zdl", true) && ok;
    return ok ? 0 : 1;
}
