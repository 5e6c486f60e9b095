/*
 * Checks when idle timers deliver, how they are cancelled and when their memory goes, with time
 * under the test's control. The fixture puts a hand-set clock into the controller's idle pass, and
 * a tick of the fake platform runs that pass. A timer due by then sends its message to the
 * receiver, which records the message's name. The watched timer and message raise flags from their
 * destructors, so a test can ask whether they are gone without touching freed memory. Timers are
 * created after the clock is set, because their deadlines count from it.
 */
#include "ui/application/timers/UIdleTimer.h"

#include "base/objects/containers/CmArray.h"
#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/tests/FakeControllerPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::AppTest;

namespace {

// The idle pass's clock, set by the test.
class StepClock : public IIdleClock {
public:
    // The count is kept unsigned so that it wraps cleanly; from 0x80000000 up the cast hands the
    // idle pass a negative number, which the wrap test relies on.
    int32 ticks() override { return int32(now); }
    // Moves the count on instead of waiting, so a sleep costs the test no real time.
    void sleep(int32 milliseconds) override { now += uint32(milliseconds); }
    uint32 now = 1000;
};

class Receiver : public CmObject {
public:
    int32 handleMessage(FMessage& message) override
    {
        names.push_back(message.getName());
        return 1;
    }
    std::vector<std::string> names;
};

// Marks its end, so a test sees when the timer and its message are freed.
class WatchedMessage : public FMessage {
public:
    WatchedMessage(const char8* name, bool& freed)
        : FMessage(name)
        , m_freed(freed)
    {
    }
    ~WatchedMessage() override { m_freed = true; }

private:
    bool& m_freed;
};

class WatchedTimer : public UIdleTimer {
public:
    // adoptRef takes over the message's first reference, so the test holds none and messageFreed
    // can tell when the timer's side has let go.
    WatchedTimer(CmObject* target, int32 milliseconds, bool& freed, bool& messageFreed, CmContainer* owner = nullptr)
        : UIdleTimer(target, milliseconds, adoptRef<FMessage>(new WatchedMessage("Later", messageFreed)), owner)
        , m_freed(freed)
    {
    }
    ~WatchedTimer() override { m_freed = true; }

private:
    // Refers to a flag of the test, which must outlive the timer because the destructor writes to
    // it.
    bool& m_freed;
};

struct IdleTimerFixture : ::testing::Test {
    IdleTimerFixture() { controller.getIdlePass().setClock(&clock); }
    // The clock is a member and dies right after this body, so the idle pass has to drop its
    // pointer here.
    ~IdleTimerFixture() override { controller.getIdlePass().setClock(nullptr); }

    void passAt(uint32 tick)
    {
        // The clock is set first because the pass reads it during the tick.
        clock.now = tick;
        platform.tick();
    }

    // The order matters: the platform must exist before it is installed, and be installed before
    // the controller is built. Destruction runs the other way round.
    FakeControllerPlatform platform;
    PlatformInstalled installed { &platform };
    UController controller { 0 };
    StepClock clock;
    Receiver target;
    bool timerFreed = false;
    bool messageFreed = false;
};

using IdleTimer = IdleTimerFixture;

} // namespace

TEST_F(IdleTimer, DeliversOnceOnThePassThatReachesTheDeadlineThenDisappears)
{
    // No pointer is kept, since the timer frees itself once it has delivered.
    new WatchedTimer(&target, 0, timerFreed, messageFreed);
    EXPECT_TRUE(target.names.empty()) << "a delay of 0 still waits for a pass";
    platform.tick();
    EXPECT_EQ(target.names, (std::vector<std::string> { "Later" }));
    EXPECT_TRUE(timerFreed);
    EXPECT_TRUE(messageFreed);
    platform.tick();
    EXPECT_EQ(target.names.size(), 1U);
}

