#include "extension/rfb/SendQueue.h"

#include "base/objects/streams/FMemoryStream.h"
#include "platform/loop/SystemClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <malloc.h>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::RFB;

namespace {

constexpr int64 kBacklog = 100;
constexpr int64 kStuckMs = 3000;
constexpr int64 kWatchMs = 10;
// How long a test waits for a condition at most.
constexpr int64 kPatienceMs = 10000;

bool neverOverdue()
{
    return false;
}

std::string textOf(const SendQueue::Message& message)
{
    return std::string(reinterpret_cast<const char*>(message.bytes.get()) + message.sent,
        size_t(message.length - message.sent));
}

// A socket for the queue's write through: it takes up to room bytes at once (all of them
// while room is negative), or fails while failing is set; wire keeps what it took.
struct FakeSocket {
    std::string wire;
    int64 room = -1;
    bool failing = false;

    SendQueue::WriteAtOnce writer()
    {
        return [this](const uint8* bytes, int64 length) -> int64 {
            if (failing)
                return -1;
            const int64 taken = room < 0 ? length : std::min(room, length);
            wire.append(reinterpret_cast<const char*>(bytes), size_t(taken));
            if (room >= 0)
                room -= taken;
            return taken;
        };
    }
};

} // namespace

// Without a write through, a stream's bytes are queued in its own memory, which the stream
// gives up, and a copy's in memory of the queue's; the send thread takes them in order.
TEST(SendQueue, TakesAStreamsMemoryWithoutACopyAndKeepsTheOrder)
{
    SendQueue queue(kBacklog, kStuckMs);
    FMemoryStream stream;
    ASSERT_TRUE(stream.reserve(4));
    stream.writeRaw("part", 4);
    const uint8* written = stream.getData();
    ASSERT_TRUE(queue.take(stream));
    EXPECT_EQ(stream.getSize(), 0);
    EXPECT_EQ(stream.getData(), nullptr);
    const uint8 rest[] = { 'r', 'e', 's', 't', '!' };
    ASSERT_TRUE(queue.copy(rest, sizeof(rest)));

    std::vector<SendQueue::Message> batch;
    ASSERT_TRUE(queue.next(batch, kWatchMs, neverOverdue));
    ASSERT_EQ(batch.size(), 2U);
    EXPECT_EQ(batch[0].bytes.get(), written);
    EXPECT_EQ(textOf(batch[0]), "part");
    EXPECT_NE(batch[1].bytes.get(), rest);
    EXPECT_EQ(textOf(batch[1]), "rest!");
}

// A small message written into a block reserved for a large part holds no more than about its
// bytes once queued, as the backlog counts them; a part that fills its block keeps it.
TEST(SendQueue, ASmallMessageHoldsNoRoomOfAPart)
{
    constexpr int64 kPart = 16384;
    constexpr int64 kSmall = 100;
    SendQueue queue(2 * kPart, kStuckMs);
    FMemoryStream small;
    ASSERT_TRUE(small.reserve(kPart));
    const std::string bytes(size_t(kPart), 's');
    small.writeRaw(bytes.data(), kSmall);
    FMemoryStream part;
    ASSERT_TRUE(part.reserve(kPart));
    part.writeRaw(bytes.data(), kPart);
    const uint8* partBlock = part.getData();
    ASSERT_TRUE(queue.take(small));
    ASSERT_TRUE(queue.take(part));

    std::vector<SendQueue::Message> batch;
    ASSERT_TRUE(queue.next(batch, kWatchMs, neverOverdue));
    ASSERT_EQ(batch.size(), 2U);
    ASSERT_EQ(batch[0].length, kSmall);
    EXPECT_LT(malloc_usable_size(batch[0].bytes.get()), size_t(2 * kSmall));
    EXPECT_EQ(textOf(batch[0]), bytes.substr(0, size_t(kSmall)));
    EXPECT_EQ(batch[1].bytes.get(), partBlock);
}

// Past the backlog, which counts the batch being sent until the send thread drops it, and
// once closed, a message is refused (a taken stream is emptied all the same); the send thread
// gives up when told it is overdue, and when the queue is closed.
TEST(SendQueue, RefusesPastTheBacklogAndOnceClosed)
{
    SendQueue queue(kBacklog, kStuckMs);
    const uint8 bytes[kBacklog] = {};
    ASSERT_TRUE(queue.copy(bytes, kBacklog - 1));
    FMemoryStream over;
    over.writeRaw(bytes, 2);
    EXPECT_FALSE(queue.take(over));
    EXPECT_EQ(over.getSize(), 0);
    std::vector<SendQueue::Message> batch;
    ASSERT_TRUE(queue.next(batch, kWatchMs, neverOverdue));
    EXPECT_FALSE(queue.copy(bytes, 2)) << "the batch being sent counts";
    EXPECT_TRUE(queue.copy(bytes, 1));
    ASSERT_TRUE(queue.next(batch, kWatchMs, neverOverdue));
    EXPECT_TRUE(queue.copy(bytes, kBacklog - 1)) << "the batch sent before no longer counts";

    SendQueue idle(kBacklog, kStuckMs);
    int32 asked = 0;
    EXPECT_FALSE(idle.next(batch, kWatchMs, [&] { return ++asked == 2; }));
    EXPECT_EQ(asked, 2);

    queue.close();
    EXPECT_FALSE(queue.copy(bytes, 1));
    EXPECT_FALSE(queue.next(batch, kWatchMs, neverOverdue));
}

