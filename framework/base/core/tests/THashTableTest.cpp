#include "base/core/templates/THashTable.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quillmark;

namespace {

int32 byRemainder(const int& value, int32 bucketCount)
{
    return value % bucketCount;
}

int32 outOfRange(const int&, int32 bucketCount)
{
    return bucketCount;
}

std::vector<int> forwards(THashTable<int>& table)
{
    std::vector<int> values;
    for (auto it = table.newIterator(); !it->done();)
        values.push_back(it->next());
    return values;
}

std::vector<int> backwards(THashTable<int>& table)
{
    std::vector<int> values;
    auto it = table.newIterator();
    for (it->last(); !it->done();)
        values.push_back(it->previous());
    return values;
}

} // namespace

TEST(THashTable, WithoutAHashFunctionHoldsNothing)
{
    THashTable<int> table;
    EXPECT_FALSE(table.add(1));
    EXPECT_FALSE(table.contains(1));
    EXPECT_FALSE(table.remove(1));
    EXPECT_EQ(table.find(1), 0);
    EXPECT_TRUE(table.newIterator()->done());

    THashTable<int> misdirected(4, outOfRange);
    EXPECT_FALSE(misdirected.add(1));
}

TEST(THashTable, IteratesBucketsUpwardsEachInInsertionOrder)
{
    THashTable<int> table(4, byRemainder);
    for (int v : { 5, 2, 1, 7, 9, 3 })
        EXPECT_TRUE(table.add(v));
    EXPECT_EQ(table.count(), 6);
    EXPECT_EQ(table.capacity(), 4);
    EXPECT_EQ(forwards(table), (std::vector<int> { 5, 1, 9, 2, 7, 3 }));
    EXPECT_EQ(backwards(table), (std::vector<int> { 3, 7, 2, 9, 1, 5 }));
    EXPECT_EQ(table.at(3), 2);
    EXPECT_EQ(table.at(6), 0);
}

TEST(THashTable, KeepsEqualElementsAndRemovesTheFirst)
{
    THashTable<int> table(4, byRemainder);
    for (int v : { 1, 5, 1, 6 })
        table.add(v);
    EXPECT_EQ(table.countEqual(1), 2);
    EXPECT_TRUE(table.remove(1));
    EXPECT_EQ(forwards(table), (std::vector<int> { 5, 1, 6 }));
    EXPECT_TRUE(table.contains(1));
    EXPECT_FALSE(table.contains(2));
    EXPECT_EQ(table.find(5), 5);

    EXPECT_TRUE(table.removeAt(2));
    EXPECT_FALSE(table.removeAt(2));
    EXPECT_EQ(forwards(table), (std::vector<int> { 5, 1 }));

    table.removeAll();
    EXPECT_TRUE(table.isEmpty());
    EXPECT_EQ(table.capacity(), 4);
    EXPECT_TRUE(table.add(3));
}

TEST(THashTable, RemoveCurrentMovesTheIteratorOn)
{
    THashTable<int> table(2, byRemainder);
    for (int v : { 2, 3, 4, 5, 6 })
        table.add(v);
    auto it = table.newIterator();
    while (!it->done()) {
        if (it->current() > 3)
            EXPECT_TRUE(table.removeCurrent(*it));
        else
            it->next();
    }
    EXPECT_EQ(forwards(table), (std::vector<int> { 2, 3 }));
    EXPECT_EQ(table.count(), 2);
}

TEST(THashTable, NewInstanceHasTenBucketsAndTheSameHashFunction)
{
    THashTable<int> table(3, byRemainder);
    auto fresh = table.newInstance();
    EXPECT_EQ(fresh->capacity(), 10);
    EXPECT_TRUE(fresh->add(12));
    EXPECT_TRUE(fresh->contains(12));
}
