/*
 * Exercises the host's run loop bare, with a clock and descriptors that the test owns, through the
 * host context, and with loaded modules whose ticks and posted work must arrive through it. The
 * tests drive the loop themselves with runOnce. LoadedModule carries a module from load to
 * terminate and gives access to its exported functions. The event record lives in the module's
 * image and may outlast a case, so counts are compared with earlier readings, not with zero.
 */
#include "host/core/HostContext.h"
#include "host/modules/HostModule.h"
#include "host/runtime/HostRunLoop.h"
#include "host/tests/RunLoopModuleEvents.h"

#include "base/core/object/OPtr.h"
#include "base/modules/components/IPluginBase.h"
#include "platform/process/DynamicLibrary.h"
#include "platform/process/Thread.h"
#include "platform/loop/WakeupEvent.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace Quillmark;
using hostsim::HostRunLoop;

namespace {

// Milliseconds. It bounds waits that should end early, so a lost wake-up fails after ten seconds
// instead of hanging the run.
constexpr int32 kPatience = 10000;

// Counts its calls; as a callback's context.
struct Calls {
    int count = 0;
    // Optional work done inside the callback, after the count, so a test can change the loop in
    // the middle of a pass.
    std::function<void()> action;

    // The registrations made with this function differ only in their context, which must point to
    // a Calls that is still alive when the loop calls back.
    static void call(void* context)
    {
        auto* calls = static_cast<Calls*>(context);
        ++calls->count;
        if (calls->action)
            calls->action();
    }
};

// The host's clock, moved by the test.
struct TestClock {
    std::int64_t now = 1000;
    HostRunLoop::Clock clock()
    {
        // The lambda keeps a pointer to this TestClock, so the clock must outlive the loop that
        // reads it.
        return [this] { return now; };
    }
};

// The clock starts at 1000, so the 10 ms timer is first called at 1010. At 1045 it has missed
// 1020, 1030 and 1040 and gets one call for them. The next is due at 1045 + 10 = 1055, so 1054
// brings none; a fixed grid would have called at 1050.
TEST(HostRunLoop, TimersTickByTheHostsClockAndMergeMissedPeriods)
{
    TestClock time;
    OPtr<HostRunLoop> loop = adoptRef(new HostRunLoop(time.clock()));
    Calls tens;
    Calls fast;
    ASSERT_EQ(loop->addTimer(10, &Calls::call, &tens), kResultOk);
    // The same function with the same context is a duplicate: the answer is kResultFalse and the
    // timer still gives one call for a period.
    EXPECT_EQ(loop->addTimer(10, &Calls::call, &tens), kResultFalse);
    EXPECT_EQ(loop->addTimer(10, nullptr, &tens), kInvalidArgument);
    ASSERT_EQ(loop->addTimer(0, &Calls::call, &fast), kResultOk) << "at least 1 ms";

    loop->runOnce(0);
    EXPECT_EQ(tens.count, 0);
    EXPECT_EQ(fast.count, 0);
    time.now += 1;
    loop->runOnce(0);
    EXPECT_EQ(fast.count, 1);
    time.now += 9;
    loop->runOnce(0);
    EXPECT_EQ(tens.count, 1);
    time.now += 35;
    loop->runOnce(0);
    EXPECT_EQ(tens.count, 2) << "missed periods give one call";
    time.now += 9;
    loop->runOnce(0);
    EXPECT_EQ(tens.count, 2) << "the next period counts from the call";

    EXPECT_EQ(loop->removeTimer(&Calls::call, &tens), kResultOk);
    EXPECT_EQ(loop->removeTimer(&Calls::call, &tens), kResultFalse);
    time.now += 100;
    loop->runOnce(0);
    EXPECT_EQ(tens.count, 2);
    // The 1 ms timer alone is left, so the refused additions above added nothing.
    EXPECT_EQ(loop->countTimers(), 1);
}

TEST(HostRunLoop, ServesReadyDescriptorsAndSkipsOnesRemovedInThePass)
{
    OPtr<HostRunLoop> loop = adoptRef(new HostRunLoop);
    platform::WakeupEvent first;
    platform::WakeupEvent second;
    Calls firstCalls;
    Calls secondCalls;
    firstCalls.action = [&] {
        first.clear();
        // The callback ends its own registration and then that of the other ready descriptor,
        // which the pass has not served yet. The loop must look again before each call. The
        // expected counts rely on the first registration being served first.
        EXPECT_EQ(loop->unregisterDescriptor(first.descriptor(), &firstCalls), kResultOk);
        EXPECT_EQ(loop->unregisterDescriptor(second.descriptor(), &secondCalls), kResultOk);
    };
    const auto events = IHostRunLoop::kReadable;
    ASSERT_EQ(loop->registerDescriptor(first.descriptor(), events, &Calls::call, &firstCalls), kResultOk);
    ASSERT_EQ(loop->registerDescriptor(second.descriptor(), events, &Calls::call, &secondCalls), kResultOk);
    EXPECT_EQ(loop->registerDescriptor(first.descriptor(), events, &Calls::call, &firstCalls), kResultFalse);
    EXPECT_EQ(loop->registerDescriptor(-1, events, &Calls::call, &firstCalls), kInvalidArgument);
    // These three lines use a context not registered for this descriptor, so the refusal comes
    // from the mask or the missing callback and not from a duplicate.
    EXPECT_EQ(loop->registerDescriptor(first.descriptor(), 0, &Calls::call, &secondCalls), kInvalidArgument);
    EXPECT_EQ(loop->registerDescriptor(first.descriptor(), 4, &Calls::call, &secondCalls), kInvalidArgument);
    EXPECT_EQ(loop->registerDescriptor(first.descriptor(), events, nullptr, &secondCalls), kInvalidArgument);

    loop->runOnce(0);
    EXPECT_EQ(firstCalls.count + secondCalls.count, 0) << "nothing ready";
    first.signal();
    second.signal();
    loop->runOnce(kPatience);
    EXPECT_EQ(firstCalls.count, 1);
    EXPECT_EQ(secondCalls.count, 0) << "removed by the first callback of the pass";
    EXPECT_EQ(loop->countDescriptors(), 0);
    EXPECT_EQ(loop->unregisterDescriptor(first.descriptor(), &firstCalls), kResultFalse);
    loop->runOnce(-1); // nothing could end this wait: it returns at once
}

TEST(HostRunLoop, TheHostContextAnswersItsRunLoop)
{
    OPtr<hostsim::HostContext> context = adoptRef(new hostsim::HostContext);
    OPtr<IHostRunLoop> runLoop = adoptRef(
        queryInterfaceOf<IHostRunLoop>(static_cast<IHostServiceDirectory*>(context.get())));
    // Both sides are converted to the same interface first, because two faces of one object may
    // have different addresses.
    EXPECT_EQ(runLoop.get(), static_cast<IHostRunLoop*>(&context->runLoop()));
}

// A run-loop test module that the host loaded, with its service initialized.
class LoadedModule {
public:
    explicit LoadedModule(const char* path, FUnknown* context)
        : m_module(hostsim::HostModule::load(path))
    {
        if (!m_module)
            return;
        // A second handle, for the exports. The tests rely on it reaching the image that
        // HostModule loaded: the record found through it is the one the service updates.
        m_library = platform::openLibrary(path);
        events = reinterpret_cast<RunLoopModuleEvents* (*)()>(
            platform::librarySymbol(m_library, "GetRunLoopModuleEvents"))();
        post = reinterpret_cast<void (*)()>(platform::librarySymbol(m_library, "PostFromCallingThread"));
        setTicking = reinterpret_cast<void (*)(bool)>(platform::librarySymbol(m_library, "SetTicking"));
        TUID cid;
        TUID iid;
        kRunLoopServiceClassId.toTUID(cid);
        IPluginBase::iid.toTUID(iid);
        // Stays null if the factory refuses, and then initializeResult keeps kResultFailed and
        // isRunning() is false.
        void* made = nullptr;
        m_module->factory().createClassInstance(cid, iid, &made);
        m_service = adoptRef(static_cast<IPluginBase*>(made));
        if (m_service)
            initializeResult = m_service->initialize(context);
    }

