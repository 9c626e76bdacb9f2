// A surface from a points table and a triangles table.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "datafile/CXFile.h"
#include "platform/Messages.h"
#include "platform/TempFile.h"
#include "surfaces/CXExTriangulation.h"
#include "surfaces/CXTriangulation.h"
#include "surfaces/TriangleTableImport.h"
#include "support/TempDir.h"

namespace zt {
namespace {

class TriangleTables : public ::testing::Test {
protected:
    RecordingMessageSink sink;
    ScopedMessageSink scope{&sink};
    test::TempDir dir;

    // A table of text fields, one record per row.
    std::string Table(const std::string& name, const std::vector<std::string>& fields,
                      const std::vector<std::vector<std::string>>& rows) {
        TCXFile t;
        std::vector<TCXFieldDesc> descs;
        for (const std::string& f : fields) descs.push_back(TCXFieldDesc::Make(f, 'C', 12));
        t.SetFields(descs);
        EXPECT_TRUE(t.CreateWorkingFile(MakeTempFileName()));
        for (size_t r = 0; r < rows.size(); ++r) {
            t.ClearRecord();
            for (size_t f = 0; f < rows[r].size(); ++f) t.SetFieldText(rows[r][f], static_cast<int>(f));
            t.WriteRecord(static_cast<int>(r));
        }
        const std::string path = dir.File(name);
        EXPECT_TRUE(t.SaveAs(path));
        return path;
    }

    TTriangleTablesParams Params(const std::string& points, const std::string& triangles) {
        TTriangleTablesParams p;
        p.PointsFileName = points;
        p.TrianglesFileName = triangles;
        p.OutputFileName = dir.File("out.ztr");
        p.EastingField = "EAST";
        p.NorthingField = "NORTH";
        p.RLField = "RL";
        p.CornerFields[0] = "C1";
        p.CornerFields[1] = "C2";
        p.CornerFields[2] = "C3";
        p.Colour = 0x0080FF;
        return p;
    }

    std::string Points() {
        return Table("p.zda", {"ID", "EAST", "NORTH", "RL"},
                     {{"a", "0", "0", "1"}, {"b", "10", "0", "2"}, {"c", "", "5", "0"}, {"d", "10", "10", "3"},
                      {"e", "0", "10", "4"}});
    }
};

TEST_F(TriangleTables, SmallTablesOneBased) {
    const std::string tri = Table("t.zda", {"C1", "C2", "C3"},
                                  {{"1", "2", "4"},      // a b d
                                   {"1", "4.9", "5"},    // 4.9 counts as 4
                                   {"1", "1", "2"},      // two equal corners
                                   {"1", "3", "4"},      // names the skipped record c
                                   {"0", "1", "2"},      // 0 is outside 1..5
                                   {"x", "1", "2"},
                                   {"2", "4", "6"}});
    TCXTriangulation t;
    ASSERT_TRUE(ImportTriangleTables(Params(Points(), tri), &t, nullptr));
    EXPECT_TRUE(sink.messages.empty());
    ASSERT_EQ(t.GetNumPoints(), 4);  // record c has no easting
    EXPECT_EQ(t.Points()[2].X, 10);  // record d is vertex 2
    ASSERT_EQ(t.GetNumTriangles(), 2);
    EXPECT_EQ(t.Triangles()[0].P1, 0);
    EXPECT_EQ(t.Triangles()[0].P2, 1);
    EXPECT_EQ(t.Triangles()[0].P3, 2);
    EXPECT_EQ(t.Triangles()[1].P2, 2);
    EXPECT_EQ(t.Triangles()[1].P3, 3);
    EXPECT_FLOAT_EQ(t.Triangles()[0].NZ, static_cast<float>(100 / std::sqrt(100.0 * 100 + 10 * 10 + 100)));
    EXPECT_EQ(t.GetColour(), 0x0080FF);
    EXPECT_EQ(t.FileName, dir.File("out.ztr"));
}

TEST_F(TriangleTables, ZeroBasedAndTheExtendedTarget) {
    const std::string tri = Table("t.zda", {"C1", "C2", "C3"}, {{"0", "1", "3"}, {"-0.5", "3", "4"}, {"1", "3", "5"}});
    auto p = Params(Points(), tri);
    p.ZeroBased = true;
    p.OutputFileName = dir.File("out.ztx");
    TCXExTriangulation t;
    ASSERT_TRUE(ImportTriangleTables(p, nullptr, &t));
    ASSERT_EQ(t.GetNumTriangles(), 2);  // corner 5 equals the record count
    EXPECT_EQ(t.Triangles()[1].P1, 0);  // -0.5 counts as 0
    ASSERT_NE((*t.GetAttachedTables())[0]->File, nullptr);
    ASSERT_NE((*t.GetAttachedTables())[1]->File, nullptr);
    EXPECT_EQ(t.Points()[0].Colour, 0x0080FFu);
}

TEST_F(TriangleTables, Refusals) {
    const std::string points = Points();
    const std::string tri = Table("t.zda", {"C1", "C2", "C3"}, {{"1", "2", "4"}});
    const std::string fewPoints = Table("few.zda", {"EAST", "NORTH", "RL"}, {{"0", "0", "0"}, {"1", "1", "1"}});
    struct Case {
        std::function<void(TTriangleTablesParams&)> change;
        std::string message;
    } cases[] = {
        {[&](auto& p) { p.PointsFileName = dir.File("none.zda"); }, "Invalid Calderixon Input File"},
        {[&](auto& p) { p.OutputFileName.clear(); }, "Invalid Zentara Triangulation File"},
        {[&](auto& p) { p.RLField = "Z"; }, "You Must Have Easting, Northing and RL Fields"},
        {[&](auto& p) { p.CornerFields[2] = ""; }, "You Must Have Three Corner Fields"},
        {[&](auto& p) { p.PointsFileName = fewPoints; }, "No Triangles Found In The Calderixon Files"},
        {[&](auto& p) { p.ZeroBased = true; p.CornerFields[2] = "C1"; }, "No Triangles Found In The Calderixon Files"},
    };
    for (const Case& c : cases) {
        auto p = Params(points, tri);
        c.change(p);
        sink.Clear();
        TCXTriangulation t;
        EXPECT_FALSE(ImportTriangleTables(p, &t, nullptr)) << c.message;
        EXPECT_EQ(sink.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(t.GetNumPoints(), 0);
    }
}

TEST_F(TriangleTables, FieldPreselection) {
    const std::vector<std::string> names = {"Hole", "EASTING", "North_m", "Rl", "ID2", "corner1", "Point3", "id3"};
    EXPECT_EQ(PreselectedField(names, {"east"}), 1);
    EXPECT_EQ(PreselectedField(names, {"north"}), 2);
    EXPECT_EQ(PreselectedField(names, {"rl"}), 3);
    EXPECT_EQ(PreselectedField(names, CornerPrefixes(1)), 5);
    EXPECT_EQ(PreselectedField(names, CornerPrefixes(2)), 4);
    EXPECT_EQ(PreselectedField(names, CornerPrefixes(3)), 6);
    EXPECT_EQ(PreselectedField({"x", "y"}, {"east"}), -1);
}

}  // namespace
}  // namespace zt
