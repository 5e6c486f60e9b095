/*
 * Brackets two nanosecond readings between two microsecond readings of the platform's monotonic
 * clock, then checks that the millisecond variant yields whole milliseconds.
 */
#include "ui/views/window/NanosecondClock.h"

#include "platform/loop/SystemClock.h"

#include <gtest/gtest.h>

using namespace Quillmark;

TEST(NanosecondClock, ReadsTheMonotonicClockWithoutCalibration)
{
    int64 before = platform::monotonicMicroseconds();
    int64 first = nanoseconds();
    int64 second = nanoseconds();
    int64 after = platform::monotonicMicroseconds();
    EXPECT_GE(first, before * 1000) << "the first reading is already on the clock";
    EXPECT_LE(first, second);
    // A microsecond reading drops its fraction, so one is added before scaling.
    EXPECT_LT(second, (after + 1) * 1000);

    int64 milliseconds = millisecondNanoseconds();
    EXPECT_EQ(milliseconds % 1000000, 0);
    EXPECT_LT(milliseconds, int64(1) << 32 << 20) << "a wrapping 32-bit tick";
}
