// Esc turns the collected points into a feature of the default graphics layer;
// the feature is saved as the graphics layer file holds it.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "view/core/Digitising.h"
#include "view/core/ViewModes.h"
#include "graphics/GraphicsLayerFixture.h"

namespace zt {
namespace {

using test::Vertex;

using Digitising = test::GraphicsLayerTest;

TEST_F(Digitising, OnlyDrawModeWithACollectingFeatureDigitises) {
    const std::vector<TCXPoint> one = {Vertex(1, 2, 3)}, none;
    EXPECT_TRUE(IsDigitising(emDraw, fmPolygon, one));
    EXPECT_TRUE(IsDigitising(emDraw, fmPolyline, one));
    EXPECT_TRUE(IsDigitising(emDraw, fmLine, one));
    EXPECT_FALSE(IsDigitising(emDraw, fmPolygon, none));
    EXPECT_FALSE(IsDigitising(emDraw, fmPoint, one));
    EXPECT_FALSE(IsDigitising(emDraw, fmRectangle, one));
    EXPECT_FALSE(IsDigitising(emRotate, fmPolygon, one));
    EXPECT_FALSE(IsDigitising(emSelect, fmPolyline, one));
}

TEST_F(Digitising, EscMakesFeaturesOfEnoughPoints) {
    struct Case {
        int feature;
        std::vector<TCXPoint> clicks;
        size_t wantVertices;  // 0: nothing added
    };
    const TCXPoint a = Vertex(10, 20, 30), b = Vertex(40, 20, 30), c = Vertex(40, 60, 31);
    const Case cases[] = {
        {fmPolygon, {a, b, c}, 4},     // closed on its first point
        {fmPolygon, {a, b}, 0},        // three after closing: too few
        {fmPolygon, {a, b, a}, 0},     // third snapped onto the first: no closing point, three remain
        {fmPolygon, {a, b, c, a}, 4},  // already closed: kept as it is
        {fmPolyline, {a, b}, 2},
        {fmPolyline, {a}, 0},
        {fmLine, {a, b, c}, 0},  // drawn while collected, gone at Esc
        {fmPoint, {a}, 0},
    };
    for (const Case& t : cases) {
        TGraphicsLayer layer;
        std::vector<TCXPoint> points = t.clicks;
        const bool added = FinishFeature(t.feature, points, &layer);
        EXPECT_TRUE(points.empty());
        EXPECT_EQ(added, t.wantVertices != 0) << t.feature << " / " << t.clicks.size();
        EXPECT_EQ(layer.Modified, added);
        if (!added) {
            EXPECT_TRUE(layer.Objects.empty());
            continue;
        }
        ASSERT_EQ(layer.Objects.size(), 1u);
        const TCXGraphicsPoint& o = layer.Objects[0];
        EXPECT_EQ(o.Kind, t.feature);
        EXPECT_EQ(o.X, a.x);
        EXPECT_EQ(o.Y, a.y);
        EXPECT_EQ(o.Z, a.z);
        ASSERT_EQ(layer.Points.size(), t.wantVertices);
        if (t.feature == fmPolygon) {
            EXPECT_EQ(layer.Points.back().x, layer.Points.front().x);
            EXPECT_EQ(layer.Points.back().y, layer.Points.front().y);
            EXPECT_EQ(layer.Points.back().z, layer.Points.front().z);
        }
    }
    std::vector<TCXPoint> points = {a, b, c};
    EXPECT_FALSE(FinishFeature(fmPolygon, points, nullptr));  // no layer: nothing, points emptied
    EXPECT_TRUE(points.empty());
}

// Little-endian readers over the saved bytes.
int32_t I32(const std::string& s, size_t at) {
    int32_t v;
    std::memcpy(&v, s.data() + at, 4);
    return v;
}
double F64(const std::string& s, size_t at) {
    double v;
    std::memcpy(&v, s.data() + at, 8);
    return v;
}

TEST_F(Digitising, SavedPolygonBytes) {
    TGraphicsLayer layer;
    std::vector<TCXPoint> points = {Vertex(100, 200, 5), Vertex(300, 200, 5), Vertex(300, 450, 6)};
    ASSERT_TRUE(FinishFeature(fmPolygon, points, &layer));
    const std::string path = dir.Path() + "/drawn.zgr";
    ASSERT_TRUE(layer.SaveToFile(path));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    const size_t objects = bytes.find(std::string("GPoints Start\0\0\0", 16));
    ASSERT_NE(objects, std::string::npos);
    size_t at = objects + 16;
    ASSERT_EQ(I32(bytes, at), 1);  // one object
    at += 4;
    const std::string object = bytes.substr(at, 104);
    EXPECT_EQ(static_cast<uint8_t>(object[0]), 3);  // polygon
    EXPECT_EQ(object[1], 0);
    EXPECT_EQ(I32(object, 0) >> 16, 0);  // flags
    EXPECT_EQ(I32(object, 4), 0);
    EXPECT_EQ(F64(object, 8), 100.0);
    EXPECT_EQ(F64(object, 16), 200.0);
    EXPECT_EQ(F64(object, 24), 5.0);
    EXPECT_EQ(I32(object, 92), 0);  // first run
    EXPECT_EQ(I32(object, 96), 1);  // one run
    EXPECT_EQ(I32(object, 100), 0);
    at += 104;
    EXPECT_EQ(bytes.compare(at, 16, std::string("GPoints End\0\0\0\0\0", 16)), 0);
    EXPECT_EQ(bytes.compare(at + 16, 16, std::string("Polygons Start\0\0", 16)), 0);
    at += 32;
    ASSERT_EQ(I32(bytes, at), 1);
    EXPECT_EQ(static_cast<uint8_t>(bytes[at + 4]), 0);
    EXPECT_EQ(I32(bytes, at + 8), 0);   // first point
    EXPECT_EQ(I32(bytes, at + 12), 4);  // four vertices, the ring closed
    at += 4 + 12 + 32;
    ASSERT_EQ(I32(bytes, at), 4);
    at += 4;
    const double want[4][3] = {{100, 200, 5}, {300, 200, 5}, {300, 450, 6}, {100, 200, 5}};
    for (int i = 0; i < 4; ++i) {
        const size_t v = at + 32u * static_cast<size_t>(i);
        EXPECT_EQ(static_cast<uint8_t>(bytes[v]), 0) << i;  // flags
        EXPECT_EQ(F64(bytes, v + 8), want[i][0]) << i;
        EXPECT_EQ(F64(bytes, v + 16), want[i][1]) << i;
        EXPECT_EQ(F64(bytes, v + 24), want[i][2]) << i;
    }
    EXPECT_FALSE(layer.Modified);

    TGraphicsLayer back(path);
    ASSERT_TRUE(back.Loaded());
    ASSERT_EQ(back.Points.size(), 4u);
    EXPECT_EQ(back.Objects[0].Kind, fmPolygon);
}

}  // namespace
}  // namespace zt
