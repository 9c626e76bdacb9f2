// Colour range files (.zcr): load arbitrary bytes, look colours up, save again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "drillholes/ColourRangeFile.h"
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
    zt::TColourRangeFile file(path);
    int colour = 0;
    for (float v : {-1e30f, -1.0f, 0.0f, 0.5f, 1.0f, 10.0f, 1e30f}) file.GetColour(v, &colour);
    file.SaveToFile(path);
    zt::TColourRangeFile again(path);
    zt::DeleteFileAt(path);
    return 0;
}
