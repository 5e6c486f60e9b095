#include "extension/rfb/InputRate.h"

#include <gtest/gtest.h>

using Quillmark::int64;
using Quillmark::RFB::InputRate;

namespace {

constexpr int64 kSecond = 1000000;
constexpr int64 kStart = 7 * kSecond;
constexpr int64 kInterval = kSecond / InputRate::kEventsPerSecond;

// A burst goes at once, the events after it one interval apart; a pause gives the burst back.
TEST(InputRate, ABurstGoesAtOnceAndThenThePace)
{
    InputRate rate;
    for (int64 i = 0; i < InputRate::kBurst; ++i)
        ASSERT_EQ(rate.take(kStart), kStart) << "event " << i;
    EXPECT_EQ(rate.take(kStart), kStart + kInterval);
    EXPECT_EQ(rate.take(kStart + kInterval), kStart + 2 * kInterval);
    EXPECT_FALSE(rate.isOverrun(kStart + kInterval));
    const int64 rested = kStart + 2 * kSecond;
    for (int64 i = 0; i < InputRate::kBurst; ++i)
        ASSERT_EQ(rate.take(rested), rested) << "event " << i << " after the pause";
}

// Hands at their fastest keep to the pace for as long as they go on.
TEST(InputRate, AHandIsNeverHeldBack)
{
    const struct {
        const char* what;
        int64 eventsPerSecond;
    } hands[] = { { "clicks", 20 }, { "a held key's repeats", 40 }, { "a wheel spun fast", 100 } };
    for (const auto& hand : hands) {
        InputRate rate;
        for (int64 now = kStart; now < kStart + 60 * kSecond; now += kSecond / hand.eventsPerSecond)
            ASSERT_EQ(rate.take(now), now) << hand.what;
    }
}

// A client that waits for each place as it is given stays held, also when its thread wakes
// late now and then, and is past the second bound once held for its time without a break;
// one that falls back below the pace is not.
TEST(InputRate, HeldWithoutABreakIsPastTheSecondBound)
{
    InputRate rate;
    int64 now = kStart;
    for (int64 i = 0; i < InputRate::kBurst; ++i)
        rate.take(now);
    const int64 heldFrom = now;
    for (int64 i = 0; now - heldFrom < InputRate::kDropAfterMicroseconds; ++i) {
        EXPECT_FALSE(rate.isOverrun(now));
        now = rate.take(now) + (i % 50 == 0 ? 2 * kInterval : 0);
    }
    EXPECT_TRUE(rate.isOverrun(now));

    InputRate steady;
    for (int64 i = 0; i < InputRate::kBurst; ++i)
        steady.take(kStart);
    int64 at = kStart;
    for (int64 i = 0; i < 100; ++i)
        at = steady.take(at);
    // A pause of a second: the next event goes at once, and the hold is over.
    at += kSecond;
    EXPECT_EQ(steady.take(at), at);
    EXPECT_FALSE(steady.isOverrun(at + InputRate::kDropAfterMicroseconds));
}

} // namespace
