// The long-operation protocol: hourglass, window, 4 % steps, and clean-up on every path.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Cursor.h"
#include "platform/Progress.h"

using namespace zt;

namespace {

struct CursorLog {
    int waits = 0, pops = 0, pumps = 0;
    CursorLog() {
        SetCursorHooks({[this] { ++waits; }, [this] { ++pops; }, [this] { ++pumps; }});
    }
    ~CursorLog() { SetCursorHooks({}); }
};

// Runs one phase of n items the way every caller does; returns the bar's steps.
int RunPhase(RecordingProgress& form, long long n) {
    ProgressRun run(nullptr, &form);
    run.Phase("Loading Data For Surface", n);
    for (long long i = 0; i < n; ++i) run.Item(i);
    return form.steps;
}

}  // namespace

TEST(Progress, IntervalIsFourPercentOfTheItems) {
    struct Case {
        long long items;
        int interval;
    };
    const Case cases[] = {{0, 1},  {1, 1},     {10, 1},    {49, 1},
                          {50, 2}, {1000, 40}, {1001, 40}, {1'000'000, 40000}};
    for (const Case& c : cases) EXPECT_EQ(ProgressInterval(c.items), c.interval) << c.items;
}

TEST(Progress, StepsOncePerIntervalPlusTheFirst) {
    struct Case {
        long long items;
        int steps;
    };
    const Case cases[] = {{10, 11}, {1000, 26}, {1001, 27}, {0, 1}};
    for (const Case& c : cases) {
        RecordingProgress form;
        EXPECT_EQ(RunPhase(form, c.items), c.steps) << c.items;
        EXPECT_EQ(form.step, 4);
        EXPECT_EQ(form.position, std::min(100, 4 * c.steps)) << c.items;
        EXPECT_FALSE(form.visible);
        EXPECT_EQ(form.captions, std::vector<std::string>{"Loading Data For Surface"});
    }
}

TEST(Progress, PhasesResetTheBar) {
    RecordingProgress form;
    {
        ProgressRun run(nullptr, &form);
        run.Phase("Loading", 100);
        for (int i = 0; i < 100; ++i) run.Item(i);
        EXPECT_EQ(form.position, 100);
        run.Phase("Saving", 10);
        EXPECT_EQ(form.position, 4);
        EXPECT_TRUE(form.visible);
    }
    EXPECT_EQ(form.captions, (std::vector<std::string>{"Loading", "Saving"}));
    EXPECT_EQ(form.shows, 2);
}

TEST(Progress, CursorAndWindowRestoredOnEveryPath) {
    CursorLog log;
    RecordingProgress form;
    try {
        ProgressRun run(nullptr, &form);
        run.Phase("Work", 100);
        EXPECT_EQ(log.waits, 1);
        EXPECT_EQ(log.pops, 0);
        run.Item(0);
        throw std::runtime_error("ended early");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(log.pops, 1);
    EXPECT_FALSE(form.visible);
    EXPECT_EQ(log.pumps, 1);  // messages are processed on each step
}

TEST(Progress, CentredOnTheCaller) {
    RecordingProgress form;
    ProgressRun run(nullptr, &form);
    run.Centre(/*client*/ 800, 600, /*main*/ 10, 20, /*caller*/ 5, 7);
    EXPECT_EQ(form.top, (600 - 18) / 2 + 20 + 7);
    EXPECT_EQ(form.left, (800 - 305) / 2 + 10 + 5);
}

TEST(Progress, FactoryMakesTheWindow) {
    int made = 0;
    SetProgressFactory([&](ProgressOwner) {
        ++made;
        return std::make_unique<RecordingProgress>();
    });
    {
        ProgressRun run;
        run.Phase("x", 1);
        EXPECT_EQ(run.Form()->Caption(), "x");
    }
    SetProgressFactory(nullptr);
    EXPECT_EQ(made, 1);
}
