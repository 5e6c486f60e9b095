// The document's Dante watch against the local services simulator (CMM and conmon on
// their loopback ports), in a network namespace of its own with the veth pair whose first
// interface the document selects, browsing through the DNS-SD stand-in.
#include "NetNamespace.h"

#include "platform/tests/support/WatchedChild.h"
#include "dante/tests/FakeDnsSd.h"
#include "dante/wrapper/WrapperTime.h"
#include "document/CrewlinkDoc.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <net/if.h>
#include <thread>

using TestSupport::WatchedChild;

namespace {

// The wrapper's waits for a service (1000 rounds of 10 ms) a hundredth as long.
void shortSleep(std::int64_t milliseconds)
{
    // One millisecond becomes 10 microseconds: a 10 ms round sleeps 0.1 ms, so 1000 rounds ask for
    // 0.1 s instead of 10 s.
    std::this_thread::sleep_for(std::chrono::microseconds(milliseconds * 10));
}

class DanteWatch : public ::testing::Test {
protected:
    // Run first inside the test's namespace.
    void prepare()
    {
        ASSERT_TRUE(makeVethPair());
        // New interfaces need not be listed at once, so the list is refreshed until both ends of
        // the pair can be there.
        ASSERT_TRUE(eventually([this] {
            doc->interfaces().interfaceListRefresh();
            return doc->interfaceList().interfaceListCount() >= 2;
        }));
        doc->interfaces().interfaceListSelect(0);
        selected = doc->interfaceList().interfaceListSelectedName().toStdString();
        other = selected == "v0" ? "v1" : "v0";
        // This setting and the sleep hook are static and outlive the document, so TearDown puts
        // both back for the next test.
        CrewlinkDoc::setDanteRetryPause(1);
        // The direct connection records an attempt at the moment it is signalled, without waiting
        // for the event loop.
        QObject::connect(
            doc.get(), &CrewlinkDoc::signalDanteAttempt, doc.get(), [this](int attempt) { attempts.push_back(attempt); }, Qt::DirectConnection);
    }
    void TearDown() override
    {
        // The document goes first, while the shortened waits still hold and the simulator process
        // is still running.
        doc.reset();
        Dante::setSleepHook(nullptr);
        CrewlinkDoc::setDanteRetryPause(CrewlinkDoc::DanteRetryPauseMs);
    }
    void startServices()
    {
        std::string interfaces[2] = { selected, other };
        std::vector<std::string> arguments { std::getenv("QM_SIM_DANTE_LOCAL") };
        for (const std::string& name : interfaces) {
            arguments.push_back("--interface");
            arguments.push_back(name + ":" + std::to_string(if_nametoindex(name.c_str())) + ":127.0.0.1");
        }
        services = std::make_unique<WatchedChild>(arguments, WatchedChild::kNoBound);
        // Waiting for this line keeps a test from opening the document against a simulator that is
        // still starting.
        ASSERT_EQ(services->nextLine(), "ready\n") << services->report();
    }
    void command(const std::string& line)
    {
        // One reply is read for each command, which keeps later replies matched to their commands.
        services->write((line + "\n").c_str());
        EXPECT_EQ(services->nextLine(), "ok\n") << line << services->report();
    }
    // Runs the event loop for the time, or until the condition holds.
    bool processFor(
        std::chrono::milliseconds time, const std::function<bool()>& done = [] { return false; })
    {
        // The condition is tested after each round of events and once more when the time is up.
        // With the default condition the loop runs for the whole time and returns false.
        auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }

    // QCoreApplication keeps references to argc and argv, so they are members declared before it
    // and outlive it.
    int argc = 1;
    char name[8] = "test";
    char* argv[1] = { name };
    QCoreApplication app { argc, argv };
    QObject window;
    dante::fake::FakeDnsSd dnssd;
    std::unique_ptr<CrewlinkDoc> doc = std::make_unique<CrewlinkDoc>(&window);
    std::string selected;
    std::string other;
    std::unique_ptr<WatchedChild> services;
    std::vector<int> attempts;
};

TEST_F(DanteWatch, OpensOnTheServiceWhileTheEventLoopRunsAndStopsItsPumps)
{
    RUN_IN_NET_NAMESPACE();
    prepare();
    startServices();
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    // initDante() blocks its caller, so the ticks can rise during it just if it keeps the event
    // loop running.
    timer.start(1);
    ASSERT_TRUE(doc->initDante());
    EXPECT_TRUE(doc->isDanteOpen());
    EXPECT_EQ(attempts, std::vector<int> { 1 });
    EXPECT_GT(ticks, 0) << "the open ran in the worker, the timer here";
    EXPECT_EQ(doc->findChildren<QThread*>().size(), 4u) << "the four pumps";

    auto start = std::chrono::steady_clock::now();
    doc->stopDante();
    EXPECT_FALSE(doc->isDanteOpen());
    EXPECT_TRUE(doc->findChildren<QThread*>().empty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << "each pump ends within its wait";
    // A second stop on a closed interface has to be harmless.
    doc->stopDante();
}

TEST_F(DanteWatch, AServiceThatIsDownFailsAfterEveryAttemptAndLeavesNothingRunning)
{
    RUN_IN_NET_NAMESPACE();
    prepare();
    // No services were started, so each attempt runs through its waits to the end; the hook keeps
    // that short.
    Dante::setSleepHook(shortSleep);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(1);
    EXPECT_FALSE(doc->initDante());
    EXPECT_EQ(int(attempts.size()), CrewlinkDoc::DanteAttempts);
    EXPECT_EQ(attempts.back(), CrewlinkDoc::DanteAttempts);
    // The bound is loose, one tick for every two attempts, so that a slow machine does not fail
    // the test.
    EXPECT_GT(ticks, CrewlinkDoc::DanteAttempts / 2);
    EXPECT_FALSE(doc->isDanteOpen());
    EXPECT_TRUE(doc->findChildren<QThread*>().empty());
}

TEST_F(DanteWatch, TheInterfaceOpensAgainOnlyWhenTheServiceMovesToAnotherNetworkInterface)
{
    RUN_IN_NET_NAMESPACE();
    prepare();
    startServices();
    ASSERT_TRUE(doc->initDante());
    // The selected interface is still among the current ones, so the attempts must stay at the
    // single entry from initDante() for the full three seconds.
    command("cmm current " + selected + " " + other);
    EXPECT_FALSE(processFor(std::chrono::seconds(3), [&] { return attempts.size() > 1; }))
        << "a change on the used interface posts nothing";

    // Now the selected interface is missing from the current ones, which has to cause a new open.
    command("cmm current " + other);
    EXPECT_TRUE(processFor(std::chrono::seconds(20), [&] { return attempts.size() > 1 && doc->isDanteOpen(); }))
        << "event 1013 opened it again";
    // Reopening counts its attempts from 1 again, so the last entry is 1 although the list has
    // grown.
    EXPECT_EQ(attempts.back(), 1);
    EXPECT_EQ(doc->findChildren<QThread*>().size(), 4u);
}

TEST_F(DanteWatch, ReconfiguringMovesTheServiceToTheSelectedInterface)
{
    RUN_IN_NET_NAMESPACE();
    prepare();
    startServices();
    // The service sits on the interface that the document did not select, so the two differ when
    // reconfigureDante() runs.
    command("cmm current " + other);
    ASSERT_TRUE(doc->initDante());
    doc->reconfigureDante();
    EXPECT_TRUE(doc->isDanteOpen());
    doc->stopDante();
    doc->reconfigureDante();
    EXPECT_FALSE(doc->isDanteOpen()) << "closed: nothing to configure";
}

} // namespace
