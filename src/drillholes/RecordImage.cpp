#include "drillholes/RecordImage_p.h"

#include "platform/FileHandle.h"
#include "platform/ReplacingFile.h"

namespace zt::drill {

bool ReadImageOver(const std::string& path, uint8_t* image, size_t n) {
    FileHandle f;
    if (!f.Open(path, false)) return false;
    f.Read(image, n);
    f.Close();
    return true;
}

bool WriteImage(const std::string& path, const uint8_t* image, size_t n) {
    ReplacingFile out;
    return out.Begin(path) && out.File().WriteAll(image, n) && out.Commit();
}

}  // namespace zt::drill
