#include "extension/rfb/SendQueue.h"

#include "base/objects/streams/FMemoryStream.h"

#include <gtest/gtest.h>

#include <cstring>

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
