/*
 * Checks how the array templates place, find and remove values and how their storage grows. The
 * plain array keeps the order of adding, the ordered one inserts by operator<, and the sortable
 * one switches between the two behaviours. Lookups that miss answer a default value rather than
 * fail, so several tests make sure that this value neither keeps writes nor passes for a stored
 * element. Each test builds its own arrays, and most compare the whole contents after a few calls.
 */
#include "TemplateTestSupport.h"

#include "base/core/templates/TArray.h"
#include "base/core/templates/TOrderedArray.h"
#include "base/core/templates/TSortableArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using Quillmark::Test::contents;

namespace {

// Ordered by key only; equal only when the tag matches too, so tests can tell equal
// keys apart by where they were placed.
struct Tagged {
    int key = 0;
    int tag = 0;
    bool operator==(const Tagged& other) const { return key == other.key && tag == other.tag; }
    bool operator<(const Tagged& other) const { return key < other.key; }
};

} // namespace

TEST(TArray, MissesAnswerAFreshEmptyValue)
{
    TArray<std::string> array;
    array.add("a");
    EXPECT_EQ(array.find("b"), "");
    // A miss hands out something writable, so a write to it must not show up in the answer to the
    // next miss.
    array.find("b") = "scribbled";
    EXPECT_EQ(array.find("b"), "");

    auto it = array.newIterator();
    // The single step leaves the only element behind, so the iterator is done and both calls below
    // answer the empty value.
    it->next();
    EXPECT_TRUE(it->done());
    EXPECT_EQ(it->next(), "");
    EXPECT_EQ(it->current(), "");
}

#ifdef NDEBUG
// Release answers an index out of range quietly with the empty value.
TEST(TArray, IndexOutOfRangeAnswersAFreshEmptyValue)
{
    TArray<std::string> array;
    array.add("a");
    EXPECT_EQ(array.at(1), "");
    EXPECT_EQ(array.at(-1), "");
    array.at(5) = "scribbled";
    EXPECT_EQ(array.at(5), "");
}
#else
// An index out of range is a programmer error, stopped in Debug builds.
TEST(TArrayDeathTest, IndexOutOfRangeAsserts)
{
    TArray<std::string> array;
    array.add("a");
    // A death test runs its statement in a child process, so the failed assertion does not end the
    // test run.
    EXPECT_DEATH(array.at(1), "assertion failed: index >= 0 && index < m_itemCount");
    EXPECT_DEATH(array.at(-1), "assertion failed");
}
#endif

TEST(TArray, RangeForWalksInIndexOrder)
{
    TArray<int> array;
    for (int value : { 3, 1, 2 })
        array.add(value);
    std::vector<int> seen;
    // Pushes the old value and writes the increased one through the reference, which turns 3, 1, 2
    // into 4, 2, 3.
    for (int& value : array)
        seen.push_back(value++);
    EXPECT_EQ(seen, (std::vector<int> { 3, 1, 2 }));
    EXPECT_EQ(array.at(0), 4);
    const TArray<int>& constant = array;
    EXPECT_EQ(std::vector<int>(constant.begin(), constant.end()), (std::vector<int> { 4, 2, 3 }));
    EXPECT_EQ(TArray<int>().begin(), TArray<int>().end());
}

TEST(TArray, GrowthRules)
{
    struct Case {
        int32 capacity;
        int32 delta;
        std::vector<int32> capacities; // after adding 1, 2, ... elements
    };
    // A positive delta is added each time the array is full: capacity 1 with delta 3 goes 1, 4, 7.
    // Delta -1 doubles, but 10 to 20 looks the same as adding 10; only the 21 elements below,
    // ending at 40 and not 30, tell the two apart.
    const Case cases[] = {
        { 0, 10, { 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 20 } },
        { 0, -1, { 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 20 } },
        { 1, 3, { 1, 4, 4, 4, 7 } },
    };
    for (const Case& c : cases) {
        TArray<int> array(c.capacity, c.delta);
        for (size_t i = 0; i < c.capacities.size(); ++i) {
            ASSERT_TRUE(array.add(int(i)));
            EXPECT_EQ(array.capacity(), c.capacities[i]) << "delta " << c.delta << " item " << i;
        }
    }

    TArray<int> doubling(0, -1);
    for (int i = 0; i < 21; ++i)
        doubling.add(i);
    EXPECT_EQ(doubling.capacity(), 40);

    // A new instance has to grow like a default array, reaching 20 at the eleventh element, and
    // the cast checks its actual type.
    auto fresh = TArray<int>().newInstance();
    for (int i = 0; i < 11; ++i)
        fresh->add(i);
    EXPECT_EQ(fresh->capacity(), 20);
    EXPECT_NE(dynamic_cast<TArray<int>*>(fresh.get()), nullptr);
}

