#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/TempFile.h"
#include "support/TempDir.h"
#include "tables/ui/TableTools.h"

namespace zt {
namespace {

// Where the tools propose their new tables: beside the layer's file, named after
// the table; a table of its own file is named after that file.
TEST(ToolOutputBase, BesideTheLayerNamedAfterTheTable) {
    test::TempDir dir;
    const std::string project = dir.Path() + "/project";
    const std::string data = dir.Path() + "/data";
    const std::string last = dir.Path() + "/last";
    for (const std::string& d : {project, data, last}) std::filesystem::create_directory(d);
    const std::string gone = dir.Path() + "/gone";
    const std::string working = TempFolder() + "/AAAx1y2z3";  // a table made by the program
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    struct Case {
        std::string owner, table, name, lastDir, expected;
    } cases[] = {
        // A table kept in its layer's file: beside the layer, by the table's name.
        {project + "/holes.zdl", "", "assay", last, project + "/assay.zda"},
        {project + "/holes.zdl", "", " Collar Table ", "", project + "/Collar Table.zda"},
        {project + "/holes.zdl", "", "au.v2", "", project + "/au.v2.zda"},
        {project + "/holes.zdl", "", "a/b", "", project + "/a_b.zda"},
        {project + "/holes.zdl", "", "..", "", project + "/Table.zda"},
        {project + "/holes.zdl", "", "", "", project + "/Table.zda"},
        // A table of its own file keeps that file's name.
        {project + "/holes.zdl", data + "/assays.dat", "Assays", last, project + "/assays.zda"},
        // No layer file (or its folder is gone): the table's folder, then the last one.
        {"", data + "/assays.zda", "Assays", last, data + "/assays.zda"},
        {gone + "/holes.zdl", "", "assay", last, last + "/assay.zda"},
        {"", gone + "/assays.zda", "Assays", last, last + "/assays.zda"},
        {"", "", "Points", last, last + "/Points.zda"},
        // A table in a working file of the program's is known by its name only.
        {project + "/pit.ztx", working, "Points", last, project + "/Points.zda"},
        {"", working, "Triangles", last, last + "/Triangles.zda"},
        {"", TempFolder() + "/mine.zda", "Mine", "", TempFolder() + "/mine.zda"},
        // Nothing known: the folder the program runs in, said in full.
        {"", "", "Table", gone, std::string(here) + "/Table.zda"},
        {"", "", "Table", "", std::string(here) + "/Table.zda"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToolOutputBase(c.owner, c.table, c.name, c.lastDir), c.expected)
            << c.owner << " | " << c.table << " | " << c.name << " | " << c.lastDir;
}

}  // namespace
}  // namespace zt
