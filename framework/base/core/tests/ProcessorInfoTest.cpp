#include "base/core/thread/ProcessorInfo.h"

#include <gtest/gtest.h>

using namespace Quillmark;

TEST(ProcessorInfo, AvailableProcessorsAreThoseOfTheProcess)
{
    ProcessorInfo info;
    ASSERT_GE(info.getProcessorCount(), 1);
    EXPECT_GE(info.getAvailableCount(), 1);

    int32 available = 0;
    for (int32 index = 0; index < info.getProcessorCount(); ++index)
        available += info.isAvailable(index) ? 1 : 0;
    EXPECT_EQ(available, info.getAvailableCount());
    EXPECT_FALSE(info.isAvailable(-1));
    EXPECT_FALSE(info.isAvailable(info.getProcessorCount()));
}