TEST(TArray, FixedSizeRefusesWhenFull)
{
    // Delta 0 forbids growth, and the refused add must leave the two held elements untouched.
    TArray<int> array(2, 0);
    EXPECT_TRUE(array.add(1));
    EXPECT_TRUE(array.add(2));
    EXPECT_FALSE(array.add(3));
    EXPECT_EQ(contents(array), (std::vector<int> { 1, 2 }));
}

TEST(TArray, AddsAnElementOfItsOwnWhileGrowing)
{
    TArray<std::string> array(1, 1);
    array.add("first element, long enough to live on the heap");
    // With capacity 1 this add must grow while its argument still refers to the old storage, so
    // the element has to be copied before that storage is freed. The long text keeps the
    // characters out of a small inline buffer, where a stale read might go unnoticed.
    ASSERT_TRUE(array.add(array.at(0)));
    EXPECT_EQ(array.at(1), array.at(0));
}

TEST(TArray, RemovingKeepsOrderAndStorage)
{
    TArray<std::string> array;
    for (const char* s : { "a", "b", "c", "b" })
        array.add(s);

    EXPECT_TRUE(array.remove("b"));
    EXPECT_EQ(contents(array), (std::vector<std::string> { "a", "c", "b" }));
    EXPECT_FALSE(array.remove("z"));
    EXPECT_TRUE(array.removeAt(0));
    // Two elements are left, so index 2 is one past the end and nothing is removed.
    EXPECT_FALSE(array.removeAt(2));
    EXPECT_EQ(contents(array), (std::vector<std::string> { "c", "b" }));
    EXPECT_EQ(array.countEqual("b"), 1);

    array.removeAll();
    EXPECT_TRUE(array.isEmpty());
    // The elements go but the storage stays, still at the 10 of the first growth step.
    EXPECT_EQ(array.capacity(), 10);
}

TEST(TArray, RemoveCurrentRemovesTheIteratorsElement)
{
    TArray<int> array;
    for (int v : { 0, 1, 2 })
        array.add(v);
    auto it = array.newIterator();
    it->next();
    EXPECT_TRUE(array.removeCurrent(*it));
    EXPECT_EQ(contents(array), (std::vector<int> { 0, 2 }));

    // A done iterator names no element, not the empty value.
    it->last();
    it->next();
    // The iterator would answer 0 here, and the array does hold a 0, so removing by value instead
    // of by position would take the wrong element.
    EXPECT_FALSE(array.removeCurrent(*it));
    EXPECT_EQ(array.count(), 2);
}

TEST(TArray, SetCapacityKeepsTheFirstElements)
{
    TArray<int> array;
    for (int v : { 1, 2, 3 })
        array.add(v);
    // Shrinking below the count cuts off the tail; even capacity 0 leaves an array that can grow
    // again.
    EXPECT_TRUE(array.setCapacity(1));
    EXPECT_EQ(contents(array), (std::vector<int> { 1 }));
    EXPECT_TRUE(array.setCapacity(0));
    EXPECT_EQ(array.count(), 0);
    EXPECT_TRUE(array.add(4));
    EXPECT_EQ(array.at(0), 4);
}

