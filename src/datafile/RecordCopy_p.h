#pragma once
// Streaming whole records between handles in large blocks.
#include <cstdint>

namespace zt {

class FileHandle;

// Copies records of recordLength characters (each followed by two line-end bytes,
// whatever they hold) from src at its position to dst at its position, writing every
// line end as CR LF. Stops after maxRecords (-1: no limit) or at the first incomplete
// record; a last record whose line end is missing still counts. Returns the number of
// records copied, or -1 when a write was short.
int64_t CopyRecords(FileHandle& src, FileHandle& dst, uint32_t recordLength, int64_t maxRecords);

}  // namespace zt
