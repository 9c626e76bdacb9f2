#pragma once
// Runs a save under every write fault in turn (platform/FileFaults.h): once to warm up,
// once counted to learn how many write calls it makes, then once for each call failing
// from it on, as a plain failure and as a short write. Each failed run must leave every target
// byte-identical, leave no new file in the targets' folder, return false and, when a
// sink is given, tell the user.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/FileFaults.h"
#include "platform/Messages.h"
#include "support/TempDir.h"

namespace zt::test {

inline std::set<std::string> FolderNames(const std::string& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) names.insert(e.path().filename());
    return names;
}

// targets: the files the save replaces, each given its old contents first. Returns the
// number of write calls of the save.
inline long ExpectEveryWriteFaultLeavesTheOldFiles(const std::vector<std::string>& targets,
                                                   const std::function<bool()>& save,
                                                   RecordingMessageSink* sink = nullptr) {
    auto putOld = [&] {
        for (const std::string& t : targets) EXPECT_TRUE(WriteBytes(t, "old contents of " + t));
    };
    putOld();
    const std::string folder = std::filesystem::path(targets.front()).parent_path();
    const std::set<std::string> before = FolderNames(folder);

    // A first save pushes out what its sources still buffer (a table's working copy, say),
    // so that the counted one makes the same calls as every later one.
    EXPECT_TRUE(save()) << "the save fails without any fault";
    putOld();
    faults::CountWrites();
    const bool saved = save();
    const long calls = faults::WriteCalls();
    EXPECT_TRUE(saved) << "the save fails without any fault";
    EXPECT_GT(calls, 0) << "the save makes no write through the file layer";
    for (const std::string& t : targets) EXPECT_NE(ReadBytes(t), "old contents of " + t) << t;

    for (long call = 1; call <= calls; ++call) {
        for (bool shortWrite : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "write call " << call << " of " << calls
                                              << (shortWrite ? ", short" : ", failed"));
            putOld();
            if (sink) sink->Clear();
            faults::CountWrites();
            faults::FailWritesFrom(call, shortWrite);
            const bool result = save();
            faults::CountWrites();
            EXPECT_FALSE(result);
            for (const std::string& t : targets) EXPECT_EQ(ReadBytes(t), "old contents of " + t) << t;
            EXPECT_EQ(FolderNames(folder), before);
            if (sink) {
                EXPECT_FALSE(sink->messages.empty()) << "the user is not told";
            }
        }
    }
    return calls;
}

}  // namespace zt::test
