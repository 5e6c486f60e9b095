/*
 * Drives the event loop pass by pass and checks its timers, posted callbacks, socket watches and
 * the power monitor built on its timers. Time comes from g_now, a microsecond count that the tests
 * set themselves, so deadlines can be tested to the microsecond without sleeping. Callbacks write
 * into small recorder structs passed as context, and the tests compare those records after each
 * pass. The fixture gives each test a new loop and puts the normal clock source back afterwards.
 */
#include "dante/tests/FakeClock.h"
#include "dante/stack/io/Clock.h"
#include "dante/stack/io/Environment.h"
#include "dante/stack/io/Loop.h"
#include "dante/stack/io/PowerMonitor.h"

#include <gtest/gtest.h>

#include <vector>

using namespace dante;
using namespace dante::test;

namespace {

class LoopTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The clock is reset and replaced before the loop is created, so that the loop sees fake
        // time from its start. TearDown goes the other way and destroys the loop while the fake
        // clock is still in place.
        g_now = 0;
        aud_clock_set_source(&kFakeClock);
        loop = aud_loop_create();
        ASSERT_NE(loop, nullptr);
    }
    void TearDown() override
    {
        EXPECT_EQ(aud_loop_destroy(loop), AUD_SUCCESS);
        aud_clock_set_source(nullptr);
    }
    // One pass that does not wait, at the given time.
    void passAt(std::int64_t microseconds)
    {
        g_now = microseconds;
        aud_utime_t noWait { 0, 0 };
        // A failed ASSERT here leaves this helper only; the calling test carries on with its next
        // line.
        ASSERT_EQ(aud_loop_run_once(loop, &noWait), AUD_SUCCESS);
    }

    aud_loop* loop = nullptr;
};

struct Firings {
    std::vector<std::int64_t> at;
    static void record(aud_timer*, void* context)
    {
        // Stores the fake time of the pass that ran the callback, not the time the timer was due.
        // The two agree in the tests because passes are made exactly at the due times.
        static_cast<Firings*>(context)->at.push_back(g_now);
    }
};

} // namespace

TEST_F(LoopTest, TimesCarryMicrosecondsIntoSeconds)
{
    // 900000 + 200000 microseconds is 1100000, so one second is carried over and 100000 remain.
    aud_utime_t sum = aud_utime_add({ 1, 900000 }, { 0, 200000 });
    EXPECT_EQ(sum.tv_sec, 2);
    EXPECT_EQ(sum.tv_usec, 100000);

    g_now = 500000;
    aud_utime_t now {};
    EXPECT_EQ(aud_get_time(&now), AUD_SUCCESS);
    EXPECT_EQ(now.tv_sec, 0);
    EXPECT_EQ(now.tv_usec, 500000);
    EXPECT_EQ(aud_get_time(nullptr), AUD_ERR_INVALIDPARAMETER);
}

TEST_F(LoopTest, OneShotAndPeriodicTimersFireWhenDue)
{
    Firings oneShot, periodic;
    aud_timer* single = nullptr;
    aud_timer* repeating = nullptr;
    ASSERT_EQ(aud_timer_create(loop, Firings::record, &oneShot, &single), AUD_SUCCESS);
    ASSERT_EQ(aud_timer_create(loop, Firings::record, &periodic, &repeating), AUD_SUCCESS);
    EXPECT_EQ(aud_timer_due(single), nullptr) << "idle";

    // The same two values mean different things to the two starts. The one-shot timer adds them
    // and is due at 2.1 s. The periodic timer fires first at 1.9 s and uses 0.2 s as its period,
    // giving 2.1 s and 2.3 s next.
    aud_utime_t due { 1, 900000 }, delay { 0, 200000 };
    ASSERT_EQ(aud_timer_start_oneshot(single, &due, &delay), AUD_SUCCESS);
    ASSERT_EQ(aud_timer_start_periodic(repeating, &due, &delay), AUD_SUCCESS);
    ASSERT_NE(aud_timer_due(single), nullptr);
    EXPECT_EQ(aud_timer_due(single)->tv_sec, 2);
    EXPECT_EQ(aud_timer_due(single)->tv_usec, 100000);

    // The passes at 1899999 and 2099999 are one microsecond early and must fire nothing. The pass
    // at 2100000 serves both timers.
    passAt(1899999);
    passAt(1900000);
    passAt(2099999);
    passAt(2100000);
    passAt(2300000);
    EXPECT_EQ(oneShot.at, (std::vector<std::int64_t> { 2100000 }));
    EXPECT_EQ(periodic.at, (std::vector<std::int64_t> { 1900000, 2100000, 2300000 }));
    EXPECT_FALSE(aud_timer_is_active(single));
    EXPECT_TRUE(aud_timer_is_active(repeating));

    aud_utime_t zero { 0, 0 };
    // A period of zero is refused, as is a one-shot start with neither a time nor a delay.
    EXPECT_EQ(aud_timer_start_periodic(repeating, nullptr, &zero), AUD_ERR_INVALIDPARAMETER);
    EXPECT_EQ(aud_timer_start_oneshot(single, nullptr, nullptr), AUD_ERR_INVALIDPARAMETER);
    EXPECT_EQ(aud_timer_cancel(repeating), AUD_SUCCESS);
    EXPECT_EQ(aud_timer_cancel(repeating), AUD_SUCCESS) << "cancelling an idle timer does nothing";
    EXPECT_EQ(aud_timer_cancel(nullptr), AUD_ERR_INVALIDPARAMETER);
    // By 5 s a live periodic timer would have fired again, so a count still at 3 shows that the
    // cancel took effect.
    passAt(5000000);
    EXPECT_EQ(periodic.at.size(), 3u);
    aud_timer_free(single);
    aud_timer_free(repeating);
}