TEST(TArray, IteratorWalksBothWays)
{
    TArray<int> array;
    for (int v : { 1, 2, 3 })
        array.add(v);
    auto it = array.newIterator();
    it->last();
    // previous() answers the current element and then steps back, so the third call returns 1 and
    // leaves the iterator done.
    EXPECT_EQ(it->previous(), 3);
    EXPECT_EQ(it->previous(), 2);
    EXPECT_EQ(it->previous(), 1);
    EXPECT_TRUE(it->done());
    EXPECT_EQ(it->previous(), 0);
    it->first();
    EXPECT_EQ(it->current(), 1);
}

TEST(TOrderedArray, InsertsAfterEqualElements)
{
    TOrderedArray<Tagged> array;
    const Tagged added[] = { { 2, 0 }, { 1, 0 }, { 2, 1 }, { 3, 0 }, { 2, 2 }, { 0, 0 }, { 2, 3 } };
    for (const Tagged& t : added)
        array.add(t);
    // The tags number the 2s in the order of adding, so 0 to 3 in sequence shows that each went in
    // behind its equals.
    const std::vector<Tagged> expected = { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 2, 1 }, { 2, 2 }, { 2, 3 }, { 3, 0 } };
    EXPECT_EQ(contents(array), expected);
}

TEST(TOrderedArray, InsertsInTheMiddleOfLongerRuns)
{
    TOrderedArray<int> array;
    for (int v : { 50, 10, 40, 20, 30, 25, 35, 15, 45, 5, 55, 33 })
        array.add(v);
    EXPECT_EQ(contents(array), (std::vector<int> { 5, 10, 15, 20, 25, 30, 33, 35, 40, 45, 50, 55 }));
}

TEST(TOrderedArray, IndexOfAnswersTheLowestEqualIndex)
{
    struct Case {
        std::vector<int> held;
        int probe;
        int32 index;
    };
    // Halving the range can hit a later equal first: in 1, 2, 2, 2, 2, 2, 3 the middle index is 3,
    // yet the answer must be 1. The misses lie above the last value, in a gap and in an empty
    // array.
    const Case cases[] = {
        { { 1, 2, 2, 3, 4 }, 2, 1 },
        { { 2, 2, 3 }, 2, 0 },
        { { 1, 2, 2, 2, 2, 2, 3 }, 2, 1 },
        { { 1, 2, 3, 4, 5, 6 }, 6, 5 },
        { { 1, 2, 3, 4, 5, 6 }, 7, -1 },
        { { 1, 3 }, 2, -1 },
        { {}, 2, -1 },
    };
    for (const Case& c : cases) {
        TOrderedArray<int> array;
        for (int v : c.held)
            array.add(v);
        EXPECT_EQ(array.indexOf(c.probe), c.index) << "probe " << c.probe << " in " << c.held.size();
        EXPECT_EQ(array.contains(c.probe), c.index >= 0);
    }
}

TEST(TSortableArray, AppendsUntilSortedThenKeepsOrder)
{
    TSortableArray<Tagged> array;
    for (const Tagged& t : { Tagged { 3, 0 }, Tagged { 1, 0 }, Tagged { 3, 1 }, Tagged { 2, 0 } })
        array.add(t);
    EXPECT_FALSE(array.isSorted());
    EXPECT_EQ(array.at(0), (Tagged { 3, 0 }));

    array.setSorted(true);
    // Sorting what is already there keeps equal keys in the order of adding, so { 3, 0 } stays
    // ahead of { 3, 1 }.
    EXPECT_EQ(contents(array), (std::vector<Tagged> { { 1, 0 }, { 2, 0 }, { 3, 0 }, { 3, 1 } }));
    array.add({ 2, 1 });
    array.add({ 0, 0 });
    EXPECT_EQ(contents(array), (std::vector<Tagged> { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 2, 1 }, { 3, 0 }, { 3, 1 } }));
    EXPECT_EQ(array.indexOf({ 3, 0 }), 4);

    array.setSorted(false);
    array.add({ 1, 1 });
    // Switching sorting off only makes later adds append: key 1 lands last, at index 6, behind the
    // 3s.
    EXPECT_EQ(array.at(6), (Tagged { 1, 1 }));
}
