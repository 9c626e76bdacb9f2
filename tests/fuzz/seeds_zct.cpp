// Writes a few valid colour text files into the folder argv[1].
#include <string>

#include "FuzzSupport.h"
#include "drillholes/ColourTextFile.h"
#include "drillholes/FixedText.h"

int main(int argc, char** argv) {
    const std::string dir = zt::fuzz::SeedFolder(argc, argv);
    if (dir.empty()) return 2;
    zt::TColourTextFile empty;
    empty.SaveToFile(dir + "/empty.zct");
    zt::TColourTextFile f;
    f.Data.UseDefault = 1;
    f.Data.DefaultColour = 0x808080;
    const char* texts[] = {"AB*", "C", "ZONE1", "*"};
    f.Data.SetCount(4);
    for (int i = 0; i < 4; ++i) {
        zt::SetFieldText(f.Data.Items[i].Text, texts[i]);
        f.Data.Items[i].Colour = 0x10 * (i + 1);
    }
    return f.SaveToFile(dir + "/four.zct") ? 0 : 1;
}
