// Writes a few valid colour range files into the folder argv[1].
#include <string>

#include "FuzzSupport.h"
#include "drillholes/ColourRangeFile.h"
#include "drillholes/FixedText.h"

int main(int argc, char** argv) {
    const std::string dir = zt::fuzz::SeedFolder(argc, argv);
    if (dir.empty()) return 2;
    zt::TColourRangeFile empty;
    empty.SaveToFile(dir + "/empty.zcr");
    zt::TColourRangeFile f;
    f.Data.UseDefault = 1;
    f.Data.DefaultColour = 0x808080;
    f.Data.SetCount(3);
    const double bounds[4] = {0, 0.5, 2, 10};
    for (int i = 0; i < zt::kMaxColourItems; ++i) {
        auto& item = f.Data.Items[i];
        if (i < 3) {
            item.Colour = 0xFF << (8 * i);
            item.Minimum = bounds[i];
            item.Maximum = bounds[i + 1];
            zt::SetFieldText(item.MinimumText, std::to_string(bounds[i]));
            zt::SetFieldText(item.MaximumText, std::to_string(bounds[i + 1]));
        } else {
            item.Minimum = item.Maximum = zt::TColourRangeData::kUnused;
        }
    }
    return f.SaveToFile(dir + "/three.zcr") ? 0 : 1;
}
