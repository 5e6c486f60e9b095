/*
 * Exercises an index-based array and its sorted variant: how capacity grows and shrinks, how items
 * are edited, searched, sorted and merged, and what a stream round trip or an assignment keeps.
 * Many tests load the container through fill, which makes it the owner of freshly created items,
 * and then compare the lists given by valuesOf and tagsOf. Values decide the order, while tags
 * tell items of the same value apart and so reveal where each one landed.
 */
#include "base/core/tests/TestObjects.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/containers/CmOrderedArray.h"
#include "base/objects/streams/CmObjectStreamContext.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/text/CmString.h"
#include "ContainerTestSupport.h"
#include "MemoryStreamContent.h"
#include "RecordStreamContext.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using Quillmark::Test::countOf;
using Quillmark::Test::tagsOf;
using Quillmark::Test::TestItem;
using Quillmark::Test::valuesOf;

namespace {

// Adds owned items of the given values, tagged by position.
void fill(CmContainer& array, std::initializer_list<int32> values)
{
    // Ownership is set before the first add, so the initial reference of each new item passes to
    // the array and the test need not release it. The result of add is ignored, so a fixed-size
    // array must have room for all the values given.
    array.setOwnership(CmContainer::kOwned);
    int32 tag = 0;
    for (int32 value : values)
        array.add(new TestItem(value, tag++));
}

} // namespace

