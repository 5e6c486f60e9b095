/*
 * Drives a counter that tracks position and size for writes and seeks but keeps no bytes, so a dry
 * run yields the length of some output.
 */
#include "base/core/object/OPtr.h"
#include "base/objects/streams/FStreamCounter.h"

#include <gtest/gtest.h>

using namespace Quillmark;

TEST(FStreamCounter, CountsWritesAndSeeksWithoutStoring)
{
    OPtr<FStreamCounter> counter = adoptRef(new FStreamCounter);
    char bytes[100] = {};
    EXPECT_EQ(counter->writeRaw(bytes, 100), 100);
    EXPECT_EQ(counter->readRaw(bytes, 10), 0);
    // An end seek counts backwards: 100 - 10 = 90.
    EXPECT_EQ(counter->seek(10, FStreamer::kSeekEnd), 90);
    EXPECT_EQ(counter->size(), 100);
    // A negative target is clamped to 0, while the unknown mode 3 returns -1 and leaves the
    // position alone.
    EXPECT_EQ(counter->seek(-5, FStreamer::kSeekSet), 0);
    EXPECT_EQ(counter->seek(3, 3), -1);
    EXPECT_EQ(counter->tell(), 0);
    EXPECT_EQ(counter->seek(200, FStreamer::kSeekSet), 200);
    EXPECT_EQ(counter->writeRaw(bytes, 5), 5);
    EXPECT_EQ(counter->getSize(), 205u);
    EXPECT_EQ(counter->seek(-10, FStreamer::kSeekCur), 195);

    OPtr<FStreamCounter> copy(adoptRef(static_cast<FStreamCounter*>(counter->clone())));
    EXPECT_EQ(copy->tell(), 195);
    EXPECT_EQ(copy->size(), 205);
    counter->rewind();
    EXPECT_EQ(counter->tell(), 0);
    // Rewinding clears the size as well as the position.
    EXPECT_EQ(counter->size(), 0);
}

// A producer run against the counter learns the size of what it writes.
TEST(FStreamCounter, MeasuresTypedWrites)
{
    OPtr<FStreamCounter> counter = adoptRef(new FStreamCounter);
    counter->writeInt32(1);
    counter->writeStr8("abc");
    counter->writeDouble(2.0);
    // The three-character string accounts for 8 of these 20 bytes.
    EXPECT_EQ(counter->tell(), 4 + 4 + 4 + 8);
}
