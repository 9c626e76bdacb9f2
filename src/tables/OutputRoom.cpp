#include "tables/OutputRoom.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>

#include "datafile/CXFileFormat.h"
#include "platform/FileHandle.h"

namespace zt {

double TableBytes(int64_t fieldCount, int64_t recordLength, double records) {
    // The binary header is the larger of the two forms; each record ends in CR LF.
    return double(cxformat::BinaryDataStart(std::max<int64_t>(fieldCount, 0))) +
           std::max(records, 0.0) * (double(std::max<int64_t>(recordLength, 0)) + 2.0);
}

double FreeBytesIn(const std::string& folder) {
    struct statvfs s {};
    if (::statvfs(folder.c_str(), &s) != 0) return -1;
    return double(s.f_bavail) * double(s.f_frsize ? s.f_frsize : s.f_bsize);
}

std::string OutputFolderOf(const std::string& path) {
    const std::string dir = ExtractFileDir(path);
    return dir.empty() ? "." : dir;
}

std::string FolderWithoutRoom(const std::vector<TDiskNeed>& needs) {
    struct System {
        dev_t device;
        double free, need, most;  // most: the largest running total of the needs
        std::string folder;
    };
    std::vector<System> systems;
    for (const TDiskNeed& n : needs) {
        struct stat st {};
        if (::stat(n.Folder.c_str(), &st) != 0) continue;
        auto it = std::find_if(systems.begin(), systems.end(), [&](const System& s) { return s.device == st.st_dev; });
        if (it == systems.end()) {
            const double free = FreeBytesIn(n.Folder);
            if (free < 0) continue;
            systems.push_back({st.st_dev, free, 0, 0, n.Folder});
            it = systems.end() - 1;
        }
        it->need += n.Bytes;
        it->most = std::max(it->most, it->need);
    }
    for (const System& s : systems)
        if (s.most > s.free) return s.folder;
    return {};
}

}  // namespace zt
