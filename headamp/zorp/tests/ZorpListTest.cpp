#include "headamp/zorp/ZorpList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace ZORP;

namespace {

struct Record {
    int value;
};

std::vector<int> valuesOf(const ZorpList<Record>& list)
{
    std::vector<int> values;
    for (auto it = list.begin(); it != list.end(); it.advance())
        values.push_back(it.current()->value);
    return values;
}

std::vector<Record*> takeAll(ZorpList<Record>& pool)
{
    std::vector<Record*> taken;
    while (auto* record = pool.first()) {
        taken.push_back(record);
        pool.dropFirst();
    }
    return taken;
}

TEST(ZorpListTest, APoolHandsOutItsRecordsInArrayOrderAndTakesThemBackInOrder)
{
    Record records[4] { { 0 }, { 1 }, { 2 }, { 3 } };
    ZorpList<Record> pool(records, 4);
    EXPECT_EQ(pool.count(), 4u);
    auto taken = takeAll(pool);
    ASSERT_EQ(taken.size(), 4u);
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(taken[index], &records[index]);
    EXPECT_EQ(pool.first(), nullptr);
    EXPECT_EQ(pool.count(), 0u);
    pool.dropFirst();
    EXPECT_EQ(pool.count(), 0u);

    EXPECT_EQ(pool.append(&records[2]), kZorpOk);
    EXPECT_EQ(pool.append(&records[0]), kZorpOk);
    EXPECT_EQ(valuesOf(pool), (std::vector<int> { 2, 0 }));
    EXPECT_EQ(takeAll(pool), (std::vector<Record*> { &records[2], &records[0] }));
}

TEST(ZorpListTest, AFullListAndAMissingRecordChangeNothing)
{
    Record records[3] { { 0 }, { 1 }, { 2 } };
    ZorpList<Record> list(2);
    EXPECT_EQ(list.append(&records[0]), kZorpOk);
    EXPECT_EQ(list.append(&records[1]), kZorpOk);
    EXPECT_EQ(list.append(&records[2]), kZorpFailed);
    EXPECT_EQ(list.remove(&records[2]), kZorpFailed);
    EXPECT_EQ(valuesOf(list), (std::vector<int> { 0, 1 }));
}

TEST(ZorpListTest, RemovingEveryElementLeavesBothChainsUsable)
{
    Record records[3] { { 0 }, { 1 }, { 2 } };
    ZorpList<Record> list(2);
    list.append(&records[0]);
    EXPECT_EQ(list.remove(&records[0]), kZorpOk);
    EXPECT_EQ(list.count(), 0u);
    EXPECT_EQ(list.first(), nullptr);
    EXPECT_TRUE(list.begin() == list.end());

    list.append(&records[1]);
    list.append(&records[2]);
    EXPECT_EQ(list.remove(&records[2]), kZorpOk);
    list.append(&records[0]);
    EXPECT_EQ(valuesOf(list), (std::vector<int> { 1, 0 }));
    EXPECT_EQ(list.remove(&records[1]), kZorpOk);
    EXPECT_EQ(list.remove(&records[0]), kZorpOk);
    list.append(&records[2]);
    EXPECT_EQ(valuesOf(list), (std::vector<int> { 2 }));
}

// A walk that removes its current record visits every other record exactly once.
TEST(ZorpListTest, AWalkMayRemoveItsCurrentRecord)
{
    struct Case {
        std::vector<int> removed;
        std::vector<int> left;
    };
    const Case cases[] = {
        { { 0 }, { 1, 2, 3, 4 } },
        { { 2 }, { 0, 1, 3, 4 } },
        { { 4 }, { 0, 1, 2, 3 } },
        { { 1, 2 }, { 0, 3, 4 } },
        { { 0, 1, 2, 3, 4 }, {} },
    };
    for (const auto& testCase : cases) {
        Record records[5] { { 0 }, { 1 }, { 2 }, { 3 }, { 4 } };
        ZorpList<Record> list(5);
        for (auto& record : records)
            list.append(&record);
        std::vector<int> visited;
        for (auto it = list.begin(); it != list.end(); it.advance()) {
            auto* record = it.current();
            visited.push_back(record->value);
            if (std::find(testCase.removed.begin(), testCase.removed.end(), record->value)
                == testCase.removed.end())
                continue;
            EXPECT_EQ(list.remove(record), kZorpOk);
            it.markRemoved();
        }
        EXPECT_EQ(visited, (std::vector<int> { 0, 1, 2, 3, 4 }));
        EXPECT_EQ(valuesOf(list), testCase.left);
        EXPECT_EQ(list.count(), testCase.left.size());
    }
}

} // namespace
