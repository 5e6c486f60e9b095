/*
 * Runs the same set of tests over each container kind that containerKinds lists, so that the kinds
 * keep one contract for ownership, copying, streaming, searching and walking. The fixture's
 * parameter makes an empty container, and filled makes one with given values in a given mode. Item
 * lifetimes are followed through TestItem's count of living objects and through reference counts.
 * Kinds may order their items differently, so expected orders are taken from the container itself
 * or sorted first. Where a mode leaves references with the caller, the tests give them back by
 * hand.
 */
#include "base/core/tests/TestObjects.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ContainerTestSupport.h"
#include "RecordStreamContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace Quillmark;
using Quillmark::Test::countOf;
using Quillmark::Test::TestItem;
using Quillmark::Test::ValueFilter;
using Quillmark::Test::valuesOf;

namespace {

// Gives the suite its own name; the parameter and the helpers come from the base fixture.
class EveryContainer : public Test::ContainerKindTest {
};

INSTANTIATE_TEST_SUITE_P(Kinds, EveryContainer, testing::ValuesIn(Test::containerKinds()),
    Test::kindName);

} // namespace

TEST_P(EveryContainer, OwnershipDecidesWhatEntryAndRemovalDoToTheCount)
{
    // One ownership mode and its effects: kOwned takes over the caller's reference, so the count
    // stays 1, kShared adds its own to make 2, and kNotOwned leaves the count alone.
    struct Case {
        int16 mode;
        uint32 countWhileHeld;
        bool removalDeletes;
        bool destructionDeletes;
    };
    const Case cases[] = {
        { CmContainer::kNotOwned, 1, false, false },
        { CmContainer::kOwned, 1, true, true },
        { CmContainer::kShared, 2, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Counting from the number already alive keeps the checks independent of items that exist
        // outside this round.
        int32 before = TestItem::alive();
        OPtr<CmContainer> container = adoptRef(GetParam().make());
        container->setOwnership(c.mode);
        TestItem* items[] = { new TestItem(1), new TestItem(2), new TestItem(3) };
        for (TestItem* item : items)
            ASSERT_TRUE(container->add(item));
        EXPECT_FALSE(container->add(nullptr));
        for (TestItem* item : items)
            EXPECT_EQ(countOf(item), c.countWhileHeld);

        // With kOwned this deletes the item, so items[1] may be touched afterwards only in the
        // other two modes.
        ASSERT_TRUE(container->remove(items[1]));
        EXPECT_EQ(TestItem::alive(), before + (c.removalDeletes ? 2 : 3));
        if (!c.removalDeletes) {
            EXPECT_EQ(countOf(items[1]), 1u);
        }

        // Dropping the only reference destroys the container. With kOwned the two items left go
        // with it; otherwise all three survive, the removed one included.
        container = nullptr;
        EXPECT_EQ(TestItem::alive(), before + (c.destructionDeletes ? 0 : 3));
        if (c.destructionDeletes)
            continue;
        // The test's own references are still open in the modes that do not delete, so it ends
        // them here.
        for (TestItem* item : items) {
            EXPECT_EQ(countOf(item), 1u);
            item->release();
        }
    }
}

TEST_P(EveryContainer, CopiesCloneOwnedItemsAndShareTheOthers)
{
    OPtr<CmContainer> owning = filled({ 3, 1, 2 }, CmContainer::kOwned);
    OPtr<CmContainer> ownedCopy = adoptRef(static_cast<CmContainer*>(owning->clone()));
    EXPECT_EQ(ownedCopy->getOwnership(), CmContainer::kOwned);
    EXPECT_EQ(valuesOf(*ownedCopy), valuesOf(*owning));
    // The values agree, yet no item of the copy may be one of the original's objects; otherwise
    // both owners would delete it.
    for (auto it = ownedCopy->newIterator(); !it->done();)
        EXPECT_FALSE(owning->containsIdentical(it->next()));

    OPtr<CmContainer> sharing = filled({ 3, 1, 2 }, CmContainer::kShared);
    OPtr<CmContainer> sharedCopy = adoptRef(GetParam().make());
    // The copy starts in another mode so that the check below proves copyFrom takes the mode over
    // as well.
    sharedCopy->setOwnership(CmContainer::kOwned);
    sharedCopy->copyFrom(*sharing);
    EXPECT_EQ(sharedCopy->getOwnership(), CmContainer::kShared);
    for (auto it = sharing->newIterator(); !it->done();) {
        CmObject* item = it->next();
        EXPECT_TRUE(sharedCopy->containsIdentical(item));
        // One reference belongs to each of the two containers.
        EXPECT_EQ(countOf(item), 2u);
    }
}

TEST_P(EveryContainer, RoundTripsThroughAMemoryStream)
{
    for (int16 mode : { CmContainer::kNotOwned, CmContainer::kOwned, CmContainer::kShared }) {
        SCOPED_TRACE(mode);
        OPtr<CmContainer> original = filled({ 5, 2, 9, 2 }, mode);
        OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
        {
            RecordStreamContext writer(stream, 1);
            ASSERT_TRUE(writer.writeObject(original, true));
        }
        stream->rewind();
        RecordStreamContext reader(stream, 0);
        // The reader is asked for the base class, and the name stored in the record decides which
        // kind is made.
        OPtr<CmObject> read = adoptRef(reader.readObject("CmContainer", true));
        ASSERT_TRUE(read);
        EXPECT_STREQ(read->getClassName(), GetParam().name);
        auto* copy = static_cast<CmContainer*>(read.get());
        // A record in mode kNotOwned is read as kShared: the container releases what it made.
        EXPECT_EQ(copy->getOwnership(), mode == CmContainer::kNotOwned ? CmContainer::kShared : mode);
        EXPECT_EQ(valuesOf(*copy), valuesOf(*original));
        // Each item holds only the reference its reading made.
        for (auto it = copy->newIterator(); !it->done();) {
            CmObject* item = it->next();
            EXPECT_FALSE(original->containsIdentical(item));
            EXPECT_EQ(countOf(item), 1u);
        }
        // In this mode the original never releases its items, so the test must, or they would
        // outlive it.
        if (mode == CmContainer::kNotOwned) {
            for (auto it = original->newIterator(); !it->done();)
                it->next()->release();
        }
    }
}

TEST_P(EveryContainer, ItemsReadFromAModeZeroRecordGoWithTheContainer)
{
    OPtr<CmContainer> original = filled({ 7 }, CmContainer::kShared);
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        RecordStreamContext writer(stream, 1);
        // The mode is changed only while the record is written; back in kShared, the original
        // releases its item when it is destroyed.
        original->setOwnership(CmContainer::kNotOwned);
        ASSERT_TRUE(writer.writeObject(original, true));
        original->setOwnership(CmContainer::kShared);
    }
    stream->rewind();
    RecordStreamContext reader(stream, 0);
    OPtr<CmObject> read = adoptRef(reader.readObject("CmContainer", true));
    ASSERT_TRUE(read);
    // The IPtr adds a reference of its own, which makes 2 with the container's and keeps the item
    // readable after the container is gone.
    IPtr<CmObject> item = static_cast<CmContainer*>(read.get())->at(0);
    ASSERT_TRUE(item);
    EXPECT_EQ(countOf(item), 2u);
    read = nullptr;
    EXPECT_EQ(countOf(item), 1u);
}

