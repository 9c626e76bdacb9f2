// Colour stretch files (.zcs): read as the colour file editor reads them,
// written again, and loaded into a model as the Model menu loads them; the
// model is then drawn, saved and opened again (which reads the file once more).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "BlockModelSeeds.h"
#include "FuzzSupport.h"
#include "blockmodel/ColourStretchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zt::fuzz::QuietMessages quiet;
    zt::fuzz::InputFile in(data, size, ".zcs");
    if (!in.Ok()) return 0;

    zt::TColourStretchData stretch;
    if (zt::ReadColourStretchFile(in.Path(), stretch, true) == zt::StretchFileResult::Ok &&
        zt::StretchCountEditable(stretch.count)) {
        std::vector<zt::TColourRowText> rows;
        for (int i = 0; i < stretch.count; ++i) rows.push_back(zt::ColourToRowText(stretch.colour[i]));
        zt::WriteColourStretchFile(zt::fuzz::ScratchPath("edited.zcs"), zt::RowsToStretchData(rows));
    }

    auto model = zt::fuzz::SeedModel(4, 3, 3, [](int64_t i) { return static_cast<float>((i * 7) % 13); });
    for (uint8_t s : {uint8_t{zt::smLinear}, uint8_t{zt::smEqualArea}, uint8_t{zt::smLogLinear}}) {
        model->SetStretchMode(s);
        if (!model->LoadColourStretchFile(in.Path())) continue;
        model->BlockDrawCache();
        for (int64_t b = 0; b < model->BlockCount; ++b) model->GetBlockColour(b);
    }
    model->SetDisplayMode(zt::dmCutoff);
    model->BlockDrawCache();
    const std::string saved = zt::fuzz::ScratchPath("coloured.zbm");
    if (model->SaveToFile(saved)) {
        zt::TCXBlockMem again(saved.c_str());
        if (again.IsLoaded()) again.BlockDrawCache();
    }
    return 0;
}
