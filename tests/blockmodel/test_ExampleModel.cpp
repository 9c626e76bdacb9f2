// The example model bundled under examples/, which the run command opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "blockmodel/BlockMem.h"
#include "blockmodel/ExampleModel.h"
#include "platform/Messages.h"
#include "support/TempDir.h"

namespace zt {
namespace {

const std::string kBundled = (std::filesystem::path(ZT_SOURCE_DIR) / "examples/orebody.zbm")
                                 .lexically_normal()
                                 .string();

// A change to the example or to the file format must come with the file made
// again (build the example_model target), or the run command shows a stale or
// unreadable model.
TEST(ExampleModel, BundledFileIsWhatTheProgramWritesNow) {
    test::TempDir dir;
    ASSERT_TRUE(WriteBundledExampleModel(dir.File("now.zbm")));
    const std::string bundled = test::ReadBytes(kBundled);
    ASSERT_FALSE(bundled.empty()) << kBundled;
    EXPECT_TRUE(bundled == test::ReadBytes(dir.File("now.zbm")))
        << kBundled << " is out of date: build the example_model target";
}

TEST(ExampleModel, BundledModelOpensWithManyColourClasses) {
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    TCXBlockMem m(kBundled.c_str());
    ASSERT_TRUE(m.IsLoaded());
    EXPECT_TRUE(sink.messages.empty());
    int nx = 0, ny = 0, nz = 0;
    m.GetDimensions(&nx, &ny, &nz);
    EXPECT_EQ(nx, 40);
    EXPECT_EQ(ny, 40);
    EXPECT_EQ(nz, 20);
    EXPECT_EQ(m.GetDisplayMode(), dmBlock);
    std::set<uint8_t> classes(m.ClassIndex.begin(), m.ClassIndex.end());
    classes.erase(255);              // null blocks
    EXPECT_GE(classes.size(), 40u);  // a grade gradient over most of the 53 colours
}

}  // namespace
}  // namespace zt
