/*
 * Checks, for each container kind, how iterateConcurrently divides a visit among threads and how
 * it ends when the filter refuses an item. The filters run on several threads at once, so they
 * record what they see under a mutex or in an atomic counter.
 */
#include "ContainerTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

using namespace Quillmark;
using Quillmark::Test::ValueFilter;
using Quillmark::Test::valuesOf;

namespace {

class ParallelVisit : public Test::ContainerKindTest {
};

INSTANTIATE_TEST_SUITE_P(Kinds, ParallelVisit, testing::ValuesIn(Test::containerKinds()),
    Test::kindName);

} // namespace

TEST_P(ParallelVisit, SplitsTheItemsAmongThreads)
{
    OPtr<CmContainer> container = filled({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }, CmContainer::kOwned);
    std::mutex lock;
    // Indexed by the item's value. Kinds may order items differently, so the ids are rearranged by
    // position before they are compared.
    std::vector<std::thread::id> visitor(10);
    ValueFilter record([&](int32 value) {
        std::lock_guard guard(lock);
        visitor[static_cast<size_t>(value)] = std::this_thread::get_id();
        return true;
    });
    // Four threads of at least three items make three threads of three.
    EXPECT_TRUE(container->iterateConcurrently(record, 4, 3));
    std::vector<std::thread::id> byPosition;
    for (int32 value : valuesOf(*container))
        byPosition.push_back(visitor[static_cast<size_t>(value)]);
    std::set<std::thread::id> threads(byPosition.begin(), byPosition.end());
    EXPECT_EQ(threads.size(), 3u);
    for (size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // 10 items at three or more per thread allow three threads. Positions 0-2 and 3-5 go to
        // helpers, and the calling thread takes 6-9 with the remainder.
        std::thread::id expected = i < 3 ? byPosition[0]
            : i < 6                      ? byPosition[3]
                                         : std::this_thread::get_id();
        EXPECT_EQ(byPosition[i], expected);
    }

    // More items per thread than there are keeps the visit on the calling thread.
    std::fill(visitor.begin(), visitor.end(), std::thread::id());
    EXPECT_TRUE(container->iterateConcurrently(record, 4, 11));
    for (std::thread::id id : visitor)
        EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_P(ParallelVisit, EndsWhenAVisitRefuses)
{
    OPtr<CmContainer> container = filled({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }, CmContainer::kOwned);
    std::atomic<int32> visits { 0 };
    ValueFilter refuseFive([&](int32 value) {
        ++visits;
        return value != 5;
    });
    EXPECT_FALSE(container->iterateConcurrently(refuseFive, 1, 1));
    // Fewer than 10 visits proves that the refusal stopped the walk early.
    EXPECT_LT(visits.load(), 10);
    // A thread count of 0 still visits the items.
    EXPECT_FALSE(container->iterateConcurrently(refuseFive, 0, 1));
    ValueFilter all([](int32) { return true; });
    EXPECT_TRUE(container->iterateConcurrently(all, 0, 1));
}
