#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace zt {
namespace {

struct WordCase {
    const char* word;
    const char* trimmed;
    bool createView;
    bool openAsLayer;
};

TEST(CommandLine, WordDecidesViewAndLayerOpen) {
    const WordCase cases[] = {
        {"", "", false, false},
        {"   ", "", false, false},
        {"model.zbm", "model.zbm", true, true},
        {"model.ZBM", "model.ZBM", true, true},  // extension compared in lower case
        {"holes.Zdl", "holes.Zdl", true, true},
        {"map.zsm", "map.zsm", true, true},
        {"pit.ztr", "pit.ztr", true, true},
        {"pit.ztx", "pit.ztx", true, true},
        {"lines.zgr", "lines.zgr", true, true},
        {"notes.txt", "notes.txt", true, false},  // a view for any word, but nothing opened
        {"model.zbm.bak", "model.zbm.bak", true, false},
        {"model", "model", true, false},
        {"model.zb", "model.zb", true, false},
        {"/data/v1.zbm/readme", "/data/v1.zbm/readme", true, false},  // a dot in a folder is no extension
        {"  \t/data/model.zbm \n", "/data/model.zbm", true, true},
        {"/home/ann/my pit/model 2.zbm", "/home/ann/my pit/model 2.zbm", true, true},
    };
    for (const WordCase& c : cases) {
        TCommandLineAction a = CommandLineAction(c.word);
        EXPECT_EQ(a.Word, c.trimmed) << '"' << c.word << '"';
        EXPECT_EQ(a.CreateView, c.createView) << '"' << c.word << '"';
        EXPECT_EQ(a.OpenAsLayer, c.openAsLayer) << '"' << c.word << '"';
    }
}

TEST(CommandLine, WordIsTheWholeFirstArgument) {
    const char* none[] = {"/opt/my apps/zentara"};
    EXPECT_EQ(CommandLineWord(1, none), "");
    // A program path and a file path with blanks both stay whole.
    const char* args[] = {"/opt/my apps/zentara", "/home/ann/my pit/model.zbm", "extra"};
    EXPECT_EQ(CommandLineWord(3, args), "/home/ann/my pit/model.zbm");
    // Longer than any fixed buffer: kept whole.
    std::string longPath = "/data/" + std::string(400, 'a') + ".zgr";
    const char* longArgs[] = {"zentara", longPath.c_str()};
    EXPECT_EQ(CommandLineWord(2, longArgs), longPath);
    EXPECT_TRUE(CommandLineAction(CommandLineWord(2, longArgs)).OpenAsLayer);
}

TEST(CommandLine, ARelativeNameIsTakenFromTheStartFolder) {
    struct Case {
        const char* word;
        const char* start;
        const char* path;
    };
    const Case cases[] = {
        {"orebody.zbm", "/home/ann/examples", "/home/ann/examples/orebody.zbm"},
        {"orebody.zbm", "/home/ann/examples/", "/home/ann/examples/orebody.zbm"},
        {"../data/pit.ztr", "/home/ann/examples", "/home/ann/data/pit.ztr"},
        {"./my pit/model 2.zbm", "/home/ann", "/home/ann/my pit/model 2.zbm"},
        {"/data/model.zbm", "/home/ann", "/data/model.zbm"},  // absolute: as given
        {"model.zbm", "", "model.zbm"},                       // no start folder known
        {"", "/home/ann", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandLinePath(c.word, c.start), c.path) << c.word << " in " << c.start;
}

}  // namespace
}  // namespace zt
