// Drill hole layer files (.zdl): open arbitrary bytes as a layer, touch what the
// view touches after a load (tables, field names, each hole's trace points),
// and save the layer again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "datafile/CXFile.h"
#include "drillholes/DrillHoleLayer.h"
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
    {
        zt::TCXDrillHoleLayer layer(path);
        const std::vector<std::string> names = layer.GetTableNames();
        std::vector<std::string> fields;
        for (size_t i = 0; i < names.size(); ++i) layer.GetFieldNames(static_cast<int>(i), &fields);
        for (const auto& entry : layer.Tables)
            if (entry->File && entry->File->IsOpen && entry->File->RecordCount() > 0) entry->File->ReadRecord(0);
        double sum = 0;
        const int64_t points = static_cast<int64_t>(layer.TracePoints.size());
        for (const zt::TCXDrillHoleCollar& c : layer.Collars) {
            const int64_t first = c.FirstTracePoint, count = c.TracePointCount;
            if (first < 0 || count <= 0 || first + count > points) continue;
            for (int64_t i = first; i < first + count; ++i) sum += layer.TracePoints[size_t(i)].Z;
        }
        (void)sum;
        if (layer.Loaded()) layer.SaveToFile(path + ".zdl");
        zt::DeleteFileAt(path + ".zdl");
    }
    zt::DeleteFileAt(path);
    return 0;
}
