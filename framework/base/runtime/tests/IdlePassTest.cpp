/*
 * Checks the idle pass: the order of its steps, what a nested, suspended or throttled pass leaves
 * out, and how its lists cope with callbacks that change them. Recorders write into counters or a
 * shared journal, and std::function members let a test act on the pass from inside a callback.
 * Most tests call onIdle by hand; the two that wait for the event loop use the default
 * constructor. Deferred changes and posted messages go through UpdateHandler and FMessenger, which
 * are reached by their instance functions, so tests that add a dependent remove it at the end.
 */
#include "base/runtime/idle/IIdleHandler.h"
#include "base/runtime/idle/IdlePass.h"

#include "base/core/object/FObject.h"
#include "base/objects/object/CmObject.h"
#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/idle/IIdleFrontStep.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/core/runtime/UpdateHandler.h"
#include "platform/loop/EventLoop.h"
#include "platform/process/Thread.h"
#include "platform/tests/support/EventLoopRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Quillmark;

namespace {

class Handler : public FObject, public IIdleHandler {
public:
    QM_REFCOUNT_METHODS(FObject)
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // The idle interface is answered here; every other id falls through to the base.
        if (answerInterface<IIdleHandler>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }

    void onIdle() override
    {
        // Counted before the action runs, so an action can recognise its first call by calls == 1.
        ++calls;
        threads.push_back(platform::currentThreadId());
        if (action)
            action();
    }

    int calls = 0;
    // One entry per call, in call order.
    std::vector<platform::ThreadId> threads;
    std::function<void()> action;
};

} // namespace

TEST(IdlePass, IdleTickCallsHandlersOnTheMainThread)
{
    IdlePass idlePass;
    // Constructing a pass is enough to make it the one that instance() returns.
    EXPECT_EQ(IdlePass::instance(), &idlePass);
    Handler handler;
    EXPECT_EQ(idlePass.registerIdleHandler(&handler), kResultOk);
    // Waiting for three calls shows that the tick repeats and does not fire just once.
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return handler.calls >= 3; }));
    for (platform::ThreadId thread : handler.threads)
        EXPECT_EQ(thread, platform::currentThreadId());

    EXPECT_EQ(idlePass.unregisterIdleHandler(&handler), kResultOk);
    // A handler that is no longer registered is refused with an error, not ignored.
    EXPECT_EQ(idlePass.unregisterIdleHandler(&handler), kInvalidArgument);
    int calls = handler.calls;
    idlePass.onIdle();
    EXPECT_EQ(handler.calls, calls);
}

TEST(IdlePass, APassCallsEachRegistrationInOrder)
{
    IdlePass idlePass;
    std::vector<int> order;
    Handler first;
    Handler second;
    first.action = [&] { order.push_back(1); };
    second.action = [&] { order.push_back(2); };
    idlePass.registerIdleHandler(&first);
    idlePass.registerIdleHandler(&second);
    // The list keeps duplicates: a handler registered twice is called twice, each time in its own
    // place, giving 1, 2, 1.
    idlePass.registerIdleHandler(&first);
    idlePass.onIdle();
    EXPECT_EQ(order, (std::vector<int> { 1, 2, 1 }));
}

TEST(IdlePass, HandlersMayChangeTheListDuringAPass)
{
    IdlePass idlePass;
    Handler late;
    Handler adding;
    Handler leaving;
    adding.action = [&] {
        // Without this guard each pass would register the late handler once more, and its count
        // would outgrow the number of passes.
        if (adding.calls == 1)
            idlePass.registerIdleHandler(&late);
    };
    leaving.action = [&] { idlePass.unregisterIdleHandler(&leaving); };
    idlePass.registerIdleHandler(&adding);
    idlePass.onIdle();
    EXPECT_EQ(late.calls, 1) << "a handler added during a pass is reached in that pass";

    idlePass.registerIdleHandler(&leaving);
    idlePass.onIdle();
    idlePass.onIdle();
    // The handler removed itself in the first of the two passes, so the second no longer finds it,
    // while the other two have run in all three passes.
    EXPECT_EQ(leaving.calls, 1);
    EXPECT_EQ(adding.calls, 3);
    EXPECT_EQ(late.calls, 3);
}

