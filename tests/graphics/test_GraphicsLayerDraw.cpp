// Drawing: the vertex arrays built from a layer, and the picture on OSMesa.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/osmesa/OsMesaContext.h"
#include "graphics/GraphicsLayer.h"

namespace zt {
namespace {

using Batch = TGraphicsGeometry::Batch;

TCXPoint Pt(double x, double y, double z = 0) {
    TCXPoint p;
    p.x = x;
    p.y = y;
    p.z = z;
    return p;
}

TCXGraphicsPoint Obj(int16_t kind, int32_t colour, bool hidden = false) {
    TCXGraphicsPoint o;
    o.Kind = kind;
    o.Style1.Colour = colour;
    o.Style2.Colour = colour;
    if (hidden) o.Flags = kGraphicsHiddenFlag;
    return o;
}

void Add(TGraphicsLayer& layer, int16_t kind, int32_t colour, std::vector<TCXPoint> pts,
         bool hidden = false) {
    TCXGraphicsPoint o = Obj(kind, colour, hidden);
    o.X = pts.front().x;
    o.Y = pts.front().y;
    o.Z = pts.front().z;
    layer.AddObject(o, pts);
}

TEST(GraphicsLayerGeometry, ObjectsInOrderWithTheirStyleColours) {
    TGraphicsLayer layer;
    layer.Init();
    Add(layer, fmPolyline, 0x000000FF, {Pt(0, 0), Pt(1, 0), Pt(1, 1)});
    Add(layer, fmPoint, 0x00FF0000, {Pt(5, 6, 7)});
    Add(layer, fmPoint, 0x0000FF00, {Pt(8, 9, 10)});
    Add(layer, fmPolygon, 0x00123456, {Pt(0, 0), Pt(2, 0), Pt(2, 2), Pt(0, 0)});
    Add(layer, fmPolyline, 0x000000FF, {Pt(3, 3), Pt(4, 4)}, /*hidden=*/true);
    Add(layer, fmText, 0x000000FF, {Pt(3, 3), Pt(4, 4)});  // other kinds draw nothing

    const TGraphicsGeometry& g = layer.Geometry();
    ASSERT_EQ(g.VertexCount(), 3u + 1 + 1 + 4);
    ASSERT_EQ(g.Batches.size(), 3u);
    auto same = [](const Batch& b, TGraphicsGeometry::BatchMode m, int first, int count) {
        return b.Mode == m && b.First == first && b.Count == count;
    };
    EXPECT_TRUE(same(g.Batches[0], TGraphicsGeometry::LineStrip, 0, 3));
    EXPECT_TRUE(same(g.Batches[1], TGraphicsGeometry::Points, 3, 2));  // two points, one call
    EXPECT_TRUE(same(g.Batches[2], TGraphicsGeometry::LineStrip, 5, 4));
    EXPECT_TRUE(g.Indices.empty());

    // Windows colour 0x00BBGGRR: red from the low byte.
    const std::vector<uint8_t> red = {255, 0, 0, 255}, blue = {0, 0, 255, 255}, green = {0, 255, 0, 255},
                               mixed = {0x56, 0x34, 0x12, 255};
    auto colourAt = [&g](size_t v) { return std::vector<uint8_t>(&g.Colours[v * 4], &g.Colours[v * 4 + 4]); };
    EXPECT_EQ(colourAt(0), red);
    EXPECT_EQ(colourAt(2), red);
    EXPECT_EQ(colourAt(3), blue);
    EXPECT_EQ(colourAt(4), green);
    EXPECT_EQ(colourAt(8), mixed);
    // A point object is drawn at its position, not at its run's vertex.
    EXPECT_EQ(g.Vertices[3 * 3 + 0], 5.0f);
    EXPECT_EQ(g.Vertices[3 * 3 + 2], 7.0f);
}

TEST(GraphicsLayerGeometry, ManyRunsBecomeOneIndexedBatchOfSegments) {
    TGraphicsLayer layer;
    layer.Init();
    for (int i = 0; i < 20; ++i) Add(layer, fmPolyline, 0xFF, {Pt(i, 0), Pt(i, 1), Pt(i, 2)});
    const TGraphicsGeometry& g = layer.Geometry();
    ASSERT_EQ(g.Batches.size(), 1u);
    EXPECT_EQ(g.Batches[0].Mode, TGraphicsGeometry::IndexedLines);
    ASSERT_EQ(g.Indices.size(), 20u * 2 * 2);
    // Segments stay inside their run: run 1 is vertices 3..5.
    EXPECT_EQ(g.Indices[4], 3u);
    EXPECT_EQ(g.Indices[5], 4u);
    EXPECT_EQ(g.Indices[6], 4u);
    EXPECT_EQ(g.Indices[7], 5u);
    EXPECT_EQ(g.Indices[8], 6u);
}

TEST(GraphicsLayerGeometry, LongStretchesOfOneColourGoWithoutAColourArray) {
    TGraphicsLayer layer;
    layer.Init();
    auto line = [](int y, int n) {
        std::vector<TCXPoint> pts;
        for (int i = 0; i < n; ++i) pts.push_back(Pt(i, y));
        return pts;
    };
    for (int i = 0; i < 10; ++i) Add(layer, fmPolyline, 0x10 + i, line(i, 3));  // short, colours differ
    Add(layer, fmPolyline, 0xFF, line(20, 100));                               // one long run
    for (int i = 0; i < 10; ++i) Add(layer, fmPolygon, 0xFF00, line(30 + i, 10));  // 90 segments, one colour
    for (int i = 0; i < 3; ++i) Add(layer, fmPolyline, 0x20 + i, line(50 + i, 3));  // too few to index
    Add(layer, fmPoint, 0x0000FF, {Pt(0, 0)});
    Add(layer, fmPoint, 0x0000FF, {Pt(1, 0)});
    Add(layer, fmPoint, 0x00FFFF, {Pt(2, 0)});

    const TGraphicsGeometry& g = layer.Geometry();
    ASSERT_EQ(g.Batches.size(), 7u);
    EXPECT_EQ(g.Batches[0].Mode, TGraphicsGeometry::IndexedLines);
    EXPECT_EQ(g.Batches[0].Count, 10 * 2 * 2);
    EXPECT_FALSE(g.Batches[0].OneColour);
    EXPECT_EQ(g.Batches[1].Mode, TGraphicsGeometry::LineStrip);
    EXPECT_EQ(g.Batches[1].First, 30);
    EXPECT_EQ(g.Batches[1].Count, 100);
    EXPECT_TRUE(g.Batches[1].OneColour);
    EXPECT_EQ(g.Batches[2].Mode, TGraphicsGeometry::IndexedLines);
    EXPECT_EQ(g.Batches[2].Count, 10 * 9 * 2);
    EXPECT_TRUE(g.Batches[2].OneColour);
    for (int i = 3; i < 6; ++i) {
        EXPECT_EQ(g.Batches[size_t(i)].Mode, TGraphicsGeometry::LineStrip);
        EXPECT_TRUE(g.Batches[size_t(i)].OneColour);
    }
    EXPECT_EQ(g.Batches[6].Mode, TGraphicsGeometry::Points);
    EXPECT_EQ(g.Batches[6].Count, 3);
    EXPECT_FALSE(g.Batches[6].OneColour);

    // Points of one colour need no colour array either.
    layer.Objects.back().Style1.Colour = 0x0000FF;
    layer.GeometryChanged();
    EXPECT_TRUE(layer.Geometry().Batches.back().OneColour);
}

TEST(GraphicsLayerGeometry, RebuiltWhenTheLayerChangesAndBadIndicesAreSkipped) {
    TGraphicsLayer layer;
    layer.Init();
    Add(layer, fmPolyline, 0xFF, {Pt(0, 0), Pt(1, 1)});
    EXPECT_EQ(layer.Geometry().VertexCount(), 2u);
    Add(layer, fmPolyline, 0xFF, {Pt(0, 0), Pt(1, 1), Pt(2, 2)});
    EXPECT_EQ(layer.Geometry().VertexCount(), 5u);

    layer.Objects[0].FirstPolygon = 7;       // beyond the run count
    layer.Polygons[1].PointCount = 1 << 30;  // cut at the vertex count
    layer.GeometryChanged();
    EXPECT_EQ(layer.Geometry().VertexCount(), 3u);
    layer.Clear();
    EXPECT_EQ(layer.Geometry().VertexCount(), 0u);
}

class GraphicsLayerPixels : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.IsValid());
        gl.SetPixelProjection();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
    }
    static constexpr uint32_t kGrey = 0xD0D0D0;
    test::OsMesaContext gl{64, 64};
};

