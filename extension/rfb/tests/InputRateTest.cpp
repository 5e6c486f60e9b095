#include "extension/rfb/InputRate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using Quillmark::int64;
using Quillmark::uint8;
using Quillmark::RFB::InputRate;

namespace {

constexpr int64 kSecond = 1000000;
constexpr int64 kStart = 7 * kSecond;
constexpr int64 kInterval = kSecond / InputRate::kEventsPerSecond;
// Pointer buttons 1 and 8, and the wheel's buttons 4 to 7 (up, down, left, right).
constexpr uint8 kLeftButton = 0x1;
constexpr uint8 kEighthButton = 0x80;
constexpr uint8 kWheelButtons[] = { 0x8, 0x10, 0x20, 0x40 };

// A client's pointer mask, sent at a time.
struct Sent {
    int64 at;
    uint8 mask;
};

// A wheel turned stepsPerSecond for seconds with the button: each step its press and its
// release, sent together as viewers send them, or (spread) the release half a step later.
std::vector<Sent> spin(uint8 button, int64 stepsPerSecond, int64 seconds, bool spread = false)
{
    std::vector<Sent> sent;
    const int64 step = kSecond / stepsPerSecond;
    for (int64 at = kStart; at < kStart + seconds * kSecond; at += step) {
        sent.push_back({ at, button });
        sent.push_back({ spread ? at + step / 2 : at, 0 });
    }
    return sent;
}

// The mask's buttons pressed and released in turn, changesPerSecond changes for seconds.
std::vector<Sent> toggled(uint8 mask, int64 changesPerSecond, int64 seconds)
{
    std::vector<Sent> sent;
    int64 i = 0;
    for (int64 at = kStart; at < kStart + seconds * kSecond; at += kSecond / changesPerSecond)
        sent.push_back({ at, uint8(i++ % 2 == 0 ? mask : 0) });
    return sent;
}

// What became of a client's pointer input.
struct Paced {
    // The longest time from an event's sending to its going on to the panel.
    int64 longestLag = 0;
    // When the client was dropped; 0 when it was not.
    int64 droppedAt = 0;
    size_t handedOn = 0;
};

// Takes the events as the client's receive thread does (ServerConnection::pointerEvent and
// keepPace): each in its order once the one before it went, at once when it takes no place,
// else at the time its place goes, the client dropped once it is past the second bound.
Paced paced(const std::vector<Sent>& sent)
{
    InputRate rate;
    Paced result;
    uint8 lastMask = 0;
    int64 free = 0;
    for (const Sent& event : sent) {
        const int64 now = std::max(event.at, free);
        int64 goes = now;
        if (InputRate::takesPlace(lastMask, event.mask)) {
            goes = rate.take(now);
            if (rate.isOverrun(now)) {
                result.droppedAt = now;
                return result;
            }
        }
        lastMask = event.mask;
        free = goes;
        result.longestLag = std::max(result.longestLag, goes - event.at);
        ++result.handedOn;
    }
    return result;
}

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
    InputRate keys;
    for (int64 now = kStart; now < kStart + 60 * kSecond; now += kSecond / 40)
        ASSERT_EQ(keys.take(now), now) << "a held key's repeats";
    const struct {
        const char* what;
        std::vector<Sent> sent;
    } hands[] = { { "clicks", toggled(kLeftButton, 20, 60) }, { "a wheel spun fast", spin(kWheelButtons[0], 100, 60) } };
    for (const auto& hand : hands) {
        const Paced taken = paced(hand.sent);
        EXPECT_EQ(taken.droppedAt, 0) << hand.what;
        EXPECT_EQ(taken.handedOn, hand.sent.size()) << hand.what;
        EXPECT_EQ(taken.longestLag, 0) << hand.what;
    }
}

// A wheel step, its button's press and release, takes one place: the press's. Every other
// change of the buttons takes one, a motion none.
TEST(InputRate, AWheelStepTakesOnePlace)
{
    for (const uint8 wheel : kWheelButtons) {
        const uint8 other = wheel == kWheelButtons[0] ? kWheelButtons[1] : kWheelButtons[0];
        EXPECT_TRUE(InputRate::takesPlace(0, wheel)) << int(wheel);
        EXPECT_FALSE(InputRate::takesPlace(wheel, 0)) << int(wheel);
        EXPECT_FALSE(InputRate::takesPlace(wheel, wheel)) << int(wheel);
        // Released while a button, or another of the wheel's, is held.
        EXPECT_FALSE(InputRate::takesPlace(uint8(wheel | kLeftButton), kLeftButton)) << int(wheel);
        EXPECT_FALSE(InputRate::takesPlace(uint8(wheel | other), other)) << int(wheel);
        EXPECT_TRUE(InputRate::takesPlace(other, uint8(wheel | other))) << int(wheel);
        // Released in a change that presses another button or lets go of one too.
        EXPECT_TRUE(InputRate::takesPlace(wheel, kLeftButton)) << int(wheel);
        EXPECT_TRUE(InputRate::takesPlace(wheel, other)) << int(wheel);
        EXPECT_TRUE(InputRate::takesPlace(uint8(wheel | kLeftButton), 0)) << int(wheel);
    }
    EXPECT_FALSE(InputRate::takesPlace(0, 0));
    EXPECT_FALSE(InputRate::takesPlace(kLeftButton, kLeftButton));
    EXPECT_TRUE(InputRate::takesPlace(0, kLeftButton));
    EXPECT_TRUE(InputRate::takesPlace(kLeftButton, 0));
    EXPECT_TRUE(InputRate::takesPlace(0, kEighthButton));
    EXPECT_TRUE(InputRate::takesPlace(kEighthButton, 0));
}

// A free-spinning wheel gives two hundred steps a second, four hundred changes: for ten
// seconds it is neither dropped nor late by more than a quarter of a second, on each of the
// wheel's buttons, its releases sent with its presses or between them.
TEST(InputRate, AFreeSpinningWheelIsNeitherDroppedNorLate)
{
    for (const uint8 wheel : kWheelButtons) {
        for (const bool spread : { false, true }) {
            const std::string what = "button mask " + std::to_string(wheel) + (spread ? ", spread" : "");
            const std::vector<Sent> sent = spin(wheel, 200, 10, spread);
            ASSERT_EQ(sent.size(), 4000U);
            const Paced taken = paced(sent);
            EXPECT_EQ(taken.droppedAt, 0) << what;
            EXPECT_EQ(taken.handedOn, sent.size()) << what;
            EXPECT_LE(taken.longestLag, kSecond / 4) << what;
        }
    }
}

// A program that sends a thousand changes a second, of a button or of the wheel (five
// hundred steps), is slowed past what a hand would notice and dropped within ten seconds.
TEST(InputRate, AProgramFarFasterThanAHandIsSlowedAndDropped)
{
    for (const uint8 mask : { kLeftButton, kWheelButtons[0], kWheelButtons[3] }) {
        const std::vector<Sent> sent = toggled(mask, 1000, 10);
        ASSERT_EQ(sent.size(), 10000U);
        const Paced taken = paced(sent);
        EXPECT_NE(taken.droppedAt, 0) << int(mask);
        EXPECT_LT(taken.droppedAt, kStart + 10 * kSecond) << int(mask);
        EXPECT_GT(taken.longestLag, kSecond / 4) << int(mask);
        EXPECT_LT(taken.handedOn, sent.size()) << int(mask);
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
