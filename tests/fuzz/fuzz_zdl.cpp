// Drill hole layer files (.zdl): open arbitrary bytes as a layer, touch what the
// view touches after a load (tables, field names, each hole's trace points),
// colour the traces again from the restored tables, and save the layer again
// and open what was saved.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "datafile/CXFile.h"
#include "drillholes/DrillHoleLayer.h"
#include "drillholes/DrillImportParams.h"
#include "drillholes/FixedText.h"

namespace {

void Touch(zt::TCXDrillHoleLayer& layer) {
    const std::vector<std::string> names = layer.GetTableNames();
    std::vector<std::string> fields;
    for (size_t i = 0; i < names.size(); ++i) layer.GetFieldNames(static_cast<int>(i), &fields);
    for (const auto& entry : layer.Tables)
        if (entry->File && entry->File->IsOpen && entry->File->RecordCount() > 0) entry->File->ReadRecord(0);
    volatile double sum = 0;
    for (size_t c = 0; c < layer.Collars.size(); ++c) {
        size_t first = 0, count = 0;
        if (!layer.HoleTrace(c, first, count)) continue;
        for (size_t i = first; i < first + count; ++i) sum = sum + layer.TracePoints[i].Z;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zt::fuzz::QuietMessages quiet;
    zt::fuzz::InputFile in(data, size, ".zdl");
    if (!in.Ok()) return 0;
    zt::TCXDrillHoleLayer layer(in.Path());
    Touch(layer);
    if (!layer.Loaded()) return 0;

    // Colour again from the first down-hole table, by its first field: indexes
    // and desurveys whatever tables and collars the file held.
    layer.TracePointLimit = 100000;  // a bound for the fuzzer's time, not the program's
    if (layer.Tables.size() > 2 && layer.Tables[2]->File && !layer.Tables[2]->File->Fields.empty()) {
        zt::TTraceColourParams colour;
        zt::SetFieldText(colour.TableName, layer.Tables[2]->NameText());
        zt::SetFieldText(colour.ColourField, layer.Tables[2]->File->Fields[0].NameText());
        colour.StringMode = 1;
        layer.ColourTraces(&colour);
        Touch(layer);
    }
    const std::string saved = zt::fuzz::ScratchPath("saved.zdl");
    if (layer.SaveToFile(saved)) {
        zt::TCXDrillHoleLayer again(saved);
        Touch(again);
    }
    return 0;
}
