// The graphics layer's contents: a new layer, adding objects, clearing and
// the polyline enumeration.
#include "datafile/CXFile.h"
#include "platform/FileHandle.h"
#include "datafile/LayerKind.h"
#include "graphics/GraphicsLayerFixture.h"

namespace zt {
namespace {

using test::AddShape;
using test::Vertex;

using GraphicsLayerContents = test::GraphicsLayerTest;

TEST_F(GraphicsLayerContents, ANewLayerHoldsTheDefaultTableInItsOneEntry) {
    TGraphicsLayer layer;
    EXPECT_TRUE(layer.New);
    EXPECT_FALSE(layer.Modified);
    EXPECT_EQ(layer.Version, "1.0.0");
    EXPECT_EQ(layer.FileName, "");
    EXPECT_EQ(layer.Table, nullptr);

    ASSERT_EQ(layer.GetAttachedTables().size(), 1u);
    const TCXTableEntry& entry = *layer.Tables[0];
    EXPECT_EQ(entry.TableKind, ttGraphics);
    EXPECT_EQ(entry.OwnerKind, lkGraphicsLayer);
    EXPECT_EQ(entry.Owner, &layer);
    EXPECT_EQ(entry.Index, 0);
    EXPECT_EQ(entry.NameText(), "Table");
    ASSERT_NE(entry.File, nullptr);
    TCXFile& table = *entry.File;
    EXPECT_TRUE(table.IsOpen);
    EXPECT_EQ(table.Title, "Default Graphics Table");
    EXPECT_EQ(entry.PathText(), table.FileName);
    EXPECT_TRUE(FileExists(entry.PathText()));
    EXPECT_EQ(table.RecordCount(), 1);

    struct Field {
        const char* name;
        char type;
        int width, decimals;
        uint8_t role;
    };
    const Field want[] = {{"EAST", 'N', 15, 3, roleEast},
                          {"NORTH", 'N', 15, 3, roleNorth},
                          {"RL", 'N', 15, 3, roleRL},
                          {"NUM_DATA", 'N', 15, 3, roleNone},
                          {"STR_DATA", 'C', 15, 0, roleNone}};
    ASSERT_EQ(table.Fields.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(want[i].name);
        EXPECT_EQ(table.Fields[i].NameText(), want[i].name);
        EXPECT_EQ(table.Fields[i].Type, want[i].type);
        EXPECT_EQ(table.Fields[i].Width, want[i].width);
        EXPECT_EQ(table.Fields[i].Decimals, want[i].decimals);
        EXPECT_EQ(table.Fields[i].Role, want[i].role);
    }
}

TEST_F(GraphicsLayerContents, AddObjectAppendsOneRunPerObject) {
    TGraphicsLayer layer;
    layer.Init();
    AddShape(layer, fmPolyline, {});  // nothing at all
    EXPECT_TRUE(layer.Objects.empty());
    EXPECT_TRUE(layer.Points.empty());
    EXPECT_FALSE(layer.Modified);

    AddShape(layer, fmPolyline, {Vertex(0, 0, 0), Vertex(1, 0, 0), Vertex(2, 0, 0)});
    AddShape(layer, fmPolygon,
             {Vertex(0, 0, 1), Vertex(1, 0, 1), Vertex(1, 1, 1), Vertex(0, 1, 1), Vertex(0, 0, 1)});
    EXPECT_TRUE(layer.Modified);
    ASSERT_EQ(layer.Polygons.size(), 2u);
    EXPECT_EQ(layer.Polygons[0].FirstPoint, 0);
    EXPECT_EQ(layer.Polygons[0].PointCount, 3);
    EXPECT_EQ(layer.Polygons[1].FirstPoint, 3);
    EXPECT_EQ(layer.Polygons[1].PointCount, 5);
    ASSERT_EQ(layer.Objects.size(), 2u);
    EXPECT_EQ(layer.Objects[0].FirstPolygon, 0);
    EXPECT_EQ(layer.Objects[1].FirstPolygon, 1);
    EXPECT_EQ(layer.Objects[1].PolygonCount, 1);
    EXPECT_EQ(layer.Objects[1].Z, 1.0);
    EXPECT_EQ(layer.Points.size(), 8u);

    AddShape(layer, fmPolyline, {});  // Modified stays as it was
    EXPECT_TRUE(layer.Modified);
    EXPECT_EQ(layer.Objects.size(), 2u);
}

TEST_F(GraphicsLayerContents, ClearEmptiesTheLayerAndKeepsItsTable) {
    TGraphicsLayer layer;
    AddShape(layer, fmPolyline, {Vertex(0, 0, 0), Vertex(1, 0, 0)});
    layer.Fonts = {"Arial"};
    layer.Texts = {"x"};
    layer.FileName = "/somewhere/a.zgr";
    layer.New = false;
    TCXFile* table = layer.Tables[0]->File;
    layer.Clear();
    EXPECT_TRUE(layer.Objects.empty());
    EXPECT_TRUE(layer.Polygons.empty());
    EXPECT_TRUE(layer.Points.empty());
    EXPECT_TRUE(layer.Fonts.empty());
    EXPECT_TRUE(layer.Texts.empty());
    EXPECT_TRUE(layer.New);
    EXPECT_FALSE(layer.Modified);
    EXPECT_EQ(layer.FileName, "/somewhere/a.zgr");
    EXPECT_EQ(layer.Tables[0]->File, table);
}

TEST_F(GraphicsLayerContents, NextPolylineEnumeratesVisibleLinesFirstRuns) {
    TGraphicsLayer layer;
    layer.Init();
    AddShape(layer, fmPoint, {Vertex(9, 9, 9)});
    AddShape(layer, fmPolygon, {Vertex(1, 0, 0), Vertex(1, 1, 0), Vertex(1, 0, 0)}, 0, /*hidden=*/true);
    AddShape(layer, fmPolygon, {Vertex(2, 0, 0), Vertex(2, 1, 0), Vertex(2, 2, 0), Vertex(2, 0, 0)});
    AddShape(layer, fmPolyline, {Vertex(3, 0, 0), Vertex(3, 1, 0)});  // first run made invalid below
    AddShape(layer, fmText, {Vertex(4, 0, 0), Vertex(4, 1, 0)});
    AddShape(layer, fmPolyline, {Vertex(5, 0, 0), Vertex(5, 1, 0), Vertex(5, 2, 0)});
    layer.Objects[3].FirstPolygon = 99;
    layer.Polygons[5].PointCount = 1000;  // cut at the vertex count

    std::vector<TCXPoint*> pts = {nullptr};
    layer.ResetObjectCursor();
    ASSERT_TRUE(layer.NextPolyline(&pts));
    ASSERT_EQ(pts.size(), 4u);
    EXPECT_EQ(pts[0], &layer.Points[4]);
    EXPECT_EQ(pts[2]->y, 2);
    ASSERT_TRUE(layer.NextPolyline(&pts));
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_EQ(pts[0]->x, 5);
    EXPECT_EQ(pts[2], &layer.Points.back());
    EXPECT_FALSE(layer.NextPolyline(&pts));
    EXPECT_TRUE(pts.empty());
    EXPECT_FALSE(layer.NextPolyline(&pts));

    layer.ResetObjectCursor();
    EXPECT_TRUE(layer.NextPolyline(&pts));
    EXPECT_EQ(pts[0]->x, 2);
}

}  // namespace
}  // namespace zt