TEST_F(LoopTest, ATimerReArmedInItsCallbackFiresOnALaterPass)
{
    struct ReArming {
        int fired = 0;
        static void fire(aud_timer* timer, void* context)
        {
            auto* self = static_cast<ReArming*>(context);
            // Re-arms on the first two firings and stops on the third, so the count must settle at
            // 3.
            if (++self->fired < 3) {
                aud_utime_t now { 0, 0 };
                aud_timer_start_oneshot(timer, nullptr, &now);
            }
        }
    } counter;
    aud_timer* timer = nullptr;
    ASSERT_EQ(aud_timer_create(loop, ReArming::fire, &counter, &timer), AUD_SUCCESS);
    aud_utime_t now { 0, 0 };
    aud_timer_start_oneshot(timer, nullptr, &now);
    // The clock stays at 0 for all passes, so the re-armed timer is due immediately each time.
    // What holds it back is the end of the pass, not the time; without that rule one pass would
    // run the callback three times. The fourth pass confirms that nothing is armed any more.
    passAt(0);
    EXPECT_EQ(counter.fired, 1) << "a timer re-armed for now does not fire again in the same pass";
    EXPECT_TRUE(aud_timer_is_active(timer));
    passAt(0);
    passAt(0);
    passAt(0);
    EXPECT_EQ(counter.fired, 3);
    aud_timer_free(timer);
}

TEST_F(LoopTest, ATimerFreedInItsOwnCallbackIsFreedAfterThePass)
{
    struct SelfFreeing {
        static void fire(aud_timer* timer, void* context)
        {
            // The loop is still working with this timer when its callback frees it, so the free
            // must succeed now while the memory stays valid until the pass is over.
            EXPECT_EQ(aud_timer_free(timer), AUD_SUCCESS);
            ++*static_cast<int*>(context);
        }
    };
    int fired = 0;
    aud_utime_t period { 0, 1000 };
    ASSERT_EQ(aud_loop_schedule(loop, SelfFreeing::fire, nullptr, nullptr, &period, &fired, nullptr), AUD_SUCCESS);
    passAt(1000);
    // A periodic timer of 1000 microseconds would be due again here; fired staying at 1 shows that
    // the free also stopped the repetition.
    passAt(2000);
    EXPECT_EQ(fired, 1);
}

TEST_F(LoopTest, PostedCallbacksRunOnTheNextPassAndCancelBySlot)
{
    struct Posted {
        std::vector<int> order;
        static void first(void* context) { static_cast<Posted*>(context)->order.push_back(1); }
        static void second(void* context) { static_cast<Posted*>(context)->order.push_back(2); }
        static void third(void* context) { static_cast<Posted*>(context)->order.push_back(3); }
    } posted;
    // Each post returns an id, counted from 1 within its queue, which a later cancel must present.
    std::uint32_t a = 0, b = 0, c = 0;
    ASSERT_EQ(aud_loop_post(loop, Posted::first, &posted, &a), AUD_SUCCESS);
    ASSERT_EQ(aud_loop_post(loop, Posted::second, &posted, &b), AUD_SUCCESS);
    ASSERT_EQ(aud_loop_post(loop, Posted::third, &posted, &c), AUD_SUCCESS);
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(c, 3u);

    // A cancel must match in id, callback and context together. This keeps a caller with a stale
    // or wrong id from removing somebody else's entry. The refused attempts leave the queue as it
    // was, so the correct one after them still succeeds.
    EXPECT_EQ(aud_loop_cancel_post(loop, b, Posted::first, &posted), AUD_ERR_NOTFOUND) << "another callback";
    EXPECT_EQ(aud_loop_cancel_post(loop, b, Posted::second, nullptr), AUD_ERR_NOTFOUND) << "another context";
    EXPECT_EQ(aud_loop_cancel_post(loop, 9, Posted::second, &posted), AUD_ERR_NOTFOUND);
    EXPECT_EQ(aud_loop_cancel_post(nullptr, b, Posted::second, &posted), AUD_ERR_NOTINITIALISED);
    EXPECT_EQ(aud_loop_cancel_post(loop, b, Posted::second, &posted), AUD_SUCCESS);
    passAt(0);
    // The cancelled entry is skipped and the other two keep the order in which they were posted.
    EXPECT_EQ(posted.order, (std::vector<int> { 1, 3 }));

    std::uint32_t next = 0;
    ASSERT_EQ(aud_loop_post(loop, Posted::first, &posted, &next), AUD_SUCCESS);
    // After the pass new posts go into the second queue, whose ids have the top bit set while the
    // count starts again at 1. The id thus differs from a, which was the first entry of the other
    // queue.
    EXPECT_EQ(next, 0x80000001u) << "the other queue";
}

