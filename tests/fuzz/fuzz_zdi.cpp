// Drill import parameter files (.zdi, LASTDRILL.ZAR): load arbitrary bytes, save again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "drillholes/DrillImportParams.h"
#include "drillholes/FixedText.h"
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
    zt::TDrillImportParams params = zt::TDrillImportParams::ViewDefaults();
    zt::LoadDrillImportParams(path, params);
    // What the dialogs show of the blocks.
    size_t n = zt::FieldText(params.Collar.File).size() + zt::FieldText(params.Survey.DipField).size() +
               zt::FieldText(params.DownHole.TableName).size() + zt::FieldText(params.Colour.ColourField).size();
    (void)n;
    zt::SaveDrillImportParams(path, params);
    zt::DeleteFileAt(path);
    return 0;
}