TEST(IdlePass, ANestedPassSkipsTheHandlers)
{
    IdlePass idlePass;
    Handler handler;
    // If the nested pass called handlers too, this would recurse without end.
    handler.action = [&] { idlePass.onIdle(); };
    idlePass.registerIdleHandler(&handler);
    idlePass.onIdle();
    EXPECT_EQ(handler.calls, 1);
}

namespace {

// Writes each step of a pass that reaches it into one journal.
using Journal = std::vector<std::string>;

class FrontStep : public IIdleFrontStep {
public:
    explicit FrontStep(Journal& journal)
        : journal(journal)
    {
    }
    void onIdleFront(int32 now) override
    {
        journal.push_back("front");
        // Keeps the tick the pass hands over, so a test can compare it with the clock it set.
        ticks.push_back(now);
    }
    // A reference, so that several recorders share one journal and their entries stand in call
    // order.
    Journal& journal;
    std::vector<int32> ticks;
};

class IdleObject : public CmObject {
public:
    IdleObject(Journal& journal, std::string name)
        : journal(journal)
        , name(std::move(name))
    {
    }
    int32 handleMessage(FMessage& message) override
    {
        std::string received = message.getName();
        // An "Idle" message is logged with the object's name, any other with the message's name,
        // which keeps idle calls and posted messages apart in one journal.
        journal.push_back(received == "Idle" ? "Idle " + name : "message " + received);
        // Runs after the entry is written, so whatever it triggers comes later in the journal.
        if (action)
            action();
        return 1;
    }
    Journal& journal;
    std::string name;
    std::function<void()> action;
};

// Tells the journal when it is freed.
class Released : public CmObject {
public:
    explicit Released(Journal& journal)
        : journal(journal)
    {
    }
    // Logged from the destructor, so the entry proves that the last reference is gone, not merely
    // that one was released.
    ~Released() override { journal.push_back("released"); }
    Journal& journal;
};

class ChangeWatcher : public FObject {
public:
    explicit ChangeWatcher(Journal& journal)
        : journal(journal)
    {
    }
    void update(FUnknown*, int32) override { journal.push_back("change"); }
    Journal& journal;
};

// Time moves only when sleep is called or a test sets now, which makes the throttle's results
// exact.
class FakeClock : public IIdleClock {
public:
    int32 ticks() override { return now; }
    void sleep(int32 milliseconds) override
    {
        sleeps.push_back(milliseconds);
        // Added as unsigned so that the tick wraps; overflow of a signed addition would be
        // undefined.
        now = static_cast<int32>(static_cast<uint32>(now) + static_cast<uint32>(milliseconds));
    }
    int32 now = 1000;
    std::vector<int32> sleeps;
};

} // namespace

TEST(IdlePass, APassRunsItsStepsInOrderAndANestedPassOnlyDelivers)
{
    IdlePass idlePass(false);
    FakeClock clock;
    idlePass.setClock(&clock);
    Journal journal;
    FrontStep front(journal);
    idlePass.setFrontStep(&front);
    IdleObject first(journal, "first");
    IdleObject late(journal, "late");
    first.action = [&] {
        // When this runs in the first pass the journal holds "front" and "Idle first", so its size
        // is 2 and the late object is added.
        if (journal.size() < 3)
            idlePass.addIdleObject(&late);
    };
    idlePass.addIdleObject(&first);
    Handler handler;
    handler.action = [&] { journal.push_back("handler"); };
    idlePass.registerIdleHandler(&handler);
    // Hands over the new object's only reference; the pass frees it in its tail.
    idlePass.releaseLater(new Released(journal));
    FObject source;
    ChangeWatcher watcher(journal);
    UpdateHandler* updates = UpdateHandler::instance(true);
    updates->addDependent(&source, &watcher);
    updates->deferUpdates(&source, 1);
    IdleObject receiver(journal, "receiver");
    FMessenger::instance()->postMessage(&receiver, new FMessage("Posted"));

    EXPECT_TRUE(idlePass.onIdle());
    // Idle objects come before handlers, and the tail of releases, deferred changes and posted
    // messages comes last. The late object is still reached, although it joined while the list was
    // being walked.
    EXPECT_EQ(journal, (Journal { "front", "Idle first", "Idle late", "handler", "released", "change", "message Posted" }));
    EXPECT_EQ(front.ticks, (std::vector<int32> { 1000 }));
    EXPECT_EQ(idlePass.lastIdleTick(), 1000);

    // From inside a handler: no front step, no "Idle", no handlers, but the tail runs.
    journal.clear();
    // Both objects leave so that any "Idle" entry in the next journal would be an error.
    idlePass.removeIdleObject(&first);
    idlePass.removeIdleObject(&late);
    handler.action = [&] {
        journal.push_back("handler");
        idlePass.releaseLater(new Released(journal));
        updates->deferUpdates(&source, 1);
        FMessenger::instance()->postMessage(&receiver, new FMessage("Nested"));
        idlePass.onIdle();
        // Must stay the last statement, because it destroys the lambda that is running. With the
        // action cleared, later passes log no "handler".
        handler.action = nullptr;
    };
    idlePass.onIdle();
    // Each queued item shows up once, though both the nested and the outer pass reach their tail.
    EXPECT_EQ(journal, (Journal { "front", "handler", "released", "change", "message Nested" }));

    // Changes deferred by what the messages ran reach their dependents in the same pass.
    journal.clear();
    receiver.action = [&] { updates->deferUpdates(&source, 1); };
    FMessenger::instance()->postMessage(&receiver, new FMessage("Late"));
    idlePass.onIdle();
    // The change follows the message that deferred it, so changes have to be delivered again after
    // the messages have run.
    EXPECT_EQ(journal, (Journal { "front", "message Late", "change" }));
    // Cuts the link before the source and watcher on the stack go out of scope.
    updates->removeDependent(&source, nullptr);
}

