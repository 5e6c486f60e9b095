#include "extension/rfb/SendQueue.h"

#include "base/objects/streams/FMemoryStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <malloc.h>
#include <string>

using namespace Quillmark;
using namespace Quillmark::RFB;

namespace {

constexpr int64 kBacklog = 100;
constexpr int64 kStuckMs = 3000;
constexpr int64 kWatchMs = 10;

bool neverOverdue()
{
    return false;
}

} // namespace

// A stream's bytes are queued in its own memory, which the stream gives up, and a copy's in
// memory of the queue's; the send thread takes them in order.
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

    SendQueue::Message message;
    ASSERT_TRUE(queue.next(message, kWatchMs, neverOverdue));
    EXPECT_EQ(message.bytes.get(), written);
    EXPECT_EQ(message.length, 4);
    EXPECT_EQ(std::memcmp(message.bytes.get(), "part", 4), 0);
    ASSERT_TRUE(queue.next(message, kWatchMs, neverOverdue));
    EXPECT_NE(message.bytes.get(), rest);
    ASSERT_EQ(message.length, int64(sizeof(rest)));
    EXPECT_EQ(std::memcmp(message.bytes.get(), rest, sizeof(rest)), 0);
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

    SendQueue::Message message;
    ASSERT_TRUE(queue.next(message, kWatchMs, neverOverdue));
    ASSERT_EQ(message.length, kSmall);
    EXPECT_LT(malloc_usable_size(message.bytes.get()), size_t(2 * kSmall));
    EXPECT_EQ(std::memcmp(message.bytes.get(), bytes.data(), size_t(kSmall)), 0);
    ASSERT_TRUE(queue.next(message, kWatchMs, neverOverdue));
    EXPECT_EQ(message.bytes.get(), partBlock);
}

// Past the backlog, and once closed, a message is refused (a taken stream is emptied all the
// same); the send thread gives up when told it is overdue, and when the queue is closed.
TEST(SendQueue, RefusesPastTheBacklogAndOnceClosed)
{
    SendQueue queue(kBacklog, kStuckMs);
    const uint8 bytes[kBacklog] = {};
    ASSERT_TRUE(queue.copy(bytes, kBacklog - 1));
    FMemoryStream over;
    over.writeRaw(bytes, 2);
    EXPECT_FALSE(queue.take(over));
    EXPECT_EQ(over.getSize(), 0);
    EXPECT_TRUE(queue.copy(bytes, 1));

    SendQueue idle(kBacklog, kStuckMs);
    SendQueue::Message message;
    int32 asked = 0;
    EXPECT_FALSE(idle.next(message, kWatchMs, [&] { return ++asked == 2; }));
    EXPECT_EQ(asked, 2);

    queue.close();
    EXPECT_FALSE(queue.copy(bytes, 1));
    EXPECT_FALSE(queue.next(message, kWatchMs, neverOverdue));
}
