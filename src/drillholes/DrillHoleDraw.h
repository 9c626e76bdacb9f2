#pragma once
// What a drill hole layer keeps for drawing: its trace points as vertex and
// colour arrays with one line strip per hole, the points of each down-hole
// graph, and the rows of its colour legend. The arrays are built from the
// layer's data once and kept until that data changes; a frame only submits them.
#include <cstdint>
#include <string>
#include <vector>

namespace zt {

// Every trace point of the layer, in the layer's order: positions relative to
// Origin (single precision, so a frame moves half the bytes of doubles), colours
// as red, green, blue bytes, and one strip (first point, count) per hole whose
// points lie within the trace.
struct TDrillTraceArrays {
    uint64_t Revision = ~uint64_t{0};  // the layer's trace revision they were built from
    double Origin[3] = {0, 0, 0};
    std::vector<float> Positions;  // x, y, z per point
    std::vector<uint8_t> Colours;  // r, g, b per point
    std::vector<int> First;        // per strip
    std::vector<int> Count;
    std::vector<int> Hole;  // per strip, the collar it belongs to
    // Per strip, the box of its points (min x, y, z, max x, y, z), for picking.
    std::vector<double> Boxes;
    size_t StripCount() const { return First.size(); }
};

// The points of one down-hole graph as built from its settings: for each hole
// with records in the graph's table, one strip of points on the trace (at the
// middle of each interval, or at each depth) with the offset of each point in
// metres (value / scale + offset). The window offsets follow the projected
// trace, so the vertices themselves are made per frame.
struct TDownHoleGraphPoints {
    // What the points were built from.
    struct Key {
        uint64_t Revision = ~uint64_t{0};
        std::string Table, Field;
        float Scale = 0, Offset = 0;
        const void* TableFile = nullptr;
        const void* SurveyFile = nullptr;
        int TableRecords = -1, SurveyRecords = -1;
        size_t Tables = 0;
        bool operator==(const Key&) const = default;
    };
    Key Built;
    bool Ok = false;                 // built without a failure
    std::string Failure;             // the message of the failure, when not Ok
    std::vector<double> Points;      // x, y, z per point
    std::vector<float> Metres;       // per point
    std::vector<int> First, Count;   // per strip
    std::vector<double> StripStart;  // x, y, z per strip: the point before its first (the collar)
    // Depth records of exactly 0: the point before them is the one 1 m above
    // the collar along the first station (point index, x, y, z).
    struct Before {
        int Point;
        double X, Y, Z;
    };
    std::vector<Before> Befores;
    // Vertices of the last frame, relative to the trace arrays' origin.
    std::vector<float> Vertices;
    std::vector<int> VertexFirst, VertexCount;
};

// One row of the colour legend, in window coordinates.
struct TLegendRow {
    int32_t Colour = 0;  // 0x00BBGGRR
    float QuadLeft = 0, QuadRight = 0, QuadBottom = 0, QuadTop = 0;
    int TextX = 0, TextY = 0;  // raster position of the text (left aligned)
    std::string Text;
};

// The view's bitmap font as the legend prints with it: the text at the current
// raster position, aligned as TOpenGLFont::Printf aligns (> 0 starts there).
class TDrillLegendFont {
public:
    virtual ~TDrillLegendFont() = default;
    virtual void Printf(int align, const std::string& text) = 0;
};

// The window offset of a graph point at window (px, py) whose previous point
// was at (prevX, prevY): k pixels across the projected trace, to the right
// (side 0) or to the left (side 1). Gives the point's new window x and y.
void GraphWindowOffset(double px, double py, double prevX, double prevY, double k, int side, double& wx,
                       double& wy);

}  // namespace zt