    ~LoadedModule()
    {
        // The service's code lies in the library, so it is terminated and released before the
        // handle is closed. m_module goes after this body, as a member.
        if (m_service)
            m_service->terminate();
        m_service = nullptr;
        if (m_library)
            platform::closeLibrary(m_library);
    }

    bool isRunning() const { return m_service && initializeResult == kResultOk; }
    // Ends the service while the library stays loaded, so events can still be read. Clearing
    // m_service keeps the destructor from terminating it again. It needs a service that was made.
    void terminate()
    {
        m_service->terminate();
        m_service = nullptr;
    }

    RunLoopModuleEvents* events = nullptr;
    void (*post)() = nullptr;
    void (*setTicking)(bool) = nullptr;
    tresult initializeResult = kResultFailed;

private:
    std::unique_ptr<hostsim::HostModule> m_module;
    platform::LibraryHandle m_library = nullptr;
    OPtr<IPluginBase> m_service;
};

bool runHostUntil(HostRunLoop& loop, const std::function<bool()>& condition)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatience);
    // The condition is tested before the deadline, so success in the last pass counts even when it
    // comes late. Passes wait at most 100 ms, so the deadline is looked at regularly.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        loop.runOnce(100);
    }
    return true;
}

TEST(HostRunLoop, TwoModulesGetTheirTicksAndPostedMessagesOnTheHostsMainThread)
{
    OPtr<hostsim::HostContext> context = adoptRef(new hostsim::HostContext);
    HostRunLoop& loop = context->runLoop();
    {
        LoadedModule first(QM_RUN_LOOP_MODULE_A, static_cast<IHostServiceDirectory*>(context.get()));
        LoadedModule second(QM_RUN_LOOP_MODULE_B, static_cast<IHostServiceDirectory*>(context.get()));
        ASSERT_TRUE(first.isRunning());
        ASSERT_TRUE(second.isRunning());
        ASSERT_NE(first.events, second.events) << "each module has its own copy";
        EXPECT_EQ(loop.countDescriptors(), 4) << "each module's wake-up and idle tick";
        // A module may stay loaded from an earlier case: its counts go on from there.
        const RunLoopModuleEvents firstBefore = *first.events;
        const RunLoopModuleEvents secondBefore = *second.events;

        // The worker has ended before the loop runs again, so its posts must be kept until a later
        // pass on this thread.
        std::thread worker([&] {
            first.post();
            second.post();
        });
        worker.join();
        auto served = [](const RunLoopModuleEvents& now, const RunLoopModuleEvents& before) {
            return now.ticks >= before.ticks + 3 && now.messages > before.messages && now.postedWork > before.postedWork;
        };
        ASSERT_TRUE(runHostUntil(
            loop, [&] { return served(*first.events, firstBefore) && served(*second.events, secondBefore); }));
        platform::ThreadId main = platform::currentThreadId();
        for (const auto& [events, before] : { std::pair(first.events, &firstBefore), std::pair(second.events, &secondBefore) }) {
            EXPECT_EQ(events->mainThread, main);
            EXPECT_NE(events->postingThread, main);
            EXPECT_FALSE(events->servedElsewhere);
            // The wait above asked only for growth; here each post must have been served exactly
            // once.
            EXPECT_EQ(events->messages, before->messages + 1);
            EXPECT_EQ(events->postedWork, before->postedWork + 1);
        }

        first.terminate();
        EXPECT_EQ(loop.countDescriptors(), 2) << "terminate detaches the module";
        int32 ticks = first.events->ticks;
        ASSERT_TRUE(runHostUntil(loop, [&] { return second.events->ticks >= ticks + 3; }));
        EXPECT_EQ(first.events->ticks, ticks);
    }
    // The second module was left to its destructor, so this also shows that the destructor's
    // terminate detaches it.
    EXPECT_EQ(loop.countDescriptors(), 0);
    EXPECT_EQ(loop.countTimers(), 0);
}

