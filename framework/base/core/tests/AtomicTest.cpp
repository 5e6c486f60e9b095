/*
 * Runs the atomic helpers in turn on one counter, so each expected value depends on the calls
 * before it.
 */
#include "base/core/object/Atomic.h"

#include <gtest/gtest.h>

using namespace Quillmark;

TEST(Atomic, HelpersAnswerTheValueBeforeOrAfter)
{
    int32 counter = 10;
    EXPECT_EQ(atomicAdd(counter, 5), 15);
    // Answers the value before the addition and leaves 12.
    EXPECT_EQ(atomicExchangeAdd(counter, -3), 15);
    EXPECT_EQ(atomicIncrement(counter), 12);
    EXPECT_EQ(atomicDecrement(counter), 13);
    EXPECT_EQ(counter, 12);

    EXPECT_FALSE(compareAndSwap(counter, 11, 20));
    EXPECT_EQ(counter, 12);
    EXPECT_TRUE(compareAndSwap(counter, 12, 20));
    EXPECT_EQ(counter, 20);

    int32 a = 0;
    int32 b = 0;
    int32* place = &a;
    // place still holds &a, not the expected &b, so nothing is stored.
    EXPECT_FALSE(compareAndSwapPointer(place, &b, &b));
    EXPECT_TRUE(compareAndSwapPointer(place, &a, &b));
    EXPECT_EQ(place, &b);
}
