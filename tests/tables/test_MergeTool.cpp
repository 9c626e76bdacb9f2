#include <gtest/gtest.h>

#include <random>

#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Progress.h"
#include "tables/MergeTool.h"
#include "tables/ToolTables.h"

using namespace zt;
using namespace zt::test;

namespace {

// Both tables: three keys and two values; the target's values are narrower.
std::vector<TCXFieldDesc> SourceFields() {
    return {TCXFieldDesc::Make("K1", 'C', 8), TCXFieldDesc::Make("K2", 'C', 8), TCXFieldDesc::Make("K3", 'C', 8),
            TCXFieldDesc::Make("V1", 'C', 10), TCXFieldDesc::Make("V2", 'C', 10)};
}
std::vector<TCXFieldDesc> TargetFields() {
    return {TCXFieldDesc::Make("K1", 'C', 8), TCXFieldDesc::Make("K2", 'C', 8), TCXFieldDesc::Make("K3", 'C', 8),
            TCXFieldDesc::Make("V1", 'C', 6), TCXFieldDesc::Make("V2", 'C', 6)};
}

TMergeParams Params(const std::string& source, int keys = 1) {
    TMergeParams p;
    p.SourceFileName = source;
    const char* names[] = {"K1", "K2", "K3"};
    for (int k = 0; k < keys; ++k) p.SourceKeys[k] = p.TargetKeys[k] = names[k];
    p.SourceFields[0] = "V1";
    p.TargetFields[0] = "V1";
    return p;
}

// The merge as a scan of the target for every source record, read and written
// record by record: what the index must reproduce.
void ScanMerge(TCXFile& target, TCXFile& source, const TMergeParams& p) {
    int tk[3], sk[3];
    std::vector<std::pair<int, int>> pairs;
    for (int k = 0; k < 3; ++k) {
        tk[k] = target.FieldIndex(p.TargetKeys[k]);
        sk[k] = source.FieldIndex(p.SourceKeys[k]);
    }
    for (int q = 0; q < kMergePairs; ++q) {
        const int t = target.FieldIndex(p.TargetFields[q]), s = source.FieldIndex(p.SourceFields[q]);
        if (t >= 0 && s >= 0) pairs.emplace_back(t, s);
    }
    bool taking[3] = {true, tk[1] >= 0 && sk[1] >= 0, tk[2] >= 0 && sk[2] >= 0};
    struct Keys {
        std::string text[3];
        double value[3] = {0, 0, 0};
    };
    auto read = [&](TCXFile& f, const int* fields, Keys& keys) {
        for (int k = 0; k < 3; ++k) {
            if (!taking[k]) continue;
            keys.text[k] = f.GetFieldText(fields[k]);
            if (p.NumericMatch[k] && !ParseDouble(keys.text[k], keys.value[k])) return false;
        }
        return true;
    };
    auto same = [&](const Keys& a, const Keys& b, int k) {
        return p.NumericMatch[k] ? a.value[k] == b.value[k] : a.text[k] == b.text[k];
    };
    auto all = [&](const Keys& a, const Keys& b) {
        for (int k = 0; k < 3; ++k)
            if (taking[k] && !same(a, b, k)) return false;
        return true;
    };
    std::vector<std::string> values;
    auto copy = [&](int j) {
        for (size_t q = 0; q < pairs.size(); ++q) {
            if (!p.Overwrite && !target.GetFieldText(pairs[q].first).empty()) continue;
            target.SetFieldText(values[q], pairs[q].first);
        }
        target.WriteRecord(j);
    };
    const int T = target.RecordCount(), S = source.RecordCount();
    int next = 0;
    for (int i = 0; i < S; ++i) {
        source.ReadRecord(i);
        Keys s;
        if (!read(source, sk, s)) continue;
        values.clear();
        for (auto& [t, f] : pairs) values.push_back(source.GetFieldText(f));
        if (next >= T) next = 0;
        bool found = false;
        if (p.MatchMode == mergeOneMatchOnly && T >= 1) {
            target.ReadRecord(next);
            Keys t;
            found = read(target, tk, t) && all(s, t);
        }
        if (!found) {
            for (int j = 0; j < T; ++j) {
                target.ReadRecord(j);
                Keys t;
                if (!read(target, tk, t)) continue;
                if (same(s, t, 0)) next = j;
                if (!all(s, t)) continue;
                copy(j);
                next = j + 1;
                if (p.MatchMode != mergeAllMatches) break;
            }
        } else {
            copy(next);
            ++next;
        }
    }
}

class Merge : public ::testing::Test {
protected:
    std::string Source(const Rows& rows, std::vector<TCXFieldDesc> fields = SourceFields()) {
        return SaveTable(dir, "source" + std::to_string(++sources) + ".zda", std::move(fields), rows);
    }
    TempDir dir;
    RecordingMessageSink sink;
    ScopedMessageSink scoped{&sink};
    int sources = 0;
};

}  // namespace

