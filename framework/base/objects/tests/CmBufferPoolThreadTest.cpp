#include "base/objects/containers/CmBuffer.h"
#include "base/objects/containers/CmBufferPool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

using namespace Quillmark;

namespace {

// Threads take blocks, write their own bytes into them and give them back; a block handed
// to two threads at once would show the other thread's bytes.
TEST(CmBufferPoolThreadTest, BlocksGoToOneThreadAtATime)
{
    CmBufferPool::trim(0);
    std::vector<std::thread> threads;
    std::vector<int> clashes(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &clashes] {
            for (int round = 0; round < 2000; ++round) {
                Buffer target;
                CmBufferPool::acquire(target, 256);
                std::memset(target.getData(), t, 256);
                CmBuffer* object = CmBufferPool::acquireObject(128);
                std::memset(object->getData(), t, 128);
                for (uint32 i = 0; i < 256; ++i)
                    clashes[t] += target.getData()[i] != t ? 1 : 0;
                CmBufferPool::recycleObject(object);
                CmBufferPool::recycle(target);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(clashes, std::vector<int>(4, 0));
    CmBufferPool::trim(0);
}

} // namespace
