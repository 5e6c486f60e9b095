#include "extension/rfb/InputQueue.h"

#include "base/core/tests/ThreadTestSupport.h"
#include "platform/loop/SystemClock.h"
#include "platform/process/Thread.h"
#include "ui/views/window/UWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Quillmark;
using Quillmark::RFB::InputQueue;

namespace {

InputQueue::Event pointerAt(int32 x, uint8 mask, int32 type)
{
    InputQueue::Event event;
    event.point = Point(x, 0);
    event.buttonMask = mask;
    event.type = type;
    return event;
}

InputQueue::Event keyOf(uint32 symbol)
{
    InputQueue::Event event;
    event.kind = InputQueue::Event::kKey;
    event.keySymbol = symbol;
    event.down = true;
    return event;
}

// Motion merges into the newest queued motion of the same buttons; a press, a release, a
// motion with other buttons and a key each keep an entry of their own, in their order.
TEST(InputQueue, MotionMergesAndButtonChangesAndKeysKeepTheirOrder)
{
    InputQueue queue;
    const InputQueue::Event pushed[] = {
        pointerAt(1, 0, UWindow::kMouseMoved),
        pointerAt(2, 0, UWindow::kMouseMoved),
        pointerAt(3, 1, UWindow::kMousePressed),
        pointerAt(4, 1, UWindow::kMouseMoved),
        pointerAt(5, 1, UWindow::kMouseMoved),
        keyOf(0x41),
        pointerAt(6, 1, UWindow::kMouseMoved),
        pointerAt(7, 0, UWindow::kMouseReleased),
        pointerAt(8, 0, UWindow::kMouseMoved),
    };
    for (const InputQueue::Event& event : pushed)
        ASSERT_TRUE(queue.push(event));
    // Position of each entry taken, 0 for the key.
    const int32 expected[] = { 2, 3, 5, 0, 6, 7, 8 };
    for (int32 x : expected) {
        InputQueue::Event event;
        bool more = false;
        ASSERT_TRUE(queue.pop(event, more));
        EXPECT_EQ(event.kind == InputQueue::Event::kKey ? 0 : event.point.x, x);
    }
    InputQueue::Event none;
    bool more = true;
    EXPECT_FALSE(queue.pop(none, more));
    EXPECT_FALSE(more);
}

// A full queue holds its pusher until an event is taken, and refuses it after the stall.
TEST(InputQueue, AFullQueueSlowsThePusherAndRefusesItPastTheStall)
{
    InputQueue queue;
    for (size_t i = 0; i < InputQueue::kCapacity; ++i)
        ASSERT_TRUE(queue.push(keyOf(uint32(i))));
    std::thread taker([&] {
        platform::sleepMilliseconds(100);
        InputQueue::Event event;
        bool more = false;
        queue.pop(event, more);
    });
    const int64 start = platform::monotonicMicroseconds();
    EXPECT_TRUE(queue.push(keyOf(100)));
    EXPECT_GE(platform::monotonicMicroseconds() - start, 50000);
    taker.join();
    EXPECT_EQ(queue.count(), InputQueue::kCapacity);
    EXPECT_FALSE(queue.push(keyOf(101)));
    EXPECT_GE(platform::monotonicMicroseconds() - start, InputQueue::kStallMs * 1000);
    queue.clear();
    EXPECT_TRUE(queue.push(keyOf(102)));
}

// Each client (each pushing thread) has a queue of its own: one whose queue is full and
// waits for room holds no other, whose event is taken in its turn, after one of the first's.
TEST(InputQueue, AClientWhoseQueueIsFullHoldsNoOther)
{
    InputQueue queue;
    std::atomic<platform::ThreadId> flooder { 0 };
    std::thread flooding([&] {
        flooder = platform::currentThreadId();
        for (size_t i = 0; i <= InputQueue::kCapacity; ++i)
            queue.push(keyOf(uint32(i)));
    });
    ASSERT_TRUE(ThreadTestSupport::waitFor([&] { return queue.count() == InputQueue::kCapacity; }));
    ASSERT_TRUE(ThreadTestSupport::waitUntilBlocked(flooder.load()));
    EXPECT_TRUE(queue.push(keyOf(1000))) << "the other client's event is taken while the first's queue is full";
    EXPECT_EQ(queue.count(), InputQueue::kCapacity + 1);
    InputQueue::Event event;
    bool more = false;
    std::vector<uint32> taken;
    for (int turn = 0; turn < 3 && queue.pop(event, more); ++turn)
        taken.push_back(event.keySymbol);
    EXPECT_EQ(taken, (std::vector<uint32> { 0, 1000, 1 }));
    // The flooder's last event comes once there is room for it.
    EXPECT_TRUE(ThreadTestSupport::waitFor([&] {
        while (queue.pop(event, more))
            taken.push_back(event.keySymbol);
        return taken.size() == InputQueue::kCapacity + 2;
    }));
    flooding.join();
    EXPECT_EQ(taken.back(), uint32(InputQueue::kCapacity));
}

} // namespace