TEST(IdlePass, ALeavingObjectMakesNoOtherMissItsCall)
{
    // During the call of `caller`, `leaver` leaves the list; the first pass is journalled.
    struct Case {
        std::string caller;
        std::string leaver;
        Journal pass;
    };
    // The leaver is the caller itself, one already called, or one still ahead. In the second case
    // a loop that only counted up would go wrong: c runs at index 2, removing a shifts d from
    // index 3 to 2, and the next index, 3, is past the end. In the third case c leaves before its
    // turn and is rightly not called.
    const Case cases[] = {
        { "b", "b", { "Idle a", "Idle b", "Idle c", "Idle d" } },
        { "c", "a", { "Idle a", "Idle b", "Idle c", "Idle d" } },
        { "b", "c", { "Idle a", "Idle b", "Idle d" } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.caller + " removes " + test.leaver);
        IdlePass idlePass(false);
        Journal journal;
        // Held by pointer so that the addresses given to the pass stay valid while the vector
        // grows.
        std::vector<std::unique_ptr<IdleObject>> objects;
        for (const char* name : { "a", "b", "c", "d" }) {
            objects.push_back(std::make_unique<IdleObject>(journal, name));
            idlePass.addIdleObject(objects.back().get());
        }
        // Works because the objects are created in alphabetical order: "c" gives index 2, the
        // third object.
        auto byName = [&](const std::string& name) { return objects[name[0] - 'a'].get(); };
        IdleObject* leaver = byName(test.leaver);
        // The action stays set, so in the last two cases the second pass removes an object that
        // has already left, which must change nothing.
        byName(test.caller)->action = [&] { idlePass.removeIdleObject(leaver); };
        idlePass.onIdle();
        EXPECT_EQ(journal, test.pass);

        journal.clear();
        idlePass.onIdle();
        Journal next = { "Idle a", "Idle b", "Idle c", "Idle d" };
        std::erase(next, "Idle " + test.leaver);
        EXPECT_EQ(journal, next);
    }
}

TEST(IdlePass, ALeavingHandlerMakesNoOtherMissItsCall)
{
    IdlePass idlePass(false);
    Handler leaving;
    Handler after;
    // Removing the first entry moves the next one into its slot, where a plain index loop would
    // step over it.
    leaving.action = [&] { idlePass.unregisterIdleHandler(&leaving); };
    idlePass.registerIdleHandler(&leaving);
    idlePass.registerIdleHandler(&after);
    idlePass.onIdle();
    EXPECT_EQ(leaving.calls, 1);
    EXPECT_EQ(after.calls, 1);
}

