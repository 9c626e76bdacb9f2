#pragma once
// A triangulated surface kept as two column data tables: a points table (one
// record per vertex: easting, northing and RL fields) and a triangles table
// (three fields of vertex numbers, counted from 0 or from 1).
#include <cstdint>
#include <string>
#include <vector>

namespace zt {

class TCXTriangulation;
class TCXExTriangulation;

struct TTriangleTablesParams {
    std::string PointsFileName;
    std::string TrianglesFileName;
    std::string OutputFileName;
    std::string EastingField, NorthingField, RLField;
    std::string CornerFields[3];
    bool ZeroBased = false;
    uint32_t Colour = 0x0080FF;
};

// The field to preselect for a list: the first name whose start, lower-cased,
// is one of the prefixes; -1 when none.
int PreselectedField(const std::vector<std::string>& names, const std::vector<std::string>& prefixes);
// The prefixes of each list: "east", "north", "rl"; corner k: "cornerk", "idk", "pointk".
std::vector<std::string> CornerPrefixes(int corner);

// Fills the empty target (exactly one of the two) from the tables, with its
// triangle normals, colour and output file name; the extended surface is then
// prepared (rings, vertex normals, tables, colours). Every refusal is told and
// gives false; so does a pair of tables that gives no triangle, which leaves
// the target as it was.
bool ImportTriangleTables(const TTriangleTablesParams& params, TCXTriangulation* plain,
                          TCXExTriangulation* extended);

}  // namespace zt
