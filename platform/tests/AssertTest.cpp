/*
 * Checks QM_ASSERT in both kinds of build: with NDEBUG a false condition has no effect, otherwise
 * it ends the process with a text that the death tests match as a regular expression.
 */
#include "platform/system/Assert.h"

#include <gtest/gtest.h>

namespace {

int checkedIndex(int index, int count)
{
    QM_ASSERT(index >= 0 && index < count, "strip index out of range");
    return index;
}

int bareCheckedIndex(int index, int count)
{
    // Without a message, the condition follows the "assertion failed: " prefix directly.
    QM_ASSERT(index < count);
    return index;
}

} // namespace

#ifdef NDEBUG
// Release builds compile the assertion out: the code goes on with its quiet answer.
TEST(Assert, IsCompiledOutInRelease)
{
    EXPECT_EQ(checkedIndex(7, 3), 7);
}
#else
TEST(Assert, PassesWhenTheConditionHolds)
{
    EXPECT_EQ(checkedIndex(2, 3), 2);
    EXPECT_EQ(bareCheckedIndex(0, 1), 0);
}

TEST(AssertDeathTest, StopsWithTheMessageTheConditionAndThePlace)
{
    // Index 3 of 3 is the first one past the end.
    EXPECT_DEATH(checkedIndex(3, 3),
        "assertion failed: strip index out of range: index >= 0 && index < count "
        "\\(.*AssertTest.cpp:[0-9]+\\)");
    EXPECT_DEATH(bareCheckedIndex(5, 1), "assertion failed: index < count \\(");
}
#endif