TEST_P(EveryContainer, ReadingStopsAtAMissingItemAndKeepsThoseRead)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    RecordStreamContext writer(stream, 1);
    // The record is built by hand: mode, number of items, then the items. It announces three but
    // has a null in second place, so only the item of value 4 can be kept.
    stream->writeInt16(CmContainer::kOwned);
    stream->writeInt32(3);
    TestItem item(4);
    writer.writeObject(&item, true);
    writer.writeObject(nullptr, true);
    stream->rewind();

    OPtr<CmContainer> container = adoptRef(GetParam().make());
    RecordStreamContext reader(stream, 0);
    // The qualified call skips any override in the kind under test, because the record holds only
    // the base class's part.
    EXPECT_FALSE(container->CmContainer::readFromStream(reader));
    EXPECT_EQ(valuesOf(*container), std::vector<int32> { 4 });
    EXPECT_EQ(container->getOwnership(), CmContainer::kOwned);

    // A mode that no container has marks a damaged record.
    OPtr<FMemoryStream> damaged = adoptRef(new FMemoryStream);
    damaged->writeInt16(7);
    damaged->writeInt32(0);
    damaged->rewind();
    RecordStreamContext damagedReader(damaged, 0);
    EXPECT_FALSE(container->CmContainer::readFromStream(damagedReader));
    EXPECT_EQ(container->getOwnership(), CmContainer::kOwned);
}

TEST_P(EveryContainer, PositionsAndSearchesOutsideTheItemsFindNothing)
{
    OPtr<CmContainer> container = filled({ 1, 2, 3 }, CmContainer::kOwned);
    // Neither probe is in the container, but two equals an item in it: contains goes by equality
    // and finds it, containsIdentical goes by address and does not.
    TestItem absent(7);
    TestItem two(2);
    EXPECT_EQ(container->at(-1), nullptr);
    EXPECT_EQ(container->at(container->count()), nullptr);
    EXPECT_EQ(container->indexOf(&absent), -1);
    EXPECT_EQ(container->indexOf(nullptr), -1);
    EXPECT_EQ(container->find(nullptr), nullptr);
    EXPECT_EQ(container->countEqual(nullptr), 0);
    EXPECT_FALSE(container->containsIdentical(nullptr));
    EXPECT_TRUE(container->contains(&two));
    EXPECT_FALSE(container->containsIdentical(&two));
    EXPECT_FALSE(container->remove(&absent));
    EXPECT_FALSE(container->removeAt(3));
}

