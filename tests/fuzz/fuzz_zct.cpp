// Colour text files (.zct): load arbitrary bytes, look colours up, save again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "drillholes/ColourTextFile.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/TempFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zt::RecordingMessageSink sink;
    zt::ScopedMessageSink guard(&sink);
    const std::string path = zt::MakeTempFileName();
    if (path.empty()) return 0;
    {
        zt::FileHandle f;
        if (f.Create(path)) f.WriteAll(data, size), f.Close();
    }
    zt::TColourTextFile file(path);
    int colour = 0;
    for (const char* key : {"", "A", "AB", "ABX", "ZONE1", "*"}) file.GetColour(key, &colour);
    file.SaveToFile(path);
    zt::TColourTextFile again(path);
    zt::DeleteFileAt(path);
    return 0;
}