TEST_F(GraphicsLayerPixels, PolylineShowsInItsColour) {
    TGraphicsLayer layer;
    layer.Init();
    Add(layer, fmPolyline, 0x000000FF, {Pt(8.5, 20.5), Pt(56.5, 20.5), Pt(56.5, 50.5)});
    gl.Clear(kGrey);
    layer.Draw();
    gl.Finish();
    EXPECT_EQ(gl.Pixel(30, 20), 0xFF0000u);  // 0x000000FF is red
    EXPECT_EQ(gl.Pixel(56, 35), 0xFF0000u);
    EXPECT_EQ(gl.Pixel(30, 30), kGrey);
    EXPECT_GE(gl.CountPixels(0xFF0000), 48 + 29);

    // A hidden polyline draws nothing.
    layer.Objects[0].Flags = kGraphicsHiddenFlag;
    layer.GeometryChanged();
    gl.Clear(kGrey);
    layer.Draw();
    gl.Finish();
    EXPECT_EQ(gl.CountPixels(0xFF0000), 0);
}

TEST_F(GraphicsLayerPixels, VertexArraysDrawTheImmediateModePicture) {
    // Few runs (line strips), many runs (indexed segments), points in between.
    TGraphicsLayer layer;
    layer.Init();
    Add(layer, fmPolyline, 0x0000FF, {Pt(2.5, 2.5), Pt(60.5, 9.5), Pt(30.5, 60.5)});
    Add(layer, fmPoint, 0x00FF00, {Pt(20.5, 20.5)});
    for (int i = 0; i < 12; ++i)
        Add(layer, i % 2 ? fmPolygon : fmPolyline, 0x10203 * (i + 1),
            {Pt(4.5 + 4 * i, 30.5), Pt(6.5 + 4 * i, 50.5), Pt(3.5 + 4 * i, 62.5)});
    Add(layer, fmPoint, 0xFFFFFF, {Pt(58.5, 20.5)});
    std::vector<TCXPoint> zigzag;
    for (int i = 0; i < 30; ++i) zigzag.push_back(Pt(2.5 + 2 * i, 12.5 + (i % 2) * 6));
    Add(layer, fmPolyline, 0x00FFFF, zigzag);
    glPointSize(3);

    gl.Clear(kGrey);
    layer.DrawImmediate();
    gl.Finish();
    std::vector<uint32_t> immediate;
    for (int y = 0; y < gl.Height(); ++y)
        for (int x = 0; x < gl.Width(); ++x) immediate.push_back(gl.Pixel(x, y));

    gl.Clear(kGrey);
    layer.Draw();
    gl.Finish();
    int differ = 0;
    for (int y = 0; y < gl.Height(); ++y)
        for (int x = 0; x < gl.Width(); ++x)
            if (gl.Pixel(x, y) != immediate[size_t(y) * gl.Width() + x]) ++differ;
    EXPECT_EQ(differ, 0);
    EXPECT_GT(gl.CountPixels(kGrey), 0);
    EXPECT_LT(gl.CountPixels(kGrey), 64 * 64 - 100);  // something was drawn
    EXPECT_EQ(gl.Pixel(20, 20), 0x00FF00u);
    EXPECT_EQ(gl.Pixel(58, 20), 0xFFFFFFu);
}

