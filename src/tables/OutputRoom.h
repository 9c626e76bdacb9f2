#pragma once
// Room on disk for what a tool is about to write: the size of a new table worked out
// from its layout and record count before a byte is written, held against the free
// space of the file systems its working copy and its saved file go to.
#include <cstdint>
#include <string>
#include <vector>

namespace zt {

// Bytes a table of `records` records of recordLength characters and fieldCount
// fields takes: its working copy, and about the size of the file it is saved as.
// A double, so that absurd plans are measured without overflow.
double TableBytes(int64_t fieldCount, int64_t recordLength, double records);

// Bytes a new file in folder may take: the free space of its file system that an
// unprivileged user may fill; -1 when it cannot be learnt.
double FreeBytesIn(const std::string& folder);

// The folder that a file path goes in ("." for a bare name).
std::string OutputFolderOf(const std::string& path);

// What one write needs in one folder; a negative count stands for bytes given back
// (a file that is cut) before the next need on the same file system.
struct TDiskNeed {
    std::string Folder;
    double Bytes = 0;
};

// The first folder whose file system has less free space than the needs on it add up
// to (needs on one file system count together); "" when every one fits. A folder whose
// free space cannot be learnt is passed over: the write itself then says what fails.
std::string FolderWithoutRoom(const std::vector<TDiskNeed>& needs);

}  // namespace zt
