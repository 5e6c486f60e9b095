#include "platform/tests/support/WatchedChild.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>

namespace {

// What a test waits in until the watched program has done its part or ended.
struct Freed {
    void free()
    {
        {
            std::lock_guard guard(lock);
            freed = true;
        }
        change.notify_all();
    }
    void await()
    {
        std::unique_lock held(lock);
        change.wait(held, [&] { return freed; });
    }
    std::mutex lock;
    std::condition_variable change;
    bool freed = false;
};

} // namespace

// A program that ends while the test waits on it sets the wait free at once, and the report
// names its exit status and its last lines, of its standard output and error alike.
TEST(WatchedChild, AProgramThatEndsEarlySetsTheWaitFreeAndIsReported)
{
    Freed wait;
    TestSupport::WatchedChild child(
        { "/bin/sh", "-c", "for i in 1 2 3 4 5 6 7 8 9; do echo line $i; done; echo cannot go on >&2; exit 3" },
        [&] { wait.free(); });
    ASSERT_TRUE(child.started());
    wait.await();
    EXPECT_FALSE(child.running());
    EXPECT_EQ(child.wait(), 3);
    const std::string report = child.report();
    EXPECT_NE(report.find("/bin/sh exited with status 3; its last output:\n"), std::string::npos) << report;
    EXPECT_NE(report.find("line 3\n"), std::string::npos) << report;
    EXPECT_EQ(report.find("line 2\n"), std::string::npos) << "only the last lines: " << report;
    EXPECT_NE(report.find("cannot go on\n"), std::string::npos) << report;
}

// A program that runs past its bound is killed and reported so; one that is still running
// and one that reads its input and ends well are told apart.
TEST(WatchedChild, AProgramPastItsBoundIsKilledAndOneThatEndsWellIsNot)
{
    Freed wait;
    TestSupport::WatchedChild silent(
        { "/bin/sleep", "30" }, [&] { wait.free(); }, 200);
    EXPECT_NE(silent.report().find("/bin/sleep is still running, printing nothing"), std::string::npos)
        << silent.report();
    wait.await();
    EXPECT_EQ(silent.wait(), -1);
    EXPECT_NE(silent.report().find("ran past its bound of 200 ms and was killed"), std::string::npos)
        << silent.report();

    TestSupport::WatchedChild echo({ "/bin/cat" });
    EXPECT_TRUE(echo.write("echoed\n"));
    EXPECT_EQ(echo.wait(), 0);
    EXPECT_EQ(echo.report(), "/bin/cat exited with status 0; its last output:\nechoed\n");
    EXPECT_FALSE(echo.write("too late\n")) << "a write to a program that ended fails";

    TestSupport::WatchedChild missing({ "/nonexistent/program" });
    EXPECT_EQ(missing.wait(), -1);
    EXPECT_NE(missing.report().find("could not be started"), std::string::npos) << missing.report();
}