TEST_F(GraphicsLayerPixels, BatchesOfOneColourDrawTheImmediateModePicture) {
    // Short runs of changing colours, a long run and many runs in one colour
    // crossing them, points of one and of several colours, with depth test,
    // and the colour left current afterwards.
    TGraphicsLayer layer;
    layer.Init();
    for (int i = 0; i < 10; ++i)
        Add(layer, fmPolyline, 0x30405 * (i + 1), {Pt(2.5 + 6 * i, 2.5), Pt(5.5 + 6 * i, 20.5), Pt(2.5 + 6 * i, 30.5)});
    std::vector<TCXPoint> wave;
    for (int i = 0; i < 80; ++i) wave.push_back(Pt(1.5 + 0.75 * i, 10.5 + (i % 4) * 3, 0.5));
    Add(layer, fmPolyline, 0xFF0000, wave);
    for (int i = 0; i < 10; ++i) {
        std::vector<TCXPoint> ring;
        for (int k = 0; k < 9; ++k) ring.push_back(Pt(4.5 + 6 * i + (k % 3), 25.5 + 3 * k, -0.5));
        Add(layer, fmPolygon, 0x00C000, ring);
    }
    Add(layer, fmPoint, 0x0000FF, {Pt(40.5, 60.5)});
    Add(layer, fmPoint, 0x0000FF, {Pt(44.5, 60.5)});
    Add(layer, fmPoint, 0xFF00FF, {Pt(48.5, 60.5)});
    Add(layer, fmPolyline, 0x00FFFF, {Pt(1.5, 58.5), Pt(30.5, 58.5)});
    glPointSize(2);
    glEnable(GL_DEPTH_TEST);

    auto frame = [this](auto draw) {
        gl.Clear(kGrey);
        glClear(GL_DEPTH_BUFFER_BIT);
        glColor3ub(1, 2, 3);
        draw();
        GLfloat current[4];
        glGetFloatv(GL_CURRENT_COLOR, current);
        gl.Finish();
        std::vector<uint32_t> pixels;
        for (int y = 0; y < gl.Height(); ++y)
            for (int x = 0; x < gl.Width(); ++x) pixels.push_back(gl.Pixel(x, y));
        for (GLfloat c : current) pixels.push_back(static_cast<uint32_t>(c * 255.0f + 0.5f));
        return pixels;
    };
    const std::vector<uint32_t> immediate = frame([&] { layer.DrawImmediate(); });
    const std::vector<uint32_t> arrays = frame([&] { layer.Draw(); });
    EXPECT_EQ(arrays, immediate);
    EXPECT_GT(std::count(immediate.begin(), immediate.end(), 0x00C000u), 50);
    EXPECT_GT(std::count(immediate.begin(), immediate.end(), 0x0000FFu), 40);  // the wave, blue
    glDisable(GL_DEPTH_TEST);
}

}  // namespace
}  // namespace zt
