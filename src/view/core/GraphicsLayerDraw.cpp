// Drawing of a graphics layer: its geometry as vertex arrays, and the same
// picture in immediate mode.
#include <GL/gl.h>

#include "view/core/GraphicsLayer.h"
#include "view/core/GraphicsLayer_p.h"

namespace zt {

using graphics_detail::ForEachRun;
using graphics_detail::IsLineKind;

namespace {

// Runs that follow each other are gathered into one indexed GL_LINES batch when
// there are at least this many of them, so that a layer of many polylines costs
// one call, not one call each (on Mesa's software rasteriser, one large call
// also beats a line strip per run in a full frame); fewer are drawn as strips.
constexpr size_t kIndexedRunThreshold = 8;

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

    // Runs of line objects met since the last point object: (first vertex, count).
    std::vector<std::pair<int32_t, int32_t>> pendingRuns;
    auto addVertex = [&g](double x, double y, double z, Rgb c) {
        g.Vertices.push_back(static_cast<float>(x));
        g.Vertices.push_back(static_cast<float>(y));
        g.Vertices.push_back(static_cast<float>(z));
        g.Colours.insert(g.Colours.end(), {c.r, c.g, c.b, 255});
    };
    auto flushRuns = [&g, &pendingRuns]() {
        if (pendingRuns.size() >= kIndexedRunThreshold) {
            const int32_t firstIndex = static_cast<int32_t>(g.Indices.size());
            for (auto [first, count] : pendingRuns)
                for (int32_t i = 1; i < count; ++i) {
                    g.Indices.push_back(static_cast<uint32_t>(first + i - 1));
                    g.Indices.push_back(static_cast<uint32_t>(first + i));
                }
            const int32_t n = static_cast<int32_t>(g.Indices.size()) - firstIndex;
            if (n > 0) g.Batches.push_back({TGraphicsGeometry::IndexedLines, firstIndex, n});
        } else {
            for (auto [first, count] : pendingRuns)
                g.Batches.push_back({TGraphicsGeometry::LineStrip, first, count});
        }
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
                g.Batches.back().First + g.Batches.back().Count == first)
                ++g.Batches.back().Count;
            else
                g.Batches.push_back({TGraphicsGeometry::Points, first, 1});
        } else if (IsLineKind(o.Kind)) {
            const Rgb c = ColourOf(o.Style2.Colour);
            ForEachRun(*this, o, [&](size_t a, size_t b) {
                const int32_t first = static_cast<int32_t>(g.VertexCount());
                for (size_t i = a; i < b; ++i) addVertex(Points[i].x, Points[i].y, Points[i].z, c);
                pendingRuns.emplace_back(first, static_cast<int32_t>(b - a));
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
        // A line strip is one run in one colour: given once, as drawing the run
        // by itself does, the vertices carry no colour of their own.
        const bool perVertex = b.Mode != TGraphicsGeometry::LineStrip;
        if (perVertex != colourArray) {
            if (perVertex)
                glEnableClientState(GL_COLOR_ARRAY);
            else
                glDisableClientState(GL_COLOR_ARRAY);
            colourArray = perVertex;
        }
        if (b.Mode == TGraphicsGeometry::IndexedLines) {
            glDrawElements(GL_LINES, b.Count, GL_UNSIGNED_INT, g.Indices.data() + b.First);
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