namespace {

// Counts normal and cancelled calls of a watch handler separately. With removeInHandler set, the
// handler also removes its own watch, for which it needs the loop pointer.
struct WatchLog {
    aud_loop* loop = nullptr;
    bool removeInHandler = false;
    int calls = 0;
    int cancelled = 0;
    static void handler(bool cancelled, aud_socket_t socket, int kind, void* context)
    {
        auto* self = static_cast<WatchLog*>(context);
        // A cancelled call announces that the watch is being taken away, so it is counted and the
        // socket is left alone.
        if (cancelled) {
            ++self->cancelled;
            return;
        }
        ++self->calls;
        if (self->removeInHandler) {
            // Passing no handler asks for removal. The entry is only marked at this point because
            // the loop is still serving it, yet a second removal already reports it as not found.
            EXPECT_EQ(aud_socket_watch(self->loop, socket, kind, nullptr, nullptr, AUD_WATCH_MODE_MUST_EXIST),
                AUD_SUCCESS);
            EXPECT_EQ(aud_socket_watch(self->loop, socket, kind, nullptr, nullptr, AUD_WATCH_MODE_MUST_EXIST),
                AUD_ERR_NOTFOUND)
                << "marked removed";
        }
    }
};

} // namespace

TEST_F(LoopTest, WatchesServeReadySocketsAndFollowTheirModes)
{
    aud_socket_t receiver = AUD_SOCKET_INVALID, sender = AUD_SOCKET_INVALID;
    ASSERT_EQ(aud_socket_create_udp(&receiver), AUD_SUCCESS);
    ASSERT_EQ(aud_socket_create_udp(&sender), AUD_SUCCESS);
    aud_sockaddr_in local;
    aud_sockaddr_from_address(&local, 0x0100007F, 0);
    ASSERT_EQ(aud_socket_bind(receiver, &local), AUD_SUCCESS);
    ASSERT_EQ(aud_socket_local_address(receiver, &local), AUD_SUCCESS);

    WatchLog log { loop };
    ASSERT_EQ(aud_socket_watch(loop, receiver, AUD_WATCH_READ, WatchLog::handler, &log, AUD_WATCH_MODE_MUST_NOT_EXIST),
        AUD_SUCCESS);
    EXPECT_EQ(aud_socket_watch(loop, receiver, AUD_WATCH_READ, WatchLog::handler, &log, AUD_WATCH_MODE_MUST_NOT_EXIST),
        AUD_ERR_ALREADY);
    // Watches are told apart by socket and kind: the receiver has a read watch, but removing a
    // write watch on it finds nothing.
    EXPECT_EQ(aud_socket_watch(loop, receiver, AUD_WATCH_WRITE, nullptr, nullptr, AUD_WATCH_MODE_MUST_EXIST),
        AUD_ERR_NOTFOUND);
    EXPECT_EQ(aud_socket_watch(loop, receiver, AUD_WATCH_KINDS, WatchLog::handler, &log, 0),
        AUD_ERR_INVALIDPARAMETER);
    EXPECT_EQ(aud_socket_watch(loop, AUD_SOCKET_INVALID, AUD_WATCH_READ, WatchLog::handler, &log, 0),
        AUD_ERR_INVALIDPARAMETER);

    passAt(0);
    EXPECT_EQ(log.calls, 0);
    ASSERT_EQ(aud_socket_sendto(sender, "x", 1, &local, nullptr), AUD_SUCCESS);
    // The wait depends on a real socket, so it gets a generous limit in place of the zero wait of
    // passAt.
    aud_utime_t patience { 10, 0 };
    ASSERT_EQ(aud_loop_run_once(loop, &patience), AUD_SUCCESS);
    EXPECT_EQ(log.calls, 1);

    // Removed from its own handler: the watch stays until the pass ends, then is gone.
    log.removeInHandler = true;
    // The handler does not read the datagram, so the socket stays readable and this second pass
    // calls it again without another send.
    ASSERT_EQ(aud_loop_run_once(loop, &patience), AUD_SUCCESS);
    EXPECT_EQ(log.calls, 2);
    EXPECT_EQ(aud_socket_watch(loop, receiver, AUD_WATCH_READ, nullptr, nullptr, AUD_WATCH_MODE_MUST_EXIST),
        AUD_ERR_NOTFOUND);
    // Checks that the entry has really left the table after the pass and is not just marked.
    EXPECT_EQ(loop->registry.sockets[AUD_WATCH_READ].count, 0u);
    passAt(0);
    EXPECT_EQ(log.calls, 2) << "a removed watch is not served";

    log.removeInHandler = false;
    ASSERT_EQ(aud_socket_watch(loop, receiver, AUD_WATCH_READ, WatchLog::handler, &log, 0), AUD_SUCCESS);
    // Removing all watches calls the handler once with cancelled set, which tells its owner that
    // no more calls will come. The sockets are closed after that, when nothing watches them.
    ASSERT_EQ(aud_socket_watch_remove_all(loop), AUD_SUCCESS);
    EXPECT_EQ(log.cancelled, 1);
    aud_socket_close(&receiver);
    aud_socket_close(&sender);
}

