// Saving a graphics layer under write faults: the old file stays as it was,
// nothing is left beside it, and the user is told.
#include "support/WriteFaults.h"
#include "graphics/GraphicsLayerFixture.h"

namespace zt {
namespace {

using GraphicsLayerWriteFaults = test::GraphicsLayerTest;

TEST_F(GraphicsLayerWriteFaults, SavingALayerWithItsTable) {
    TGraphicsLayer layer;
    // About 300 KB: several writes of the file layer's buffer.
    for (int i = 0; i < 1500; ++i)
        test::AddShape(layer, fmPolyline, {test::Vertex(i, 0, 0), test::Vertex(i, 1, 0), test::Vertex(i, 1, 1)},
                       i);
    const std::string target = dir.File("g.zgr");
    EXPECT_GT(test::ExpectEveryWriteFaultLeavesTheOldFiles({target}, [&] { return layer.SaveToFile(target); },
                                                           &sink),
              3);
}

}  // namespace
}  // namespace zt
