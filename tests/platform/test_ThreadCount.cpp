// The thread count follows the process's CPU set, not the machine's size.
#include <gtest/gtest.h>

#include <sched.h>

#include <thread>

#include "platform/ThreadCount.h"

namespace zt {
namespace {

TEST(UsableThreadCount, FollowsTheAffinityMask) {
    cpu_set_t saved;
    CPU_ZERO(&saved);
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    EXPECT_EQ(UsableThreadCount(), CPU_COUNT(&saved));
    // Narrowed to one CPU (run on a thread of its own so that the mask of the
    // test's main thread is never touched).
    int narrowed = 0;
    std::thread([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &saved)) {
                CPU_SET(c, &one);
                break;
            }
        if (sched_setaffinity(0, sizeof one, &one) == 0) narrowed = UsableThreadCount();
        else narrowed = -1;
    }).join();
    if (narrowed < 0) GTEST_SKIP() << "the mask cannot be narrowed here";
    EXPECT_EQ(narrowed, 1);
    EXPECT_GE(UsableThreadCount(), 1);
}

}  // namespace
}  // namespace zt
