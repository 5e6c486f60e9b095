#include "base/core/thread/FGroupLock.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Quillmark;

TEST(FGroupLock, LaterMembersEnterWhileTheGroupHoldsIt)
{
    FGroupLock group;
    group.enterGroup();
    group.enterGroup(); // would wait forever if every member took the semaphore
    group.leaveGroup();
    group.leaveGroup();

    // The last member gave the semaphore back, so a new group can form.
    bool entered = false;
    std::thread other([&] {
        group.enterGroup();
        entered = true;
        group.leaveGroup();
    });
    other.join();
    EXPECT_TRUE(entered);
}