TEST_F(Merge, CasesOfKeysAndMatchModes) {
    struct Case {
        const char* name;
        Rows target;
        Rows source;
        int keys;
        bool numeric;
        int mode;
        bool overwrite;
        std::vector<std::string> v1;  // the target's V1 afterwards
    };
    const Case cases[] = {
        {"text keys are trimmed, letter case counts",
         {{" A"}, {"a"}}, {{"A ", "", "", "x"}}, 1, false, mergeOneMatchOnly, true, {"x", ""}},
        {"an empty text key matches empty keys",
         {{""}, {"B"}, {""}}, {{"", "", "", "e"}}, 1, false, mergeAllMatches, true, {"e", "", "e"}},
        {"one match only in the same order",
         {{"A"}, {"B"}, {"C"}}, {{"A", "", "", "1"}, {"B", "", "", "2"}, {"C", "", "", "3"}}, 1, false,
         mergeOneMatchOnly, true, {"1", "2", "3"}},
        {"one match only: a second source record takes the next equal target",
         {{"A"}, {"A"}}, {{"A", "", "", "1"}, {"A", "", "", "2"}}, 1, false, mergeOneMatchOnly, true, {"1", "2"}},
        {"one match only: one source record writes one target",
         {{"A"}, {"A"}}, {{"A", "", "", "1"}}, 1, false, mergeOneMatchOnly, true, {"1", ""}},
        {"first match only: the first target twice, the last write wins",
         {{"A"}, {"A"}}, {{"A", "", "", "1"}, {"A", "", "", "2"}}, 1, false, mergeFirstMatchOnly, true, {"2", ""}},
        {"all matches",
         {{"A"}, {"A"}, {"B"}}, {{"A", "", "", "1"}}, 1, false, mergeAllMatches, true, {"1", "1", ""}},
        {"numeric keys: 10, 10.0 and 1E1 are one number",
         {{"10"}, {"1E1"}, {"x"}, {""}}, {{"10.0", "", "", "n"}}, 1, true, mergeAllMatches, true,
         {"n", "n", "", ""}},
        {"numeric keys: a source key that is not a number changes nothing",
         {{"10"}, {""}}, {{"", "", "", "e"}, {"ten", "", "", "t"}, {"1E1", "", "", "n"}}, 1, true,
         mergeAllMatches, true, {"n", ""}},
        {"text keys: 10 and 1E1 differ",
         {{"10"}, {"1E1"}}, {{"10", "", "", "t"}}, 1, false, mergeAllMatches, true, {"t", ""}},
        {"two keys",
         {{"A", "1"}, {"A", "2"}, {"B", "1"}}, {{"A", "2", "", "x"}, {"B", "1", "", "y"}}, 2, false,
         mergeOneMatchOnly, true, {"", "x", "y"}},
        {"three keys",
         {{"A", "1", "p"}, {"A", "1", "q"}}, {{"A", "1", "q", "x"}}, 3, false, mergeFirstMatchOnly, true, {"", "x"}},
        {"three numeric keys",
         {{"1", "2", "3"}, {"1", "2", "4"}}, {{"1.0", "2E0", "04", "x"}}, 3, true, mergeAllMatches, true, {"", "x"}},
        // Key 1 matches records 2 and 3 but key 2 neither: the next source record is
        // tried first against record 3, which it matches though record 2 does too.
        {"one match only: a failed scan leaves the next try on the last key 1 match",
         {{"X", "9"}, {"X", "9"}, {"A", "1"}, {"A", "1"}}, {{"A", "5", "", "no"}, {"A", "1", "", "yes"}}, 2, false,
         mergeOneMatchOnly, true, {"", "", "", "yes"}},
        {"no match leaves the target as it was",
         {{"A"}, {"B"}}, {{"C", "", "", "1"}}, 1, false, mergeOneMatchOnly, true, {"", ""}},
        {"overwrite no keeps filled targets",
         {{"A", "", "", "old"}, {"B"}}, {{"A", "", "", "1"}, {"B", "", "", "2"}}, 1, false, mergeOneMatchOnly,
         false, {"old", "2"}},
        {"overwrite no: the first write of the run fills the field",
         {{"A"}}, {{"A", "", "", "1"}, {"A", "", "", "2"}}, 1, false, mergeFirstMatchOnly, false, {"1"}},
        {"overwrite yes: an empty source value blanks the target",
         {{"A", "", "", "old"}}, {{"A", "", "", ""}}, 1, false, mergeOneMatchOnly, true, {""}},
        {"an empty target", {}, {{"A", "", "", "1"}}, 1, false, mergeOneMatchOnly, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink.Clear();
        const std::string source = Source(c.source);
        auto target = MakeTable(dir, "target.tmp", TargetFields(), c.target);
        TMergeParams p = Params(source, c.keys);
        for (bool& n : p.NumericMatch) n = c.numeric;
        p.MatchMode = c.mode;
        p.Overwrite = c.overwrite;
        EXPECT_EQ(MergeTables(target.get(), p), TMergeOutcome::Merged);
        EXPECT_TRUE(sink.messages.empty());
        const Rows rows = ReadRows(*target);
        ASSERT_EQ(rows.size(), c.target.size());  // records are never added or removed
        for (size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(rows[r][3], c.v1[r]) << "record " << r;
        // The scan agrees, keys and all.
        auto scanned = MakeTable(dir, "scanned.tmp", TargetFields(), c.target);
        TCXFile src(source);
        ScanMerge(*scanned, src, p);
        EXPECT_EQ(ReadRows(*scanned), rows);
    }
}

TEST_F(Merge, TwentyPairsMoveTheirOwnValues) {
    std::vector<TCXFieldDesc> sf{TCXFieldDesc::Make("HOLE", 'C', 8)}, tf{TCXFieldDesc::Make("HOLE", 'C', 8)};
    Rows srows{{"DH1"}}, trows{{"DH1"}};
    for (int q = 0; q < kMergePairs; ++q) {
        sf.push_back(TCXFieldDesc::Make("S" + std::to_string(q), 'C', 4));
        tf.push_back(TCXFieldDesc::Make("T" + std::to_string(q), 'C', 4));
        srows[0].push_back(std::to_string(100 + q));
        trows[0].push_back("");
    }
    const std::string source = Source(srows, sf);
    auto target = MakeTable(dir, "target.tmp", tf, trows);
    TMergeParams p = Params(source);
    p.SourceKeys[0] = p.TargetKeys[0] = "HOLE";
    for (int q = 0; q < kMergePairs; ++q) {
        // Pair q moves S(q) into T(19 - q).
        p.SourceFields[q] = "S" + std::to_string(q);
        p.TargetFields[q] = " T" + std::to_string(kMergePairs - 1 - q) + " ";
    }
    ASSERT_EQ(MergeTables(target.get(), p), TMergeOutcome::Merged);
    const Rows rows = ReadRows(*target);
    for (int q = 0; q < kMergePairs; ++q) EXPECT_EQ(rows[0][size_t(1 + kMergePairs - 1 - q)], std::to_string(100 + q));
}

TEST_F(Merge, TheIndexWritesWhatTheScanWrites) {
    // Random tables over few key values, every mode and option: the written tables
    // must be the same, byte for byte.
    std::mt19937 rng(20261231);
    const char* texts[] = {"A", "B", "b", "", " C", "10", "1E1", "10.0", "x", "-0", "0", "nan"};
    auto pick = [&](int n) { return std::string(texts[std::uniform_int_distribution<int>(0, n - 1)(rng)]); };
    for (int trial = 0; trial < 216; ++trial) {
        SCOPED_TRACE(trial);
        // Every combination of key count, mode and overwrite, numeric or not.
        const int keys = 1 + trial % 3;
        const int mode = (trial / 3) % 3;
        const bool overwrite = (trial / 9) % 2 == 0;
        const bool numeric = (trial / 18) % 2 == 1;
        Rows trows, srows;
        const int T = std::uniform_int_distribution<int>(0, 25)(rng), S = std::uniform_int_distribution<int>(1, 25)(rng);
        const int span = numeric ? 12 : 5;
        for (int j = 0; j < T; ++j)
            trows.push_back({pick(span), pick(3), pick(3), rng() % 3 ? "" : "t" + std::to_string(j), ""});
        for (int i = 0; i < S; ++i)
            srows.push_back({pick(span), pick(3), pick(3), rng() % 5 ? "s" + std::to_string(i) : "", pick(span)});
        const std::string source = Source(srows);
        TMergeParams p = Params(source, keys);
        for (int k = 0; k < 3; ++k) p.NumericMatch[k] = numeric && k == 0;
        p.MatchMode = mode;
        p.Overwrite = overwrite;
        // Now and then a pair writes a key field, which changes what later records match.
        if (const int written = (trial / 36) % 3) {
            p.SourceFields[1] = "V2";
            p.TargetFields[1] = written == 1 ? "K1" : "K2";
        }
        auto indexed = MakeTable(dir, "indexed.tmp", TargetFields(), trows);
        auto scanned = MakeTable(dir, "scanned.tmp", TargetFields(), trows);
        ASSERT_EQ(MergeTables(indexed.get(), p), TMergeOutcome::Merged);
        TCXFile src(source);
        ScanMerge(*scanned, src, p);
        EXPECT_EQ(ReadRows(*indexed), ReadRows(*scanned));
    }
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(Merge, AValueTooWideForItsTargetFieldRefusesTheWholeMerge) {
    auto target = MakeTable(dir, "target.tmp", TargetFields(), {{"A"}, {"B"}, {"C"}});
    const std::string before = WorkingBytes(*target);
    // V1 of the target is 6 wide; the third source record's text would lose a letter.
    const std::string source = Source({{"A", "", "", "12.3456"}, {"B", "", "", "ok"}, {"C", "", "", "DH0001A"}});
    EXPECT_EQ(MergeTables(target.get(), Params(source)), TMergeOutcome::Refused);
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{ValueTooWideMessage(3, "V1")}));
    EXPECT_EQ(WorkingBytes(*target), before);
    EXPECT_FALSE(target->DisplayChanged);

    // A number that loses only decimals keeps its value.
    sink.Clear();
    const std::string fine = Source({{"A", "", "", "12.3456"}, {"B", "", "", "-1.25"}});
    ASSERT_EQ(MergeTables(target.get(), Params(fine)), TMergeOutcome::Merged);
    EXPECT_EQ(RawColumn(*target, 3), (std::vector<std::string>{"12.345", "-1.25 ", "      "}));
}

TEST_F(Merge, ChecksInOrderWithTheirMessages) {
    auto target = MakeTable(dir, "target.tmp", TargetFields(), {{"A"}});
    const std::string before = WorkingBytes(*target);
    const std::string source = Source({{"A", "", "", "1"}});
    ASSERT_TRUE(WriteBytes(dir.File("notatable.txt"), "x"));
    TCXFile closed;
    TCXFile noFields;
    struct Case {
        const char* name;
        TCXFile* target;
        TMergeParams p;
        const char* message;
        MsgType type;
    };
    auto with = [&](auto change) {
        TMergeParams p = Params(source, 2);
        change(p);
        return p;
    };
    const Case cases[] = {
        {"no source", target.get(), with([](TMergeParams& p) { p.SourceFileName = ""; }), kMsgInvalidSourceName,
         MsgType::Error},
        {"missing source", target.get(), with([&](TMergeParams& p) { p.SourceFileName = dir.File("gone.zda"); }),
         kMsgInvalidSourceName, MsgType::Error},
        {"closed target", &closed, Params(source), kMsgInvalidTargetFile, MsgType::Information},
        {"no target", nullptr, Params(source), kMsgInvalidTargetFile, MsgType::Information},
        {"target key 1", target.get(), with([](TMergeParams& p) { p.TargetKeys[0] = "k1"; }), kMsgNoKey1,
         MsgType::Error},
        {"source not a table", target.get(),
         with([&](TMergeParams& p) { p.SourceFileName = dir.File("notatable.txt"); }), kMsgInvalidSourceFile,
         MsgType::Information},
        {"source key 1", target.get(), with([](TMergeParams& p) { p.SourceKeys[0] = "V9"; }), kMsgNoKey1,
         MsgType::Error},
        {"no pairs", target.get(), with([](TMergeParams& p) { p.TargetFields[0] = "NONE"; }), kMsgNoFieldsToMerge,
         MsgType::Information},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink.Clear();
        EXPECT_EQ(MergeTables(c.target, c.p), TMergeOutcome::Refused);
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, c.message);
        EXPECT_EQ(sink.messages[0].type, c.type);
        EXPECT_EQ(WorkingBytes(*target), before);
    }
}