TEST_F(IdleTimer, TheDeadlineHoldsAcrossTheWrapOfTheTickCount)
{
    struct Case {
        uint32 start;
        int32 delay;
        uint32 early; // a pass that must not deliver
        uint32 due; // the pass that delivers
    };
    // Each due tick is start plus delay in 32 bits: 0xFFFFFFF0 + 0x20 wraps to 0x10. The early
    // pass at 0xFFFFFFFF is only 15 ticks in, yet its number is larger than 0x10, so comparing the
    // plain numbers would deliver too soon.
    const Case cases[] = {
        { 1000, 50, 1049, 1050 },
        { 0x7FFFFFF0, 0x20, 0x7FFFFFFF, 0x80000010 }, // the signed count turns negative
        { 0xFFFFFFF0, 0x20, 0xFFFFFFFF, 0x10 }, // the 32-bit count wraps
        { 0x3FFFFFF0, 0x20, 0x40000000, 0x40000010 },
    };
    for (const Case& c : cases) {
        target.names.clear();
        // The destructor only ever sets the flag, so it is lowered by hand for the next timer.
        timerFreed = false;
        clock.now = c.start;
        new WatchedTimer(&target, c.delay, timerFreed, messageFreed);
        passAt(c.early);
        EXPECT_TRUE(target.names.empty()) << std::hex << c.start << " + " << c.delay << " at " << c.early;
        passAt(c.due);
        EXPECT_EQ(target.names.size(), 1U) << std::hex << c.start << " + " << c.delay << " at " << c.due;
        EXPECT_TRUE(timerFreed);
    }
}

TEST_F(IdleTimer, ReleasingAPendingTimerCancelsItAndTheNextPassFreesIt)
{
    auto* timer = new WatchedTimer(&target, 100, timerFreed, messageFreed);
    EXPECT_TRUE(timer->isPending());
    timer->release();
    EXPECT_FALSE(timerFreed) << "freed by the idle pass, not inside release";
    EXPECT_FALSE(timer->isPending());
    // Tick 1001 is far from the deadline at 1100, so the freeing does not wait for the deadline.
    passAt(clock.now + 1);
    EXPECT_TRUE(timerFreed);
    EXPECT_TRUE(messageFreed);
    // Tick 1201 lies past the old deadline, where a timer still pending would deliver.
    passAt(clock.now + 200);
    EXPECT_TRUE(target.names.empty()) << "cancelled, never delivered";

    // With a reference more a release only drops that one.
    timerFreed = messageFreed = false;
    timer = new WatchedTimer(&target, 0, timerFreed, messageFreed);
    timer->addRef();
    timer->release();
    EXPECT_TRUE(timer->isPending());
    // No platform tick follows, so both the delivery and the freeing checked below happen through
    // this call.
    timer->fireNow();
    EXPECT_EQ(target.names.size(), 1U) << "fireNow delivers whatever the deadline";
    EXPECT_TRUE(timerFreed);
}

TEST_F(IdleTimer, LeavesItsOwnerWhateverTheOwnershipMode)
{
    for (int16 mode : { CmContainer::kNotOwned, CmContainer::kOwned, CmContainer::kShared }) {
        target.names.clear();
        timerFreed = false;
        CmArray owner;
        owner.setOwnership(mode);
        auto* timer = new WatchedTimer(&target, 0, timerFreed, messageFreed, &owner);
        // Two references exist in this mode, so the release drops one and does not cancel, as
        // releasing the sole reference would.
        if (mode == CmContainer::kShared)
            timer->release(); // the owner keeps its own reference
        EXPECT_EQ(owner.count(), 1);
        platform.tick();
        EXPECT_EQ(target.names.size(), 1U) << "mode " << mode << ": survives its removal until delivered";
        EXPECT_EQ(owner.count(), 0) << "mode " << mode;
        EXPECT_TRUE(timerFreed) << "mode " << mode;
    }

    // A cancelled timer leaves its owner too, so the owner holds no freed item.
    timerFreed = false;
    CmArray owner;
    (new WatchedTimer(&target, 0, timerFreed, messageFreed, &owner))->release();
    platform.tick();
    EXPECT_TRUE(timerFreed);
    EXPECT_EQ(owner.count(), 0);
}
