// Seeds for the drill hole layer harness: an empty layer, a layer put together
// by hand, and layers imported from small collar, survey and assay tables with
// their traces coloured by numbers and by strings.
#include <string>

#include "DrillImportSeeds.h"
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

// A layer imported from three small tables, coloured by AU (numbers) or ROCK
// (strings), saved as path.
bool Imported(const std::string& path, bool strings) {
    const zt::fuzz::DrillSeedTables tables;
    const std::string colours = zt::fuzz::ScratchPath("colours");
    if (!tables.Write() || !zt::fuzz::WriteDrillColourFile(colours, strings)) return false;
    auto layer = zt::ImportDrillHoles(
        zt::fuzz::DrillImportParamsFor(tables.Collar, tables.Survey, tables.Assay, colours, strings));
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
