#include "extension/rfb/InputQueue.h"

#include "platform/loop/SystemClock.h"
#include "ui/views/window/UWindow.h"

#include <gtest/gtest.h>

#include <thread>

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

} // namespace
