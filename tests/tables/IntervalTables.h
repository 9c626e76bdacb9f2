#pragma once
// Small down-hole tables for the interval tool tests: built from rows of texts in a
// working copy, and read back from a saved file as rows of trimmed texts.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datafile/CXFile.h"
#include "support/TempDir.h"

namespace zt::test {

using Rows = std::vector<std::vector<std::string>>;

// A table of the given fields and rows (one text per field), open on a working copy.
std::unique_ptr<TCXFile> MakeTable(const std::vector<TCXFieldDesc>& fields, const Rows& rows,
                                   const std::string& description = "Assays of the test holes");

// Every record of a saved table, each field's trimmed text; empty when it does not open.
Rows ReadRows(const std::string& path);

// Runs a tool over an old file at target in dir, with file writes limited to
// 16 KiB so that its output cannot be written whole: the tool says so, and
// leaves the old file whole with no scratch file beside it.
void ExpectAFailedWriteKeepsTheOldFile(const TempDir& dir, const std::string& target,
                                       const std::function<bool()>& run);

}  // namespace zt::test