TEST(CmArray, GrowsByItsDelta)
{
    struct Case {
        int32 capacity;
        int32 delta;
        std::vector<int32> capacities;
    };
    // A doubling array goes from 0 to 10 on its first add and doubles from there. With delta 3,
    // capacity 2 becomes 5 on the third add, 8 on the sixth and 11 on the ninth.
    const Case cases[] = {
        { 0, CmPointerArray::kDoubling, { 10, 20, 40 } },
        { 2, 3, { 5, 8, 11 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        OPtr<CmArray> array = adoptRef(new CmArray(c.capacity, c.delta));
        array->setOwnership(CmContainer::kOwned);
        std::vector<int32> capacities;
        // Runs until as many growths were seen as the case lists, because the number of adds
        // needed differs per case. A refused add has to end the test here, since the loop could
        // otherwise go on forever.
        while (capacities.size() < c.capacities.size()) {
            int32 before = array->capacity();
            ASSERT_TRUE(array->add(new TestItem(array->count())));
            if (array->capacity() != before)
                capacities.push_back(array->capacity());
        }
        EXPECT_EQ(capacities, c.capacities);
    }
}

TEST(CmArray, AFixedSizeArrayRefusesWhenFull)
{
    OPtr<CmArray> array = adoptRef(new CmArray(2, CmPointerArray::kFixedSize));
    fill(*array, { 1, 2 });
    // This item lives on the stack, which works because both calls refuse it: an owning array that
    // accepted it would later release it.
    TestItem third(3);
    EXPECT_FALSE(array->add(&third));
    EXPECT_FALSE(array->insertAt(0, &third));
    EXPECT_EQ(valuesOf(*array), (std::vector<int32> { 1, 2 }));
    EXPECT_EQ(array->capacity(), 2);
}

TEST(CmArray, SetCapacityReleasesTheItemsThatNoLongerFit)
{
    int32 aliveBefore = TestItem::alive();
    OPtr<CmArray> array = adoptRef(new CmArray);
    fill(*array, { 1, 2, 3 });
    // Cutting the capacity to 1 drops the items 2 and 3 from the end, so a single item more than
    // at the start stays alive.
    ASSERT_TRUE(array->setCapacity(1));
    EXPECT_EQ(valuesOf(*array), std::vector<int32> { 1 });
    EXPECT_EQ(TestItem::alive(), aliveBefore + 1);
    ASSERT_TRUE(array->setCapacity(0));
    EXPECT_EQ(array->capacity(), 0);
    EXPECT_EQ(TestItem::alive(), aliveBefore);
    // After the storage was given up entirely, the array must still be usable and grow from 0 to
    // 10 like a new one.
    ASSERT_TRUE(array->add(new TestItem(4)));
    EXPECT_EQ(array->capacity(), 10);
}

TEST(CmArray, EditsByIndex)
{
    OPtr<CmArray> array = adoptRef(new CmArray);
    fill(*array, { 1, 2, 3 });
    // An index equal to the count is valid for insertion and appends. The two inserts turn 1, 2, 3
    // into 0, 1, 2, 3, 4.
    ASSERT_TRUE(array->insertAt(3, new TestItem(4)));
    ASSERT_TRUE(array->insertAt(0, new TestItem(0)));
    auto* extra = new TestItem(9);
    // With five items, insertion accepts 0 to 5 while setAt needs an existing index, 0 to 4. A
    // refused item stays with the caller, which is why the same pointer can be offered again until
    // setAt takes it in place of the 2.
    EXPECT_FALSE(array->insertAt(6, extra));
    EXPECT_FALSE(array->insertAt(-1, extra));
    EXPECT_FALSE(array->setAt(5, extra));
    ASSERT_TRUE(array->setAt(2, extra));
    EXPECT_EQ(valuesOf(*array), (std::vector<int32> { 0, 1, 9, 3, 4 }));
    EXPECT_TRUE(array->swap(0, 4));
    // Swapping an index with itself counts as success and changes nothing.
    EXPECT_TRUE(array->swap(1, 1));
    EXPECT_FALSE(array->swap(0, 5));
    EXPECT_EQ(valuesOf(*array), (std::vector<int32> { 4, 1, 9, 3, 0 }));
    EXPECT_EQ(array->indexOfIdentical(extra), 2);
    // A separate object of value 3 tells the two lookups apart: equality finds the held 3 at index
    // 3, identity finds nothing.
    TestItem three(3);
    EXPECT_EQ(array->indexOfEqual(&three), 3);
    EXPECT_EQ(array->indexOfIdentical(&three), -1);
    EXPECT_TRUE(array->removeAt(0));
    // The removal before this left 1, 9, 3, 0, so index 4 is now one past the end.
    EXPECT_FALSE(array->removeAt(4));
    array->sort();
    EXPECT_EQ(valuesOf(*array), (std::vector<int32> { 0, 1, 3, 9 }));
}

TEST(CmArray, RangeForWalksTheItemsInIndexOrder)
{
    CmArray array;
    std::vector<int32> seen;
    // Walking an array that never received an item must run the body zero times.
    for (CmObject* item : array)
        seen.push_back(static_cast<TestItem*>(item)->value);
    EXPECT_TRUE(seen.empty());
    fill(array, { 3, 1, 2 });
    for (CmObject* item : array)
        seen.push_back(static_cast<TestItem*>(item)->value);
    EXPECT_EQ(seen, (std::vector<int32> { 3, 1, 2 }));
}

TEST(CmArray, SetAtRetainsPerMode)
{
    OPtr<CmArray> array = adoptRef(new CmArray);
    array->setOwnership(CmContainer::kShared);
    OPtr<TestItem> old = adoptRef(new TestItem(1));
    OPtr<TestItem> replacement = adoptRef(new TestItem(2));
    array->add(old);
    ASSERT_TRUE(array->setAt(0, replacement));
    // The array gave up its reference to the old item and took one on the replacement, so the
    // counts are the test's own reference alone and the test's plus the array's.
    EXPECT_EQ(countOf(old), 1u);
    EXPECT_EQ(countOf(replacement), 2u);
}

TEST(CmArray, IteratorsWalkByIndex)
{
    OPtr<CmArray> array = adoptRef(new CmArray);
    fill(*array, { 1, 2, 3, 4 });
    auto it = array->newIterator();
    // The iterator starts at index 0, so three steps forward reach index 3 (value 4) and two back
    // reach index 1 (value 2).
    EXPECT_EQ(static_cast<TestItem*>(it->forward(3))->value, 4);
    EXPECT_EQ(static_cast<TestItem*>(it->backward(2))->value, 2);
    // From index 1 the first call moves to index 0 and the second leaves the array at the front.
    // Stepping forward does not bring the iterator back from there, but last does.
    it->previous();
    it->previous();
    EXPECT_TRUE(it->done());
    EXPECT_EQ(it->current(), nullptr);
    EXPECT_EQ(it->next(), nullptr);
    it->last();
    EXPECT_EQ(array->indexOfCurrent(*it), 3);
    // Removing the last item leaves the iterator at index 3 of a three-item array, so it is done
    // and a second removal has nothing to take.
    EXPECT_TRUE(array->removeCurrent(*it));
    EXPECT_EQ(valuesOf(*array), (std::vector<int32> { 1, 2, 3 }));
    EXPECT_TRUE(it->done());
    EXPECT_FALSE(array->removeCurrent(*it));
}

TEST(CmArray, SortedInsertionPlacesItemsAmongEqualOnes)
{
    // The two tag lists differ for value 1 alone: the plain array puts the new item before its
    // equal, the ordered one after it. Both put a new 2 behind the two held ones.
    struct Case {
        int32 value;
        std::vector<int32> arrayTags;
        std::vector<int32> orderedTags;
    };
    // Held 1, 2, 2, 3 are tagged 0 to 3; the new item is tagged 9.
    const Case cases[] = {
        { 1, { 9, 0, 1, 2, 3 }, { 0, 9, 1, 2, 3 } },
        { 2, { 0, 1, 2, 9, 3 }, { 0, 1, 2, 9, 3 } },
        { 3, { 0, 1, 2, 3, 9 }, { 0, 1, 2, 3, 9 } },
        { 0, { 9, 0, 1, 2, 3 }, { 9, 0, 1, 2, 3 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        OPtr<CmArray> array = adoptRef(new CmArray);
        fill(*array, { 1, 2, 2, 3 });
        ASSERT_TRUE(array->addSorted(new TestItem(c.value, 9)));
        EXPECT_EQ(tagsOf(*array), c.arrayTags);

        OPtr<CmOrderedArray> ordered = adoptRef(new CmOrderedArray);
        fill(*ordered, { 1, 2, 2, 3 });
        ASSERT_TRUE(ordered->add(new TestItem(c.value, 9)));
        EXPECT_EQ(tagsOf(*ordered), c.orderedTags);
    }
}

TEST(CmOrderedArray, KeepsItsItemsSortedWithLaterEqualsAfter)
{
    OPtr<CmOrderedArray> ordered = adoptRef(new CmOrderedArray);
    // The 1 arrives second, so its tag 1 comes first; the two 2s keep their order of arrival, tags
    // 0 and 2.
    fill(*ordered, { 2, 1, 2, 3 });
    EXPECT_EQ(valuesOf(*ordered), (std::vector<int32> { 1, 2, 2, 3 }));
    EXPECT_EQ(tagsOf(*ordered), (std::vector<int32> { 1, 0, 2, 3 }));
}

TEST(CmOrderedArray, SearchesFindTheLowestEqualItem)
{
    OPtr<CmOrderedArray> ordered = adoptRef(new CmOrderedArray);
    fill(*ordered, { 1, 4, 4, 4, 6, 8, 9 });
    TestItem four(4);
    TestItem five(5);
    // The run of 4s covers indexes 1 to 3, and index 3 is also the middle of the seven items. A
    // binary search that stopped at its first hit would answer 3 instead of 1.
    EXPECT_EQ(ordered->search(&four), 1);
    EXPECT_EQ(ordered->search(&five), -1);
    EXPECT_EQ(ordered->search(nullptr), -1);
    EXPECT_EQ(ordered->find(&four), ordered->at(1));
    EXPECT_EQ(ordered->countEqual(&four), 3);

    OPtr<CmOrderedArray> three = adoptRef(new CmOrderedArray);
    fill(*three, { 1, 2, 2 });
    TestItem two(2);
    EXPECT_EQ(three->search(&two), 1);
}

namespace {

// Orders by value but is equal only to itself.
class OrderedOnly : public TestItem {
public:
    using TestItem::TestItem;
    // The inherited compare is left alone, so two objects of the same value compare as 0 and still
    // are not equal. That lets the next test see which of the two relations a search used.
    bool isEqual(const CmObject* other) const override { return other == this; }
};

} // namespace

TEST(CmOrderedArray, SmallArraysMatchByEqualityLargerOnesByOrder)
{
    OPtr<CmOrderedArray> ordered = adoptRef(new CmOrderedArray);
    OrderedOnly one(1);
    OrderedOnly two(2);
    OrderedOnly three(3);
    OrderedOnly probe(2);
    ordered->add(&one);
    ordered->add(&two);
    // With two items held, the search goes by isEqual: the probe matches neither, while the held
    // object matches itself.
    EXPECT_EQ(ordered->search(&probe), -1);
    EXPECT_EQ(ordered->search(&two), 1);
    // The third item switches the search to compare, which finds the probe's value at index 1
    // although isEqual would deny the match.
    ordered->add(&three);
    EXPECT_EQ(ordered->search(&probe), 1);
}

TEST(CmOrderedArray, RemoveTakesAnEqualItemAndRemoveIdenticalOnlyTheGivenOne)
{
    OPtr<CmOrderedArray> ordered = adoptRef(new CmOrderedArray);
    TestItem first(5, 0);
    TestItem second(5, 1);
    TestItem other(7);
    TestItem probe(5, 2);
    // No ownership is set because these items live on the stack. They end up as first, second,
    // other.
    for (TestItem* item : { &other, &first, &second })
        ordered->add(item);
    EXPECT_FALSE(ordered->removeIdentical(&probe));
    // The identical removal must pass over the equal item in front. The tags left are those of
    // first and other, both 0; had first been taken instead, a 1 would remain.
    ASSERT_TRUE(ordered->removeIdentical(&second));
    EXPECT_EQ(tagsOf(*ordered), (std::vector<int32> { 0, 0 }));
    ASSERT_TRUE(ordered->remove(&probe));
    EXPECT_EQ(valuesOf(*ordered), std::vector<int32> { 7 });
    EXPECT_FALSE(ordered->remove(&probe));
}

TEST(CmArray, MergesASortedContainer)
{
    struct Case {
        std::vector<int32> held;
        std::vector<int32> merged;
    };
    // The cases cover an empty array, items wholly after or wholly before the held ones,
    // interleaved items, equal values and an empty source. Each merged list is ascending, as the
    // call expects a sorted container.
    const Case cases[] = {
        { {}, { 1, 2 } },
        { { 1, 3 }, { 4, 5 } },
        { { 4, 5 }, { 1, 3 } },
        { { 1, 4, 7, 10 }, { 0, 4, 5, 6, 11 } },
        { { 2, 2, 2 }, { 2, 3 } },
        { { 1, 2 }, {} },
    };
    for (const Case& c : cases) {
        OPtr<CmArray> array = adoptRef(new CmArray(0, CmPointerArray::kDoubling));
        array->setOwnership(CmContainer::kOwned);
        // The list gets no ownership, so it merely refers to the items; after the merge the array
        // is the owner that releases them. Tag 0 marks held items and tag 1 merged ones.
        OPtr<CmLinkedList> source = adoptRef(new CmLinkedList);
        for (int32 value : c.held)
            array->add(new TestItem(value, 0));
        for (int32 value : c.merged)
            source->add(new TestItem(value, 1));
        ASSERT_TRUE(array->addAllSorted(*source));

        // Each merged item lands where addSorted would put it.
        OPtr<CmArray> expected = adoptRef(new CmArray);
        // Rebuilds the starting state by picking the tag 0 items out of the merged array, then
        // inserts the source items one at a time. This array borrows the items too.
        for (int32 i = 0; i < array->count(); ++i) {
            if (static_cast<TestItem*>(array->at(i))->tag == 0)
                expected->add(array->at(i));
        }
        for (auto it = source->newIterator(); !it->done();)
            expected->addSorted(it->next());
        EXPECT_EQ(valuesOf(*array), valuesOf(*expected));
        EXPECT_EQ(tagsOf(*array), tagsOf(*expected));
    }
}

TEST(CmArray, WritesTheDoublingDeltaAsTen)
{
    OPtr<CmArray> array = adoptRef(new CmArray(0, CmPointerArray::kDoubling));
    fill(*array, { 1, 2 });
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    RecordStreamContext writer(stream, 1);
    ASSERT_TRUE(writer.writeObject(array, true));
    // Writing leaves the position at the end, so the reader would find nothing without going back
    // to the start.
    stream->rewind();
    RecordStreamContext reader(stream, 0);
    OPtr<CmObject> read = adoptRef(reader.readObject("CmArray", true));
    ASSERT_TRUE(read);
    auto* copy = static_cast<CmArray*>(read.get());
    EXPECT_EQ(copy->delta(), 10);
    EXPECT_EQ(valuesOf(*copy), (std::vector<int32> { 1, 2 }));
}

// A record whose growth delta is huge: reading it must not make the array allocate
// gigabytes, nor may a later insertion. Small deltas travel unchanged.
TEST(CmArray, ADeltaReadFromAStreamIsBounded)
{
    struct Case {
        int32 delta;
        int32 expected;
    };
    const Case cases[] = {
        { 0x7FFFFFFF, CmArray::kMaxStreamedDelta },
        { 0x10000000, CmArray::kMaxStreamedDelta },
        { 100, 100 },
        { CmPointerArray::kFixedSize, CmPointerArray::kFixedSize },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        // Capacity 1 lets the one string fit without growth, so the huge delta is written but not
        // acted on by the source array.
        OPtr<CmArray> array = adoptRef(new CmArray(1, c.delta));
        array->setOwnership(CmContainer::kOwned);
        ASSERT_TRUE(array->add(new CmString("x")));
        OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
        {
            CmObjectStreamContext writer(stream, 1);
            ASSERT_TRUE(writer.writeObject(array, true));
        }
        OPtr<FMemoryStream> bytes = streamOf(contentOf(*stream));
        CmObjectStreamContext reader(bytes, 0);
        OPtr<CmObject> read = adoptRef(reader.readObject("CmArray", true));
        ASSERT_TRUE(read);
        auto* copy = static_cast<CmArray*>(read.get());
        EXPECT_EQ(copy->count(), 1);
        // Reading a single item must not reserve room in proportion to the delta.
        EXPECT_LE(copy->capacity(), 10);
        EXPECT_EQ(copy->delta(), c.expected);
        // A fixed-size array may already be full with its one item, so a further add is tried just
        // for the deltas that allow growth.
        if (c.delta != CmPointerArray::kFixedSize) {
            EXPECT_TRUE(copy->add(new CmString("y")));
        }
        // One bounded growth step from a capacity of 1 is the most the extra add may cost.
        EXPECT_LE(copy->capacity(), 1 + CmArray::kMaxStreamedDelta);
    }
}

TEST(CmArray, AssignmentTakesTheOthersDeltaCapacityAndItems)
{
    OPtr<CmArray> source = adoptRef(new CmArray(4, 3));
    fill(*source, { 1, 2 });
    OPtr<CmArray> target = adoptRef(new CmArray(20, 10));
    fill(*target, { 7 });
    *target = *source;
    EXPECT_EQ(target->delta(), 3);
    // The capacity drops from 20 to the 4 of the source; the larger storage is not kept.
    EXPECT_EQ(target->capacity(), 4);
    EXPECT_EQ(valuesOf(*target), (std::vector<int32> { 1, 2 }));
    // Both arrays own their items, so the target must hold copies: with shared pointers each item
    // would be released twice.
    EXPECT_NE(target->at(0), source->at(0));
    *target = *target;
    // Assigning an array to itself must not empty it, as clearing the target before copying would.
    EXPECT_EQ(target->count(), 2);
}
