#include "platform/tests/support/WatchedChild.h"

#include "platform/tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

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
        { "/bin/sh", "-c", "for i in 1 2 3 4 5 6 7 8; do echo line $i; done; sleep 0.1; echo cannot go on >&2; exit 3" },
        TestSupport::WatchedChild::kBoundMs, [&] { wait.free(); });
    ASSERT_TRUE(child.started());
    wait.await();
    EXPECT_FALSE(child.running());
    EXPECT_EQ(child.wait(), 3);
    const std::string report = child.report();
    EXPECT_NE(report.find("/bin/sh exited with status 3; its last output:\n"), std::string::npos) << report;
    EXPECT_NE(report.find("line 2\n"), std::string::npos) << report;
    EXPECT_EQ(report.find("line 1\n"), std::string::npos) << "only the last lines: " << report;
    EXPECT_NE(report.find("cannot go on\n"), std::string::npos) << report;
}

// A program that runs past its bound is killed and reported so; a service without a bound
// runs on while a read of its output gives up, and the destructor ends it.
TEST(WatchedChild, AProgramPastItsBoundIsKilledAndAReadGivesUp)
{
    Freed wait;
    TestSupport::WatchedChild silent({ "sleep", "30" }, 200, [&] { wait.free(); });
    EXPECT_NE(silent.report().find("sleep is still running, printing nothing"), std::string::npos) << silent.report();
    wait.await();
    EXPECT_EQ(silent.wait(), -1);
    EXPECT_NE(silent.report().find("ran past its bound of 200 ms and was killed"), std::string::npos)
        << silent.report();

    TestSupport::WatchedChild service({ "sleep", "30" }, TestSupport::WatchedChild::kNoBound);
    EXPECT_EQ(service.nextLine(100), "");
    EXPECT_TRUE(service.running());

    TestSupport::WatchedChild missing({ "/nonexistent/program" });
    EXPECT_EQ(missing.wait(), -1);
    EXPECT_EQ(missing.nextLine(), "");
    EXPECT_NE(missing.report().find("could not be started"), std::string::npos) << missing.report();
}

// Its standard output is read by lines or by counts, apart from its standard error, which
// the report shows as well; what is left when it ends is read at once.
TEST(WatchedChild, ItsOutputIsReadByLinesAndCounts)
{
    TestSupport::WatchedChild echo({ "/bin/sh", "-c", "echo aside >&2; exec cat" });
    EXPECT_TRUE(echo.write("echoed\nand more"));
    EXPECT_EQ(echo.nextLine(), "echoed\n");
    EXPECT_EQ(echo.read(4), "and ");
    echo.closeInput();
    EXPECT_EQ(echo.nextLine(), "more");
    EXPECT_EQ(echo.wait(), 0);
    EXPECT_NE(echo.report().find("exited with status 0; its last output:\n"), std::string::npos) << echo.report();
    EXPECT_NE(echo.report().find("aside\n"), std::string::npos) << echo.report();
    EXPECT_FALSE(echo.write("too late\n")) << "a write to a program that ended fails";
}

// stop ends a service that ignores SIGTERM, killing it after the grace, and sets free a
// read that waits on it meanwhile.
TEST(WatchedChild, StopEndsAServiceThatIgnoresTheRequestAndFreesItsReader)
{
    TestSupport::WatchedChild stubborn(
        { "/bin/sh", "-c", "trap '' TERM; echo ready; while :; do sleep 0.1; done" }, TestSupport::WatchedChild::kNoBound);
    ASSERT_EQ(stubborn.nextLine(), "ready\n");
    std::string unread = "not read";
    std::thread reader([&] { unread = stubborn.nextLine(); });
    stubborn.stop();
    reader.join();
    EXPECT_EQ(unread, "");
    EXPECT_FALSE(stubborn.running());
    EXPECT_NE(stubborn.report().find("was ended by signal 9"), std::string::npos) << stubborn.report();
}

// A program run to its end answers its exit code, in the folder and with the variables
// given, and a shell command its standard output alone; one that cannot run answers as a
// shell does.
TEST(WatchedChild, AProgramRunToItsEndAnswersItsCodeAndItsOutput)
{
    EXPECT_EQ(TestSupport::runProgram("/bin/sh", { "-c", "[ \"$PWD\" = / ] && [ \"$QM_GIVEN\" = yes ] && exit 7" },
                  { { "QM_GIVEN", "yes" } }, "/"),
        7);
    EXPECT_EQ(TestSupport::runProgram("/nonexistent/program", {}, {}, "/"), 127);
    EXPECT_EQ(TestSupport::outputOf("echo out; echo aside >&2"), "out\n");
}