TEST_F(Merge, AKeyNamedOnOneSideOnlyAsksFirst) {
    const std::string source = Source({{"A", "1", "", "x"}});
    auto target = MakeTable(dir, "target.tmp", TargetFields(), {{"A", "2"}});
    const std::string before = WorkingBytes(*target);
    TMergeParams p = Params(source);
    p.SourceKeys[1] = "K2";  // key 2 only on the source side

    sink.answers = {MsgResult::No};
    EXPECT_EQ(MergeTables(target.get(), p), TMergeOutcome::Declined);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, kMsgKey2NotMatched);
    EXPECT_EQ(sink.messages[0].type, MsgType::Warning);
    EXPECT_EQ(sink.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(WorkingBytes(*target), before);

    sink.Clear();
    p.TargetKeys[2] = "K3";  // and key 3 only on the target side
    sink.answers = {MsgResult::Yes, MsgResult::Yes};
    EXPECT_EQ(MergeTables(target.get(), p), TMergeOutcome::Merged);
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{kMsgKey2NotMatched, kMsgKey3NotMatched}));
    EXPECT_EQ(ReadRows(*target)[0][3], "x");  // merged on key 1 alone
}

TEST_F(Merge, FlagsFollowTheRolesOfThePairedTargetFieldsAndTheBarSteps) {
    struct Case {
        TFieldRole role;
        bool geometry, display;
    };
    const std::string source = Source({{"Z", "", "", "1"}});  // matches nothing
    for (const Case c : {Case{roleNone, false, false}, Case{roleColour, false, true}, Case{roleHole, true, true}}) {
        std::vector<TCXFieldDesc> f = TargetFields();
        f[3].Role = c.role;
        f[3].Protected = c.role != roleNone;
        auto target = MakeTable(dir, "target.tmp", f, {{"A"}});
        ASSERT_EQ(MergeTables(target.get(), Params(source)), TMergeOutcome::Merged);
        EXPECT_EQ(target->GeometryChanged, c.geometry) << int(c.role);
        EXPECT_EQ(target->DisplayChanged, c.display) << int(c.role);
    }

    // 100 source records step the bar every 5 records after the first.
    Rows many(100, {"A", "", "", "1"});
    auto target = MakeTable(dir, "target.tmp", TargetFields(), {{"A"}});
    RecordingProgress bar;
    ASSERT_EQ(MergeTables(target.get(), Params(Source(many)), &bar), TMergeOutcome::Merged);
    EXPECT_EQ(bar.steps, 20);
}
