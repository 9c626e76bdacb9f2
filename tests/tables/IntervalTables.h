#pragma once
// Small down-hole tables for the interval tool tests: built from rows of texts in a
// working copy, and read back from a saved file as rows of trimmed texts.
#include <memory>
#include <string>
#include <vector>

#include "datafile/CXFile.h"

namespace zt::test {

using Rows = std::vector<std::vector<std::string>>;

// A table of the given fields and rows (one text per field), open on a working copy.
std::unique_ptr<TCXFile> MakeTable(const std::vector<TCXFieldDesc>& fields, const Rows& rows,
                                   const std::string& description = "Assays of the test holes");

// Every record of a saved table, each field's trimmed text; empty when it does not open.
Rows ReadRows(const std::string& path);

}  // namespace zt::test
