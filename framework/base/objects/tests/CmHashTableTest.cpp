/*
 * Checks how CmHashTable places, finds, removes, copies and streams items. Most cases build an
 * owning table with tableOf, whose hash function byValue makes the bucket of an item, and so the
 * order of iteration, predictable by hand. Others swap in a hash function that crowds one bucket
 * or points outside the array. TestItem::alive and countOf show whether items were really deleted
 * or just let go. Items on the stack go only into tables that do not own, or into calls that must
 * refuse them.
 */
#include "base/core/tests/TestObjects.h"
#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ContainerTestSupport.h"
#include "RecordStreamContext.h"
#include "base/objects/containers/CmHashTable.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quillmark;
using Quillmark::Test::countOf;
using Quillmark::Test::tagsOf;
using Quillmark::Test::TestItem;
using Quillmark::Test::valuesOf;

namespace {

int32 byValue(const CmObject* item, int32 bucketCount)
{
    // The remainder is the bucket index: with 4 buckets, value 6 lands in bucket 2 and value 9 in
    // bucket 1.
    return static_cast<const TestItem*>(item)->value % bucketCount;
}

// Puts everything into bucket 0, so the whole table is one chain and its order can be seen
// directly.
int32 allInFirst(const CmObject*, int32)
{
    return 0;
}

// Gives the first index past the array, such as 4 for 4 buckets, which the table has to refuse.
int32 outside(const CmObject*, int32 bucketCount)
{
    return bucketCount;
}

// An owning table of items by value; tags number the items in the order they were added.
OPtr<CmHashTable> tableOf(const std::vector<int32>& values, int32 buckets = 4)
{
    OPtr<CmHashTable> table = adoptRef(new CmHashTable(buckets));
    // The hash function has to be in place before the first add, as it decides the bucket of each
    // item.
    table->setHashFunction(byValue);
    table->setOwnership(CmContainer::kOwned);
    int32 tag = 0;
    for (int32 value : values)
        EXPECT_TRUE(table->add(new TestItem(value, tag++)));
    return table;
}

TEST(CmHashTableTest, IteratesBucketsInOrderAndChainsByInsertion)
{
    OPtr<CmHashTable> table = tableOf({ 6, 1, 4, 5, 3, 9 });
    EXPECT_EQ(table->capacity(), 4);
    EXPECT_EQ(table->count(), 6);
    // With 4 buckets, bucket 0 holds 4, bucket 1 holds 1, 5, 9 in the order added, bucket 2 holds
    // 6 and bucket 3 holds 3.
    EXPECT_EQ(valuesOf(*table), (std::vector<int32> { 4, 1, 5, 9, 6, 3 }));
    EXPECT_EQ(static_cast<TestItem*>(table->at(3))->value, 9);
    EXPECT_EQ(table->at(6), nullptr);
    EXPECT_EQ(table->at(-1), nullptr);
    TestItem nine(9);
    EXPECT_EQ(table->indexOf(&nine), 3);

    std::vector<int32> backwards;
    auto it = table->newIterator();
    // previous() returns the current item and then steps back, so the loop header needs no step of
    // its own.
    for (it->last(); !it->done();)
        backwards.push_back(static_cast<TestItem*>(it->previous())->value);
    EXPECT_EQ(backwards, (std::vector<int32> { 3, 6, 9, 5, 1, 4 }));
}

TEST(CmHashTableTest, OneBucketKeepsInsertionOrder)
{
    OPtr<CmHashTable> table = tableOf({ 3, 1, 2 });
    table->setHashFunction(allInFirst);
    // Rehashing moves items in the order of iteration, not in the order they were first added. The
    // old buckets gave 1, 2, 3, which carry the tags 1, 2, 0.
    ASSERT_TRUE(table->rehash(7));
    EXPECT_EQ(table->capacity(), 7);
    EXPECT_EQ(tagsOf(*table), (std::vector<int32> { 1, 2, 0 }));
    table->removeAll();
    for (int32 value : { 3, 1, 2 })
        table->add(new TestItem(value));
    EXPECT_EQ(valuesOf(*table), (std::vector<int32> { 3, 1, 2 }));
}

TEST(CmHashTableTest, DuplicatesAreHeldAndRemovedOneByOne)
{
    CmHashTable table(5);
    TestItem item(7);
    EXPECT_TRUE(table.add(&item));
    // The very same pointer may be held twice; each remove then takes out one of the entries.
    EXPECT_TRUE(table.add(&item));
    EXPECT_EQ(table.count(), 2);
    EXPECT_EQ(table.countEqual(&item), 2);
    EXPECT_TRUE(table.remove(&item));
    EXPECT_EQ(table.count(), 1);
    EXPECT_TRUE(table.containsIdentical(&item));
    EXPECT_TRUE(table.remove(&item));
    EXPECT_FALSE(table.remove(&item));
    EXPECT_FALSE(table.containsIdentical(&item));
}

TEST(CmHashTableTest, LookupsAskTheStoredItems)
{
    OPtr<CmHashTable> table = tableOf({ 5, 9, 5 });
    TestItem probe(5, 99);
    // Values 5, 9, 5 all fall into bucket 1. The probe matches the first 5 in the chain, tag 0,
    // though its own tag is 99.
    CmObject* found = table->find(&probe);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(static_cast<TestItem*>(found)->tag, 0);
    EXPECT_TRUE(table->contains(&probe));
    EXPECT_FALSE(table->containsIdentical(&probe));
    EXPECT_EQ(table->countEqual(&probe), 2);
    TestItem missing(6);
    EXPECT_EQ(table->find(&missing), nullptr);

    EXPECT_FALSE(table->add(nullptr));
    EXPECT_FALSE(table->remove(nullptr));
    EXPECT_EQ(table->find(nullptr), nullptr);
    EXPECT_FALSE(table->containsIdentical(nullptr));
    EXPECT_EQ(table->countEqual(nullptr), 0);
    EXPECT_EQ(table->count(), 3);
}

TEST(CmHashTableTest, RemovingFromTheMiddleOfAChain)
{
    OPtr<CmHashTable> table = tableOf({ 1, 5, 9, 2, 6 });
    TestItem middle(5);
    // Read after the probe exists, so middle counts on both sides and the difference is the
    // deleted item alone.
    int32 alive = TestItem::alive();
    ASSERT_TRUE(table->remove(&middle));
    EXPECT_EQ(TestItem::alive(), alive - 1);
    EXPECT_EQ(table->count(), 4);
    EXPECT_EQ(valuesOf(*table), (std::vector<int32> { 1, 9, 2, 6 }));
    TestItem last(9);
    // 9 is the end of the chain in bucket 1. Adding 13, also bucket 1, then shows that new items
    // are hooked on behind 1 and not behind the removed entry.
    ASSERT_TRUE(table->remove(&last));
    ASSERT_TRUE(table->add(new TestItem(13)));
    EXPECT_EQ(valuesOf(*table), (std::vector<int32> { 1, 13, 2, 6 }));
}

TEST(CmHashTableTest, RemovalByPositionAndIterator)
{
    OPtr<CmHashTable> table = tableOf({ 1, 2, 3, 5 });
    // Bucket 1 holds 1 and 5, so the order is 1, 5, 2, 3 and index 1 removes 5. Three items
    // remain, which makes index 3 out of range.
    EXPECT_TRUE(table->removeAt(1));
    EXPECT_FALSE(table->removeAt(3));
    EXPECT_EQ(valuesOf(*table), (std::vector<int32> { 1, 2, 3 }));

    // The table's own iterator moves on past the item it removes.
    auto it = table->newIterator();
    // Steps past 1, so the iterator stands on 2. The two removals take 2 and then 3, and the
    // iterator is done.
    it->next();
    EXPECT_TRUE(table->removeCurrent(*it));
    EXPECT_EQ(static_cast<TestItem*>(it->current())->value, 3);
    EXPECT_TRUE(table->removeCurrent(*it));
    EXPECT_TRUE(it->done());
    EXPECT_FALSE(table->removeCurrent(*it));
    EXPECT_EQ(valuesOf(*table), (std::vector<int32> { 1 }));

    // Another container's iterator names the item to remove.
    CmLinkedList list;
    list.add(table->at(0));
    auto foreign = list.newIterator();
    // The table owns the item and deletes it here, so the pointer left in the list must not be
    // followed afterwards.
    EXPECT_TRUE(table->removeCurrent(*foreign));
    EXPECT_TRUE(table->isEmpty());
}

TEST(CmHashTableTest, SharedModeCountsReferences)
{
    CmHashTable table(3);
    table.setOwnership(CmContainer::kShared);
    OPtr<TestItem> item = adoptRef(new TestItem(1));
    table.add(item);
    table.add(item);
    // One reference belongs to the OPtr and one to each of the two entries. remove gives back one,
    // removeAll the other.
    EXPECT_EQ(countOf(item), 3u);
    table.remove(item);
    EXPECT_EQ(countOf(item), 2u);
    table.removeAll();
    EXPECT_EQ(countOf(item), 1u);
    EXPECT_EQ(table.capacity(), 3);
}

TEST(CmHashTableTest, CopiesCloneOwnedItems)
{
    OPtr<CmHashTable> table = tableOf({ 1, 2, 3 }, 3);
    OPtr<CmObject> clone = adoptRef(table->clone());
    auto* copy = static_cast<CmHashTable*>(clone.get());
    EXPECT_EQ(copy->capacity(), 3);
    EXPECT_EQ(copy->getOwnership(), CmContainer::kOwned);
    EXPECT_EQ(valuesOf(*copy), valuesOf(*table));
    // Equal values at different addresses: the copy owns clones, so both tables can delete their
    // items.
    EXPECT_NE(copy->at(0), table->at(0));

    CmHashTable assigned(8);
    // Assignment also takes the bucket count of the source, 3 instead of 8, which gives the same
    // order of iteration.
    assigned = *table;
    EXPECT_EQ(assigned.capacity(), 3);
    EXPECT_EQ(valuesOf(assigned), valuesOf(*table));

    CmHashTable fromEmpty(CmLinkedList {});
    // An empty source still yields one bucket, so the new table can take an item at once.
    EXPECT_EQ(fromEmpty.capacity(), 1);
    TestItem item(4);
    EXPECT_TRUE(fromEmpty.add(&item));
}

TEST(CmHashTableTest, RehashRefusesIndexesOutsideTheArray)
{
    OPtr<CmHashTable> table = tableOf({ 1, 2 });
    table->setHashFunction(outside);
    TestItem item(3);
    // The index 4 is refused before the owning table takes the item over. Otherwise the table
    // would later release an object on the stack.
    EXPECT_FALSE(table->add(&item));
    // A failed rehash changes nothing: capacity, items and their order stay as before.
    EXPECT_FALSE(table->rehash(5));
    EXPECT_EQ(table->capacity(), 4);
    EXPECT_EQ(valuesOf(*table), (std::vector<int32> { 1, 2 }));
}

TEST(CmHashTableTest, CreatedByName)
{
    FUnknown* created = ClassFactory::instance()->createObject("CmHashTable");
    ASSERT_NE(created, nullptr);
    auto* table = static_cast<CmHashTable*>(static_cast<FObject*>(created));
    EXPECT_TRUE(table->isTypeOf("CmContainer", true));
    EXPECT_EQ(table->capacity(), 10);
    EXPECT_EQ(table->getOwnership(), CmContainer::kNotOwned);
    TestItem item(1);
    EXPECT_TRUE(table->add(&item));
    EXPECT_TRUE(table->containsIdentical(&item));
    table->release();
}

TEST(CmHashTableTest, StreamRoundTrip)
{
    OPtr<CmHashTable> table = tableOf({ 4, 8, 1 }, 2);
    FMemoryStream stream;
    {
        RecordStreamContext context(&stream, 1);
        ASSERT_TRUE(table->writeToStream(context));
    }
    stream.rewind();
    OPtr<CmHashTable> read = adoptRef(new CmHashTable(1));
    // Taken before reading, so the rise by 3 shows that reading made new items.
    int32 alive = TestItem::alive();
    {
        RecordStreamContext context(&stream, 0);
        ASSERT_TRUE(read->readFromStream(context));
    }
    EXPECT_EQ(TestItem::alive(), alive + 3);
    // No mode was set on this table; it comes from the stream.
    EXPECT_EQ(read->getOwnership(), CmContainer::kOwned);
    EXPECT_EQ(read->count(), 3);
    EXPECT_GE(read->capacity(), 3);
    for (int32 value : { 4, 8, 1 }) {
        // The items are looked up one by one because no order is promised here: byValue was never
        // set on the table that was read.
        TestItem probe(value);
        EXPECT_EQ(read->countEqual(&probe), 1) << value;
    }
}

} // namespace