namespace {

struct PowerLog {
    std::vector<int> states;
    static void changed(aud_power_state_monitor*, int state, void* context)
    {
        static_cast<PowerLog*>(context)->states.push_back(state);
    }
};

} // namespace

TEST_F(LoopTest, PowerStateMonitorWaitsForTheWakeDelayOnce)
{
    PowerLog log;
    // The fields are filled by position, so a change to their order in the struct must be followed
    // here. The { 2, 0 } is the wake delay of two seconds, and the monitor starts out awake.
    aud_power_state_monitor monitor { nullptr, loop, nullptr, { 2, 0 }, AUD_POWER_STATE_AWAKE, PowerLog::changed, &log };

    aud_power_state_monitor_event(&monitor, AUD_POWER_EVENT_RESUME_AUTOMATIC);
    EXPECT_TRUE(log.states.empty()) << "a resume while awake does nothing";

    aud_power_state_monitor_event(&monitor, AUD_POWER_EVENT_SUSPEND);
    aud_power_state_monitor_event(&monitor, AUD_POWER_EVENT_RESUME_SUSPEND);
    aud_timer* delay = monitor.wakeDelayTimer;
    ASSERT_NE(delay, nullptr);
    // A second resume event arrives while the delay is running. It must neither start another
    // timer nor report WAKING twice, which is why the list of states below holds it once.
    aud_power_state_monitor_event(&monitor, AUD_POWER_EVENT_RESUME_AUTOMATIC);
    EXPECT_EQ(monitor.wakeDelayTimer, delay) << "one wake-delay timer";
    EXPECT_EQ(monitor.state, AUD_POWER_STATE_WAKING);

    // The resume came at time 0, so the delay ends at exactly 2000000; one microsecond earlier the
    // monitor is still waking.
    passAt(1999999);
    EXPECT_EQ(monitor.state, AUD_POWER_STATE_WAKING);
    passAt(2000000);
    EXPECT_EQ(monitor.state, AUD_POWER_STATE_AWAKE);
    EXPECT_EQ(monitor.wakeDelayTimer, nullptr);
    EXPECT_EQ(log.states, (std::vector<int> { AUD_POWER_STATE_ASLEEP, AUD_POWER_STATE_WAKING, AUD_POWER_STATE_AWAKE }));

    // A suspend during the delay cancels it.
    log.states.clear();
    aud_power_state_monitor_event(&monitor, AUD_POWER_EVENT_SUSPEND);
    aud_power_state_monitor_event(&monitor, AUD_POWER_EVENT_RESUME_SUSPEND);
    aud_power_state_monitor_event(&monitor, AUD_POWER_EVENT_SUSPEND);
    EXPECT_EQ(monitor.wakeDelayTimer, nullptr);
    // The resume at 2 s would have led to waking at 4 s. A pass at 10 s is well past that, so
    // staying asleep proves that the timer is gone.
    passAt(10000000);
    EXPECT_EQ(monitor.state, AUD_POWER_STATE_ASLEEP);
    EXPECT_EQ(log.states, (std::vector<int> { AUD_POWER_STATE_ASLEEP, AUD_POWER_STATE_WAKING, AUD_POWER_STATE_ASLEEP }));

    // Without a delay a resume wakes at once.
    monitor.wakeDelay = { 0, 0 };
    aud_power_state_monitor_event(&monitor, AUD_POWER_EVENT_RESUME_SUSPEND);
    EXPECT_EQ(monitor.state, AUD_POWER_STATE_AWAKE);
}