TEST_P(EveryContainer, RemovingWhileWalkingAfterMovingOff)
{
    OPtr<CmContainer> container = filled({ 1, 2, 3, 4, 5, 6 }, CmContainer::kOwned);
    auto it = container->newIterator();
    // Backwards an index walk stays on its items; forwards a node walk does.
    bool backwards = container->isTypeOf("CmArray", false)
        || container->isTypeOf("CmOrderedArray", false);
    if (backwards)
        it->last();
    while (!it->done()) {
        // The iterator steps off the item before it is removed, so it never stands on something
        // that has been deleted.
        CmObject* item = backwards ? it->previous() : it->next();
        if (static_cast<TestItem*>(item)->value % 2 == 0 && !container->isTypeOf("CmBTree", true))
            container->remove(item);
    }
    if (container->isTypeOf("CmBTree", true)) {
        // A tree rebuilds its nodes on removal: collect first, then remove.
        OPtr<CmLinkedList> even = adoptRef(new CmLinkedList);
        for (auto walk = container->newIterator(); !walk->done();) {
            CmObject* item = walk->next();
            if (static_cast<TestItem*>(item)->value % 2 == 0)
                even->add(item);
        }
        container->removeAllOf(*even);
    }
    // The kinds may hold the items in different orders, and only which ones remain matters here.
    std::vector<int32> odd = valuesOf(*container);
    std::sort(odd.begin(), odd.end());
    EXPECT_EQ(odd, (std::vector<int32> { 1, 3, 5 }));
}

TEST_P(EveryContainer, AddAllEvensOutTheReferences)
{
    // The source holds the only reference to each item, so a count of 2 below can only come from
    // addAll.
    OPtr<CmContainer> source = filled({ 1, 2 }, CmContainer::kShared);
    for (int16 mode : { CmContainer::kNotOwned, CmContainer::kShared }) {
        for (bool addReference : { false, true }) {
            SCOPED_TRACE(std::to_string(mode) + (addReference ? " adding" : " keeping"));
            OPtr<CmContainer> target = adoptRef(GetParam().make());
            target->setOwnership(mode);
            EXPECT_TRUE(target->addAll(*source, addReference));
            // The flag alone decides the count, whatever the target's mode: 2 with a reference
            // added, 1 without.
            for (auto it = source->newIterator(); !it->done();)
                EXPECT_EQ(countOf(it->next()), addReference ? 2u : 1u);
            // Give back what was added so that the target's own release balances.
            if (mode == CmContainer::kNotOwned && addReference) {
                for (auto it = target->newIterator(); !it->done();)
                    it->next()->release();
            }
            // A sharing target releases each item when it is destroyed; without this extra
            // reference it would use up the source's.
            if (mode == CmContainer::kShared && !addReference) {
                for (auto it = target->newIterator(); !it->done();)
                    it->next()->addRef();
            }
        }
    }
}

TEST_P(EveryContainer, FilterHelpersWalkInOrder)
{
    OPtr<CmContainer> container = filled({ 4, 1, 3, 2 }, CmContainer::kOwned);
    // The expected results come from the container's own order: a kind that sorts gives 1, 2, 3, 4
    // where another may keep 4, 1, 3, 2.
    std::vector<int32> order = valuesOf(*container);
    ValueFilter odd([](int32 value) { return value % 2 != 0; });
    ValueFilter none([](int32) { return false; });

    auto firstOdd = std::find_if(order.begin(), order.end(), [](int32 v) { return v % 2; });
    auto lastOdd = std::find_if(order.rbegin(), order.rend(), [](int32 v) { return v % 2; });
    EXPECT_EQ(static_cast<TestItem*>(container->findFirst(odd))->value, *firstOdd);
    EXPECT_EQ(static_cast<TestItem*>(container->findLast(odd))->value, *lastOdd);
    EXPECT_EQ(container->findFirst(none), nullptr);

    OPtr<CmLinkedList> target = adoptRef(new CmLinkedList);
    EXPECT_TRUE(container->collect(odd, *target));
    EXPECT_EQ(target->count(), 2);
    // Nothing matches, and collect reports that by its result.
    EXPECT_FALSE(container->collect(none, *target));

    std::vector<int32> visited;
    // The walk ends after the item for which the filter answers false, and that item is still
    // visited: in the order 4, 1, 3, 2 the visits are 4, 1, 3.
    ValueFilter untilThree([&visited](int32 value) {
        visited.push_back(value);
        return value != 3;
    });
    container->forEach(untilThree);
    auto three = std::find(order.begin(), order.end(), 3);
    EXPECT_EQ(visited, std::vector<int32>(order.begin(), three + 1));

    TestItem probe(3);
    OPtr<CmLinkedList> equal = container->selectEqual(&probe);
    // The list only refers to the container's items, so destroying it must not delete them.
    EXPECT_EQ(equal->getOwnership(), CmContainer::kNotOwned);
    EXPECT_EQ(valuesOf(*equal), std::vector<int32> { 3 });
}
