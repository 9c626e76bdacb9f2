// Every block model writer under write faults: the old files stay as they were,
// nothing is left beside them, and the user is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BlockModelTestUtil.h"
#include "blockmodel/BlockMem.h"
#include "blockmodel/ColourStretchFile.h"
#include "platform/Messages.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"

using namespace zt;
using namespace zt::test;

namespace {

// Big enough for its files to take several writes of the file layer's buffer.
std::unique_ptr<TCXBlockMem> Model(int nx, int ny, int nz) {
    std::vector<float> values(static_cast<size_t>(nx) * ny * nz);
    for (size_t i = 0; i < values.size(); ++i) values[i] = i % 17 == 0 ? kBlockNullValue : 0.25f * i;
    auto m = MakeModel(nx, ny, nz, values);
    m->CalcStatistics();
    m->ApplyColourScheme();
    return m;
}

class BlockModelWriteFaults : public ::testing::Test {
protected:
    BlockModelWriteFaults() : guard_(&sink) {}
    RecordingMessageSink sink;
    ScopedMessageSink guard_;
    TempDir dir;
};

}  // namespace

TEST_F(BlockModelWriteFaults, SavingAModel) {
    auto m = Model(60, 40, 20);
    const std::string target = dir.File("m.zbm");
    const long calls = ExpectEveryWriteFaultLeavesTheOldFiles({target}, [&] { return m->SaveToFile(target); }, &sink);
    EXPECT_GT(calls, 3);
}

TEST_F(BlockModelWriteFaults, ExportingUBCMeshAndModel) {
    auto m = Model(20, 20, 12);
    const std::string mesh = dir.File("m.msh"), model = dir.File("m.mod");
    const long calls =
        ExpectEveryWriteFaultLeavesTheOldFiles({mesh, model}, [&] { return m->ExportUBC(mesh, model); }, &sink);
    EXPECT_GT(calls, 3);
}

TEST_F(BlockModelWriteFaults, SavingAColourStretchFile) {
    // The colour file editor tells the user; the writer only reports failure.
    TColourStretchData d;
    d.count = 3;
    d.colour[1] = 0x00FF00;
    const std::string target = dir.File("c.zcs");
    ExpectEveryWriteFaultLeavesTheOldFiles({target}, [&] { return WriteColourStretchFile(target, d); });
}
