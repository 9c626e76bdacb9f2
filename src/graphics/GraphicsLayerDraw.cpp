// Drawing of a graphics layer: its geometry as vertex arrays, and the same
// picture in immediate mode.
#include <GL/gl.h>

#include <algorithm>

#include "graphics/GraphicsLayer.h"
#include "graphics/GraphicsLayer_p.h"

namespace zt {

using graphics_detail::ForEachRun;
using graphics_detail::IsLineKind;

namespace {

// Runs that follow each other are gathered into one indexed GL_LINES batch when
// there are at least this many of them, so that a layer of many polylines costs
// one call, not one call each (on Mesa's software rasteriser, one large call
// also beats a line strip per run in a full frame); fewer are drawn as strips.
constexpr size_t kIndexedRunThreshold = 8;

// Runs of one colour with at least this many segments together are drawn on
// their own, with the colour given once. A colour array makes every segment's
// set-up dearer on Mesa's software rasteriser (the colour is then interpolated
// along the line): about a fifth of a full frame of long polylines. Shorter
// stretches of one colour keep sharing an indexed batch with a colour array,
// where one call instead of one each matters more.
constexpr int64_t kOneColourSegments = 64;

struct Rgb {
    uint8_t r, g, b;
};

Rgb ColourOf(int32_t colour) {
    const uint32_t c = static_cast<uint32_t>(colour);
    return {static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>((c >> 8) & 0xFF),
            static_cast<uint8_t>((c >> 16) & 0xFF)};
}

GLenum GlMode(TGraphicsGeometry::BatchMode mode) {
    switch (mode) {
        case TGraphicsGeometry::Points:
            return GL_POINTS;
        case TGraphicsGeometry::LineStrip:
            return GL_LINE_STRIP;
        case TGraphicsGeometry::IndexedLines:
            break;
    }
    return GL_LINES;
}

}  // namespace

void TGraphicsGeometry::Clear() {
    Vertices.clear();
    Colours.clear();
    Indices.clear();
    Batches.clear();
}

const TGraphicsGeometry& TGraphicsLayer::Geometry() {
    if (!geometryValid_) BuildGeometry();
    return geometry_;
}

void TGraphicsLayer::BuildGeometry() {
    TGraphicsGeometry& g = geometry_;
    g.Clear();
    geometryValid_ = true;

    // Runs of line objects met since the last point object.
    struct PendingRun {
        int32_t First, Count;
        int32_t Colour;
    };
    std::vector<PendingRun> pendingRuns;
    auto addVertex = [&g](double x, double y, double z, Rgb c) {
        g.Vertices.push_back(static_cast<float>(x));
        g.Vertices.push_back(static_cast<float>(y));
        g.Vertices.push_back(static_cast<float>(z));
        g.Colours.insert(g.Colours.end(), {c.r, c.g, c.b, 255});
    };
    // Runs [a, b) of pendingRuns as batches in their order: one indexed batch
    // when there are enough of them, a strip each otherwise.
    auto emitRuns = [&g, &pendingRuns](size_t a, size_t b) {
        if (a == b) return;
        if (b - a >= kIndexedRunThreshold) {
            const int32_t firstIndex = static_cast<int32_t>(g.Indices.size());
            bool oneColour = true;
            for (size_t r = a; r < b; ++r) {
                const auto [first, count, colour] = pendingRuns[r];
                oneColour = oneColour && colour == pendingRuns[a].Colour;
                for (int32_t i = 1; i < count; ++i) {
                    g.Indices.push_back(static_cast<uint32_t>(first + i - 1));
                    g.Indices.push_back(static_cast<uint32_t>(first + i));
                }
            }
            const int32_t n = static_cast<int32_t>(g.Indices.size()) - firstIndex;
            if (n > 0) g.Batches.push_back({TGraphicsGeometry::IndexedLines, firstIndex, n, oneColour});
        } else {
            for (size_t r = a; r < b; ++r)
                g.Batches.push_back(
                    {TGraphicsGeometry::LineStrip, pendingRuns[r].First, pendingRuns[r].Count, true});
        }
    };
    auto flushRuns = [&pendingRuns, &emitRuns]() {
        // Stretches of one colour long enough to be drawn on their own split
        // the runs; what lies between them shares batches with a colour array.
        size_t mixedFrom = 0;
        for (size_t a = 0; a < pendingRuns.size();) {
            size_t b = a;
            int64_t segments = 0;
            while (b < pendingRuns.size() && pendingRuns[b].Colour == pendingRuns[a].Colour)
                segments += pendingRuns[b++].Count - 1;
            if (segments >= kOneColourSegments) {
                emitRuns(mixedFrom, a);
                emitRuns(a, b);
                mixedFrom = b;
            }
            a = b;
        }
        emitRuns(mixedFrom, pendingRuns.size());
        pendingRuns.clear();
    };

    size_t total = 0;
    for (const TCXGraphicsPoint& o : Objects) {
        if (o.Hidden()) continue;
        if (o.Kind == fmPoint) ++total;
        if (IsLineKind(o.Kind)) ForEachRun(*this, o, [&total](size_t a, size_t b) { total += b - a; });
    }
    g.Vertices.reserve(total * 3);
    g.Colours.reserve(total * 4);

    for (const TCXGraphicsPoint& o : Objects) {
        if (o.Hidden()) continue;
        if (o.Kind == fmPoint) {
            flushRuns();
            const int32_t first = static_cast<int32_t>(g.VertexCount());
            addVertex(o.X, o.Y, o.Z, ColourOf(o.Style1.Colour));
            if (!g.Batches.empty() && g.Batches.back().Mode == TGraphicsGeometry::Points &&
                g.Batches.back().First + g.Batches.back().Count == first) {
                TGraphicsGeometry::Batch& b = g.Batches.back();
                b.OneColour = b.OneColour && std::equal(&g.Colours[4 * size_t(first)],
                                                        &g.Colours[4 * size_t(first) + 4],
                                                        &g.Colours[4 * size_t(b.First)]);
                ++b.Count;
            } else {
                g.Batches.push_back({TGraphicsGeometry::Points, first, 1, true});
            }
        } else if (IsLineKind(o.Kind)) {
            const Rgb c = ColourOf(o.Style2.Colour);
            ForEachRun(*this, o, [&](size_t a, size_t b) {
                const int32_t first = static_cast<int32_t>(g.VertexCount());
                for (size_t i = a; i < b; ++i) addVertex(Points[i].x, Points[i].y, Points[i].z, c);
                pendingRuns.push_back({first, static_cast<int32_t>(b - a), o.Style2.Colour});
            });
        }
    }
    flushRuns();
}

void TGraphicsLayer::Draw() {
    if (Objects.empty()) return;
    const TGraphicsGeometry& g = Geometry();
    if (g.Batches.empty()) return;

    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, g.Vertices.data());
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, g.Colours.data());
    bool colourArray = false;
    for (const TGraphicsGeometry::Batch& b : g.Batches) {
        const bool perVertex = !b.OneColour;
        if (perVertex != colourArray) {
            if (perVertex)
                glEnableClientState(GL_COLOR_ARRAY);
            else
                glDisableClientState(GL_COLOR_ARRAY);
            colourArray = perVertex;
        }
        if (b.Mode == TGraphicsGeometry::IndexedLines) {
            const uint32_t* indices = g.Indices.data() + b.First;
            if (!perVertex) glColor4ubv(&g.Colours[4 * size_t(indices[0])]);
            glDrawElements(GL_LINES, b.Count, GL_UNSIGNED_INT, indices);
        } else {
            if (!perVertex) glColor4ubv(&g.Colours[4 * size_t(b.First)]);
            glDrawArrays(GlMode(b.Mode), b.First, b.Count);
        }
    }
    if (colourArray) glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // Drawing object by object leaves the last object's colour current.
    const uint8_t* last = g.Colours.data() + g.Colours.size() - 4;
    glColor3ub(last[0], last[1], last[2]);
}

void TGraphicsLayer::DrawImmediate() const {
    for (const TCXGraphicsPoint& o : Objects) {
        if (o.Hidden()) continue;
        if (o.Kind == fmPoint) {
            const Rgb c = ColourOf(o.Style1.Colour);
            glBegin(GL_POINTS);
            glColor3ub(c.r, c.g, c.b);
            glVertex3d(o.X, o.Y, o.Z);
            glEnd();
        } else if (IsLineKind(o.Kind)) {
            const Rgb c = ColourOf(o.Style2.Colour);
            ForEachRun(*this, o, [&](size_t a, size_t b) {
                glColor3ub(c.r, c.g, c.b);
                glBegin(GL_LINE_STRIP);
                for (size_t i = a; i < b; ++i) glVertex3d(Points[i].x, Points[i].y, Points[i].z);
                glEnd();
            });
        }
    }
}

}  // namespace zt