TEST(HostRunLoop, AWorkersPostWakesTheWaitingHost)
{
    OPtr<hostsim::HostContext> context = adoptRef(new hostsim::HostContext);
    LoadedModule module(QM_RUN_LOOP_MODULE_A, static_cast<IHostServiceDirectory*>(context.get()));
    ASSERT_TRUE(module.isRunning());
    // A tick would end the single runOnce below, perhaps before the post arrives. Without ticks
    // only the post can end it early.
    module.setTicking(false);
    ASSERT_EQ(context->runLoop().countDescriptors(), 1) << "the wake-up alone";
    int32 served = module.events->postedWork;

    std::thread worker([&] {
        // Gives the host time to begin its wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        module.post();
    });
    context->runLoop().runOnce(kPatience);
    worker.join();
    EXPECT_EQ(module.events->postedWork, served + 1);
}

TEST(HostRunLoop, AModuleAnswersFailureWithoutAHostRunLoop)
{
    OPtr<FObject> offersNone = adoptRef(new FObject);
    for (FUnknown* context : { static_cast<FUnknown*>(nullptr), static_cast<FUnknown*>(offersNone.get()) }) {
        LoadedModule module(QM_RUN_LOOP_MODULE_A, context);
        // kResultFalse differs from the kResultFailed that initializeResult starts with, so this
        // also shows that the module loaded and its initialize ran, both with no context and with
        // one that offers no run loop.
        EXPECT_EQ(module.initializeResult, kResultFalse);
    }
}

} // namespace