// While nothing waits and the send thread sends nothing, bytes go out at once on the giving
// thread, a stream keeping its block; what the socket does not take waits, and so does
// everything after it until the send thread has sent it, so the wire keeps the order.
TEST(SendQueue, WritesThroughWhileIdleAndQueuesTheRestInOrder)
{
    FakeSocket socket;
    SendQueue queue(kBacklog, kStuckMs, socket.writer());
    FMemoryStream stream;
    ASSERT_TRUE(stream.reserve(16));
    stream.writeRaw("first", 5);
    const uint8* block = stream.getData();
    ASSERT_TRUE(queue.take(stream));
    EXPECT_EQ(socket.wire, "first");
    EXPECT_EQ(stream.getSize(), 0);
    EXPECT_EQ(stream.getData(), block) << "a stream written through keeps its block";

    socket.room = 3;
    stream.writeRaw("second", 6);
    ASSERT_TRUE(queue.take(stream));
    socket.room = -1;
    ASSERT_TRUE(queue.copy(reinterpret_cast<const uint8*>("third"), 5));
    EXPECT_EQ(socket.wire, "firstsec") << "nothing passes what waits";

    std::vector<SendQueue::Message> batch;
    ASSERT_TRUE(queue.next(batch, kWatchMs, neverOverdue));
    ASSERT_EQ(batch.size(), 2U);
    EXPECT_EQ(textOf(batch[0]), "ond");
    EXPECT_EQ(textOf(batch[1]), "third");
    ASSERT_TRUE(queue.copy(reinterpret_cast<const uint8*>("fourth"), 6));
    EXPECT_EQ(socket.wire, "firstsec") << "nothing passes the batch being sent";
    ASSERT_TRUE(queue.next(batch, kWatchMs, neverOverdue));
    ASSERT_EQ(batch.size(), 1U);
    EXPECT_EQ(textOf(batch[0]), "fourth");

    // Once the send thread has sent its batch and nothing waits, bytes go through again;
    // a stream's block larger than the queue keeps goes with them.
    EXPECT_FALSE(queue.next(batch, kWatchMs, [] { return true; }));
    const std::string large(size_t(SendQueue::kKeptCapacity + 1), 'l');
    FMemoryStream big;
    big.writeRaw(large.data(), int64(large.size()));
    ASSERT_TRUE(queue.take(big));
    EXPECT_EQ(big.getData(), nullptr);
    EXPECT_EQ(socket.wire, "firstsec" + large);
}

// A write through that fails closes the queue: the message and every one after it are
// refused, and the send thread ends.
TEST(SendQueue, AFailedWriteThroughClosesTheQueue)
{
    FakeSocket socket;
    socket.failing = true;
    SendQueue queue(kBacklog, kStuckMs, socket.writer());
    FMemoryStream stream;
    stream.writeRaw("gone", 4);
    EXPECT_FALSE(queue.take(stream));
    EXPECT_EQ(stream.getSize(), 0);
    socket.failing = false;
    EXPECT_FALSE(queue.copy(reinterpret_cast<const uint8*>("after"), 5));
    std::vector<SendQueue::Message> batch;
    EXPECT_FALSE(queue.next(batch, kWatchMs, neverOverdue));
    EXPECT_EQ(socket.wire, "");
}

// A batch that the send thread got nothing of for the stuck bound refuses what comes; bytes
// of it going out restart the bound, so a client that reads a large batch slowly stays.
TEST(SendQueue, ABatchStuckPastTheBoundRefusesUntilItsBytesGoOut)
{
    constexpr int64 kShortStuckMs = 500;
    constexpr int64 kLargeBacklog = 100 * kBacklog;
    SendQueue queue(kLargeBacklog, kShortStuckMs);
    const uint8 bytes[1] = {};
    ASSERT_TRUE(queue.copy(bytes, 1));
    std::vector<SendQueue::Message> batch;
    ASSERT_TRUE(queue.next(batch, kWatchMs, neverOverdue));
    const int64 until = platform::monotonicMicroseconds() / 1000 + kPatienceMs;
    while (queue.copy(bytes, 1) && platform::monotonicMicroseconds() / 1000 < until)
        platform::sleepMilliseconds(int(kWatchMs));
    EXPECT_FALSE(queue.copy(bytes, 1));
    queue.progressed();
    EXPECT_TRUE(queue.copy(bytes, 1));
}