TEST(IdlePass, ASuspendedPassDeliversNothing)
{
    IdlePass idlePass(false);
    Journal journal;
    FrontStep front(journal);
    idlePass.setFrontStep(&front);
    IdleObject receiver(journal, "receiver");
    idlePass.addIdleObject(&receiver);
    FMessenger::instance()->postMessage(&receiver, new FMessage("Posted"));
    // Returns the previous setting: false here, true when the pass is resumed below.
    EXPECT_FALSE(idlePass.setSuspended(true));
    EXPECT_FALSE(idlePass.onIdle());
    // Suspension holds back direct delivery too, not just the pass.
    idlePass.deliverPending();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(idlePass.setSuspended(false));
    EXPECT_TRUE(idlePass.onIdle());
    // The message posted before the suspension stayed queued and arrives once the pass resumes.
    EXPECT_EQ(journal, (Journal { "front", "Idle receiver", "message Posted" }));
}

TEST(IdlePass, AnObjectQueuedTwiceIsReleasedTwice)
{
    IdlePass idlePass(false);
    Journal journal;
    auto* object = new Released(journal);
    // Makes two references, one for each of the two queued releases. The single "released" entry
    // then comes from the second release.
    object->addRef();
    idlePass.releaseLater(object);
    idlePass.releaseLater(object);
    idlePass.onIdle();
    EXPECT_EQ(journal, (Journal { "released" }));
    // A further pass finds the queue empty and must not release the object again.
    idlePass.onIdle();
    EXPECT_EQ(journal.size(), 1U);
}

TEST(IdlePass, TheThrottleSleepsWhenTheNextPassIsNotDue)
{
    IdlePass idlePass(false);
    FakeClock clock;
    idlePass.setClock(&clock);
    // The deadline is 1008 with the clock at 1000, so the pass is 8 ms early.
    idlePass.setNextIdleDeadline(clock.now + 8);
    idlePass.onIdle(true);
    EXPECT_EQ(clock.sleeps, (std::vector<int32> { 5 }));
    // The new deadline counts from the clock after the sleep, 1005 + 10, and not from the old
    // deadline of 1008.
    EXPECT_EQ(idlePass.nextIdleDeadline(), 1000 + 15);
    EXPECT_EQ(idlePass.lastIdleTick(), 1005);

    // Due (5 ms ahead at most): no sleep; a pass without throttle leaves the deadline.
    clock.now = idlePass.nextIdleDeadline() - 5;
    idlePass.onIdle(true);
    EXPECT_EQ(clock.sleeps.size(), 1U);
    // The clock stands at 1010, so the deadline becomes 1020.
    EXPECT_EQ(idlePass.nextIdleDeadline(), clock.now + 10);
    idlePass.onIdle(false);
    EXPECT_EQ(idlePass.nextIdleDeadline(), clock.now + 10);

    // Across the wrap of the tick count.
    clock.now = 0x7FFFFFFE;
    // As a signed number this deadline is negative and looks long past, yet the wrapped difference
    // from 0x7FFFFFFE is 6 ms. That is more than 5, so the pass has to sleep.
    idlePass.setNextIdleDeadline(static_cast<int32>(0x80000004U));
    idlePass.onIdle(true);
    EXPECT_EQ(clock.sleeps.size(), 2U);
}

TEST(IdlePass, AnIdlePassDeliversChangesDeferedByAnotherThread)
{
    IdlePass idlePass;
    class Dependent : public FObject {
    public:
        void update(FUnknown*, int32 message) override
        {
            messages.push_back(message);
            threads.push_back(platform::currentThreadId());
        }
        std::vector<int32> messages;
        std::vector<platform::ThreadId> threads;
    };
    FObject source;
    Dependent dependent;
    UpdateHandler* updates = UpdateHandler::instance(true);
    updates->addDependent(&source, &dependent);
    // Joining first means the change has surely been deferred and nothing else touches the
    // vectors. The empty check then shows that deferring did not deliver on the other thread.
    std::thread([&] { updates->deferUpdates(&source, 7); }).join();
    EXPECT_TRUE(dependent.messages.empty());

    // Has to be an ASSERT: on a timeout the call to front() below would read an empty vector.
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return !dependent.messages.empty(); }));
    EXPECT_EQ(dependent.messages, (std::vector<int32> { 7 }));
    EXPECT_EQ(dependent.threads.front(), platform::currentThreadId());
    updates->removeDependent(&source, nullptr);
}
