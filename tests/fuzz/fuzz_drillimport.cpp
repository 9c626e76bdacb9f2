// Drill hole imports: the input holds a collar, a survey and an assay table
// (column data files, one after the other with a line "@@@" between them) and,
// after a fourth "@@@", the colour file: its first byte 'S' for a colour text
// file (traces coloured by ROCK), anything else a colour range file (by AU),
// then the file's bytes. Without the fourth part no colour file exists. The
// tables are imported into a drill hole layer as the drill import dialog's OK
// does; the layer is then saved, and a saved layer must open again whole.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "DrillImportSeeds.h"
#include "FuzzSupport.h"
#include "drillholes/DrillHoleLayer.h"
#include "drillholes/DrillImport.h"

namespace {

constexpr std::string_view kSeparator = "\n@@@\n";

bool WritePart(const std::string& path, std::string_view bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zt::fuzz::QuietMessages quiet;
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    const size_t a = in.find(kSeparator);
    const size_t b = a == std::string_view::npos ? a : in.find(kSeparator, a + kSeparator.size());
    if (b == std::string_view::npos) return 0;
    const size_t c = in.find(kSeparator, b + kSeparator.size());
    const std::string_view assayBytes =
        in.substr(b + kSeparator.size(), c == std::string_view::npos ? std::string_view::npos : c - b - kSeparator.size());
    const std::string_view colourPart = c == std::string_view::npos ? std::string_view() : in.substr(c + kSeparator.size());
    const bool strings = !colourPart.empty() && colourPart[0] == 'S';
    const std::string collar = zt::fuzz::ScratchPath("collar.zda"), survey = zt::fuzz::ScratchPath("survey.zda"),
                      assay = zt::fuzz::ScratchPath("assay.zda"),
                      colours = zt::fuzz::ScratchPath(strings ? "colours.zct" : "colours.zcr");
    if (!WritePart(collar, in.substr(0, a)) ||
        !WritePart(survey, in.substr(a + kSeparator.size(), b - a - kSeparator.size())) ||
        !WritePart(assay, assayBytes))
        return 0;
    if (c != std::string_view::npos && !WritePart(colours, colourPart.empty() ? colourPart : colourPart.substr(1)))
        return 0;
    zt::TDrillImportParams p = zt::fuzz::DrillImportParamsFor(collar, survey, assay, colours, strings);
    auto layer = zt::ImportDrillHoles(p);
    if (!layer) return 0;
    volatile double sum = 0;
    for (const auto& t : layer->TracePoints) sum = sum + t.Z + t.Colour;
    const std::string saved = zt::fuzz::ScratchPath("saved.zdl");
    if (!layer->SaveToFile(saved)) return 0;
    // What the layer wrote, its reader takes back: the same holes and traces.
    zt::TCXDrillHoleLayer again(saved);
    if (!again.Loaded() || again.CollarCount() != layer->CollarCount() ||
        again.TracePoints.size() != layer->TracePoints.size() ||
        again.GetAttachedTables()->size() != layer->GetAttachedTables()->size())
        __builtin_trap();
    return 0;
}
