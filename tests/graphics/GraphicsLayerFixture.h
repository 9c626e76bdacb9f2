#pragma once
// Shared by the graphics layer tests: a temporary folder that is also the
// system temporary folder (so working copies can be counted), recorded
// messages, and small layer builders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "support/TempDir.h"
#include "graphics/GraphicsLayer.h"

namespace zt::test {

class GraphicsLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("TMPDIR");
        hadTmp_ = old != nullptr;
        if (old) oldTmp_ = old;
        ::setenv("TMPDIR", tmp.Path().c_str(), 1);
    }
    void TearDown() override {
        if (hadTmp_)
            ::setenv("TMPDIR", oldTmp_.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    // Working copies and default tables live in the temporary folder.
    int TempFiles() const { return CountFilesWithPrefix(tmp.Path(), "AAA"); }

    TempDir tmp;  // the system temporary folder for the test
    TempDir dir;  // where the layer files go
    RecordingMessageSink sink;
    ScopedMessageSink scoped{&sink};

private:
    bool hadTmp_ = false;
    std::string oldTmp_;
};

inline TCXPoint Vertex(double x, double y, double z, uint8_t flags = 0) {
    TCXPoint p;
    p.x = x;
    p.y = y;
    p.z = z;
    p.Flags = flags;
    return p;
}

// Adds an object of kind with the vertices; its position is the first vertex.
inline void AddShape(TGraphicsLayer& layer, int16_t kind, const std::vector<TCXPoint>& pts,
                     int32_t colour = 0, bool hidden = false) {
    TCXGraphicsPoint o;
    o.Kind = kind;
    if (!pts.empty()) {
        o.X = pts.front().x;
        o.Y = pts.front().y;
        o.Z = pts.front().z;
    }
    o.Style1.Colour = colour;
    o.Style2.Colour = colour;
    if (hidden) o.Flags = kGraphicsHiddenFlag;
    layer.AddObject(o, pts);
}

}  // namespace zt::test
