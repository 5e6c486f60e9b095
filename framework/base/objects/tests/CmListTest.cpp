/*
 * Covers the list containers: CmLinkedList and CmDLinkedList, CmStack and CmQueue, and
 * CmILinkedList, whose items carry their own link. Behaviour common to the first two runs as typed
 * tests on the fixture NodeList, which also checks that no TestItem is left over. Where they
 * differ, as in how a reference item is found, each has its own test. Many checks turn on
 * ownership: whether a call takes over the caller's reference, adds one or gives one back.
 */
#include "base/core/tests/TestObjects.h"
#include "base/objects/containers/CmDLinkedList.h"
#include "base/objects/containers/CmILinkedList.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/containers/CmQueue.h"
#include "base/objects/containers/CmStack.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ContainerTestSupport.h"
#include "RecordStreamContext.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using Quillmark::Test::countOf;
using Quillmark::Test::tagsOf;
using Quillmark::Test::TestItem;
using Quillmark::Test::valuesOf;

namespace {

// Runs each typed test once per list type. Tests have to reach make through this->, because the
// base class depends on the template parameter.
template<typename List>
class NodeList : public testing::Test {
protected:
    // The locals of the test body are gone by now, so an item still alive was leaked, and one too
    // few was deleted twice.
    void TearDown() override { EXPECT_EQ(TestItem::alive(), m_aliveBefore); }

    // Owning list of items with the given values, tagged by position.
    OPtr<List> make(std::initializer_list<int32> values)
    {
        OPtr<List> list = adoptRef(new List);
        // Set before the items are added, so the list owns the objects created below and deletes
        // them with itself.
        list->setOwnership(CmContainer::kOwned);
        int32 tag = 0;
        for (int32 value : values)
            list->add(new TestItem(value, tag++));
        return list;
    }

    // Initialised when the fixture is constructed, before the test body makes its first item.
    int32 m_aliveBefore = TestItem::alive();
};

using ListKinds = testing::Types<CmLinkedList, CmDLinkedList>;
TYPED_TEST_SUITE(NodeList, ListKinds);

} // namespace

TYPED_TEST(NodeList, TakingTheEndsHandsTheItemOverUnreleased)
{
    OPtr<TypeParam> list = this->make({});
    EXPECT_EQ(list->removeFirst(), nullptr);
    EXPECT_EQ(list->removeLast(), nullptr);
    EXPECT_EQ(list->count(), 0);

    list = this->make({ 1 });
    // The owning list gives up its reference without releasing it. adoptRef takes it over, so the
    // count is 1 and the OPtr frees the item.
    OPtr<CmObject> only = adoptRef(list->removeFirst());
    EXPECT_EQ(countOf(only), 1u);
    EXPECT_TRUE(list->isEmpty());
    EXPECT_EQ(list->newIterator()->current(), nullptr);
    // Adding to a list that has just become empty shows that neither end still refers to the
    // removed node.
    ASSERT_TRUE(list->add(new TestItem(2)));
    EXPECT_EQ(valuesOf(*list), std::vector<int32> { 2 });

    list = this->make({ 1, 2, 3 });
    OPtr<CmObject> last = adoptRef(list->removeLast());
    EXPECT_EQ(static_cast<TestItem*>(last.get())->value, 3);
    // The same check at the tail: 4 has to follow 2 once 3 has been taken off.
    ASSERT_TRUE(list->add(new TestItem(4)));
    EXPECT_EQ(valuesOf(*list), (std::vector<int32> { 1, 2, 4 }));
}

TYPED_TEST(NodeList, DetachHandsTheVeryItemOverUnreleased)
{
    OPtr<TypeParam> list = this->make({ 1, 2, 1 });
    TestItem equal(1);
    // detach goes by pointer, so an item that is merely equal is not found.
    EXPECT_FALSE(list->detach(&equal));
    EXPECT_FALSE(list->detach(nullptr));

    // This item equals the one at index 0. The tags 0 and 1 left afterwards prove that the last
    // one went and not the first match.
    CmObject* last = list->at(2);
    ASSERT_TRUE(list->detach(last));
    // Adopted only after detach, since until then the reference belongs to the list. taken also
    // keeps the object alive for the second detach below.
    OPtr<CmObject> taken = adoptRef(last);
    EXPECT_EQ(countOf(taken), 1u);
    EXPECT_EQ(tagsOf(*list), (std::vector<int32> { 0, 1 }));
    EXPECT_FALSE(list->detach(last));
}

TYPED_TEST(NodeList, InsertsByPosition)
{
    struct Case {
        int32 index;
        bool inserted;
        std::vector<int32> after;
    };
    // An index equal to the count, here 3, appends; 4 and -1 are refused and leave the list as it
    // was.
    const Case cases[] = {
        { 0, true, { 9, 1, 2, 3 } },
        { 1, true, { 1, 9, 2, 3 } },
        { 3, true, { 1, 2, 3, 9 } },
        { 4, false, { 1, 2, 3 } },
        { -1, false, { 1, 2, 3 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        OPtr<TypeParam> list = this->make({ 1, 2, 3 });
        OPtr<TestItem> item = adoptRef(new TestItem(9));
        EXPECT_EQ(list->insertAt(c.index, item), c.inserted);
        // An owning list takes over the reference it is given, so after success the OPtr needs one
        // of its own. After a refusal the OPtr still holds the only one.
        if (c.inserted)
            item->addRef();
        EXPECT_EQ(valuesOf(*list), c.after);
    }
    OPtr<TypeParam> list = this->make({ 1 });
    EXPECT_FALSE(list->insertAt(0, nullptr));
}

TYPED_TEST(NodeList, PositionsNameNodesEvenForAPointerHeldTwice)
{
    OPtr<TypeParam> list = adoptRef(new TypeParam);
    TestItem twice(5);
    TestItem other(6);
    list->add(&twice);
    list->add(&other);
    list->add(&twice);
    list->add(&other);

    // The node at index 2 goes. A removal by pointer would have hit index 0 and left 6, 5, 6.
    ASSERT_TRUE(list->removeAt(2));
    EXPECT_EQ(valuesOf(*list), (std::vector<int32> { 5, 6, 6 }));
    ASSERT_TRUE(list->insertAt(2, &twice));
    EXPECT_EQ(valuesOf(*list), (std::vector<int32> { 5, 6, 5, 6 }));

    auto it = list->newIterator();
    it->forward(2);
    // The iterator stands on the second node of the same pointer, so the answer is 2, not 0.
    EXPECT_EQ(list->indexOfCurrent(*it), 2);
    ASSERT_TRUE(list->insertAfterCurrent(*it, &other));
    EXPECT_EQ(valuesOf(*list), (std::vector<int32> { 5, 6, 5, 6, 6 }));
    // Starts again from the head so that the iterator is known to stand on index 2 before the
    // removal.
    it->first();
    it->forward(2);
    ASSERT_TRUE(list->removeCurrent(*it));
    EXPECT_EQ(valuesOf(*list), (std::vector<int32> { 5, 6, 6, 6 }));
}

TYPED_TEST(NodeList, ReplacingReleasesTheOldItemAndTakesOverTheNew)
{
    OPtr<TypeParam> list = adoptRef(new TypeParam);
    list->setOwnership(CmContainer::kShared);
    OPtr<TestItem> old = adoptRef(new TestItem(1));
    list->add(old);
    // In shared mode add takes a reference of its own, next to the one in the OPtr.
    EXPECT_EQ(countOf(old), 2u);

    auto* replacement = new TestItem(2);
    // Both refusals leave the replacement with the caller, so the same object can be used for the
    // call that succeeds.
    EXPECT_FALSE(list->setAt(1, replacement));
    EXPECT_FALSE(list->setAt(0, nullptr));
    ASSERT_TRUE(list->setAt(0, replacement));
    EXPECT_EQ(countOf(old), 1u);
    // Unlike add, setAt takes over the caller's reference even in shared mode, so the count stays
    // 1 and the list frees the item.
    EXPECT_EQ(countOf(replacement), 1u);
    EXPECT_EQ(valuesOf(*list), std::vector<int32> { 2 });
}

TYPED_TEST(NodeList, WalksBackFromTheTail)
{
    OPtr<TypeParam> list = this->make({ 1, 2, 3 });
    auto it = list->newIterator();
    it->last();
    std::vector<int32> backwards;
    while (!it->done())
        backwards.push_back(static_cast<TestItem*>(it->previous())->value);
    EXPECT_EQ(backwards, (std::vector<int32> { 3, 2, 1 }));
    // Once the walk has passed the head, previous() keeps its place and returns null.
    EXPECT_EQ(it->previous(), nullptr);

    it->first();
    TestItem two(2);
    // nextEqual returns the match and steps beyond it, so the iterator is already on index 2.
    EXPECT_EQ(it->nextEqual(&two), list->at(1));
    EXPECT_EQ(it->current(), list->at(2));
    EXPECT_EQ(list->indexOfEqual(&two), 1);
}

TEST(CmLinkedList, InsertsAroundTheReferenceItemFoundByPointer)
{
    OPtr<CmLinkedList> list = adoptRef(new CmLinkedList);
    TestItem a(1);
    TestItem b(2);
    TestItem equalToA(1);
    TestItem x(9);
    list->add(&a);
    list->add(&b);
    // Only the held pointer counts as a reference item here; an equal one is refused.
    EXPECT_FALSE(list->insertAfter(&equalToA, &x));
    ASSERT_TRUE(list->insertAfter(&a, &x));
    ASSERT_TRUE(list->insertBefore(&a, &x));
    // x goes in twice: behind a first, giving 1, 9, 2, and then before a, giving 9, 1, 9, 2.
    EXPECT_EQ(valuesOf(*list), (std::vector<int32> { 9, 1, 9, 2 }));
    EXPECT_EQ(list->indexOfIdentical(&b), 3);
    EXPECT_EQ(list->indexOfIdentical(&equalToA), -1);
}

TEST(CmDLinkedList, InsertsAroundTheReferenceItemFoundByEquality)
{
    OPtr<CmDLinkedList> list = adoptRef(new CmDLinkedList);
    TestItem a(1);
    TestItem b(2);
    TestItem equalToB(2);
    TestItem x(9);
    list->add(&a);
    list->add(&b);
    // Here an equal item is enough to name the place, so b is found through equalToB.
    ASSERT_TRUE(list->insertAfter(&equalToB, &x));
    ASSERT_TRUE(list->insertBefore(&equalToB, &x));
    // From 1, 2 the first insertion gives 1, 2, 9 and the second puts 9 before 2 as well.
    EXPECT_EQ(valuesOf(*list), (std::vector<int32> { 1, 9, 2, 9 }));
    TestItem absent(7);
    EXPECT_FALSE(list->insertBefore(&absent, &x));
}

TEST(CmLinkedList, SortedInsertionGoesAfterEqualItemsButBeforeAnEqualHead)
{
    struct Case {
        int32 value;
        std::vector<int32> tags;
    };
    // Held items 1, 2, 3 are tagged 0, 1, 2; the new item is tagged 9.
    const Case cases[] = {
        { 2, { 0, 1, 9, 2 } },
        { 1, { 9, 0, 1, 2 } },
        { 3, { 0, 1, 2, 9 } },
        { 0, { 9, 0, 1, 2 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        OPtr<CmLinkedList> list = adoptRef(new CmLinkedList);
        list->setOwnership(CmContainer::kOwned);
        for (int32 value : { 1, 2, 3 })
            list->add(new TestItem(value, value - 1));
        // The list owns its items and so takes over the new one; the tag 9 shows where it landed.
        ASSERT_TRUE(list->addSorted(new TestItem(c.value, 9)));
        EXPECT_EQ(tagsOf(*list), c.tags);
    }
    OPtr<CmLinkedList> empty = adoptRef(new CmLinkedList);
    EXPECT_FALSE(empty->addSorted(nullptr));
}

TEST(CmLinkedList, AppendAllAddsTheSameItemsWhateverTheMode)
{
    TestItem a(1);
    TestItem b(2);
    OPtr<CmLinkedList> source = adoptRef(new CmLinkedList);
    source->add(&a);
    source->add(&b);
    OPtr<CmLinkedList> target = adoptRef(new CmLinkedList);
    target->setOwnership(CmContainer::kShared);
    EXPECT_TRUE(target->appendAll(*source));
    EXPECT_TRUE(target->containsIdentical(&b));
    // The target holds the same object and not a clone, and in shared mode adds its own reference:
    // 1 + 1 = 2.
    EXPECT_EQ(countOf(&a), 2u);
    target->removeAll();
    // A list appending itself adds its items as they were.
    EXPECT_TRUE(source->appendAll(*source));
    // Just the two items held at the start are appended. Following the list as it grows would
    // never come to an end.
    EXPECT_EQ(valuesOf(*source), (std::vector<int32> { 1, 2, 1, 2 }));
}

TEST(CmStackAndQueue, TakeItemsInTheirOrder)
{
    TestItem a(1);
    TestItem b(2);
    TestItem c(3);
    OPtr<CmStack> stack = adoptRef(new CmStack);
    OPtr<CmQueue> queue = adoptRef(new CmQueue);
    // Both containers hold the same stack objects, which works because neither owns its items.
    for (TestItem* item : { &a, &b, &c }) {
        stack->push(item);
        queue->enqueue(item);
    }
    // The stack gives back the latest item and the queue the earliest, from the same input.
    EXPECT_EQ(stack->top(), &c);
    EXPECT_EQ(queue->peek(), &a);
    std::vector<CmObject*> popped;
    std::vector<CmObject*> dequeued;
    while (!stack->isEmpty())
        popped.push_back(stack->pop());
    while (!queue->isEmpty())
        dequeued.push_back(queue->dequeue());
    EXPECT_EQ(popped, (std::vector<CmObject*> { &c, &b, &a }));
    EXPECT_EQ(dequeued, (std::vector<CmObject*> { &a, &b, &c }));
    // Taking from an empty stack or queue returns null.
    EXPECT_EQ(stack->pop(), nullptr);
    EXPECT_EQ(queue->dequeue(), nullptr);
    EXPECT_TRUE(stack->isTypeOf("CmLinkedList", true));
    EXPECT_FALSE(stack->isTypeOf("CmQueue", true));
}

TEST(CmLinkedList, WritesEachItemAsASharedRecord)
{
    OPtr<CmLinkedList> list = adoptRef(new CmLinkedList);
    list->setOwnership(CmContainer::kShared);
    OPtr<TestItem> item = adoptRef(new TestItem(4));
    list->add(item);
    // The same item is added twice so that a repeated object is written as well.
    list->add(item);
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    // Not closed in a block of its own, because its record of shares is read after writing.
    RecordStreamContext writer(stream, 1);
    ASSERT_TRUE(list->writeToStream(writer));
    EXPECT_EQ(writer.shares, (std::vector<bool> { true, true }));
}

namespace {

// A link with a value, equal to links of the same value.
class ValueLink : public CmILink {
public:
    explicit ValueLink(int32 value)
        : value(value)
    {
    }
    // Casts without a check, so other must be a ValueLink; null counts as unequal.
    bool isEqual(const CmObject* other) const override
    {
        return other && static_cast<const ValueLink*>(other)->value == value;
    }
    int32 value;
};

// next() returns the current link and moves on. The cast needs lists that hold only ValueLink
// objects.
std::vector<int32> linkValues(const CmILinkedList& list)
{
    std::vector<int32> values;
    for (auto it = list.newIterator(); !it->done();)
        values.push_back(static_cast<ValueLink*>(it->next())->value);
    return values;
}

} // namespace

TEST(CmILinkedList, KeepsHeadTailAndCountThroughEveryChange)
{
    ValueLink l1(1), l2(2), l3(3), l4(4), l5(5), outside(6);
    OPtr<CmILinkedList> list = adoptRef(new CmILinkedList);
    ASSERT_TRUE(list->append(&l2));
    ASSERT_TRUE(list->prepend(&l1));
    ASSERT_TRUE(list->insertAfter(&l2, &l4));
    ASSERT_TRUE(list->insertBefore(&l4, &l3));
    EXPECT_FALSE(list->insertAfter(&outside, &l5));
    // Four links are held, and this list refuses an index equal to the count, so the fifth link
    // goes in through add.
    EXPECT_FALSE(list->insertAt(4, &l5));
    ASSERT_TRUE(list->add(&l5));
    EXPECT_EQ(linkValues(*list), (std::vector<int32> { 1, 2, 3, 4, 5 }));
    EXPECT_EQ(list->tail(), &l5);

    EXPECT_EQ(list->removeLast(), &l5);
    // The removed link is cut off from the chain, which lets it be put in again below.
    EXPECT_EQ(l5.nextLink(), nullptr);
    EXPECT_EQ(list->tail(), &l4);
    // Replacing the last link has to move the tail to l5 and clear the next link of l4, which then
    // goes in again at the front.
    ASSERT_TRUE(list->setAt(3, &l5));
    EXPECT_EQ(list->tail(), &l5);
    EXPECT_EQ(l4.nextLink(), nullptr);
    ASSERT_TRUE(list->insertAt(0, &l4));
    EXPECT_EQ(list->head(), &l4);
    EXPECT_EQ(linkValues(*list), (std::vector<int32> { 4, 1, 2, 3, 5 }));
    EXPECT_EQ(list->count(), 5);

    auto it = list->newIterator();
    it->last();
    // previous() returns l5 and steps back to l3, which stands at index 3 of 4, 1, 2, 3, 5. So
    // removeCurrent takes out l3.
    EXPECT_EQ(it->previous(), &l5);
    EXPECT_EQ(list->indexOfCurrent(*it), 3);
    EXPECT_TRUE(list->removeCurrent(*it));
    EXPECT_EQ(linkValues(*list), (std::vector<int32> { 4, 1, 2, 5 }));
    EXPECT_EQ(list->removeFirst(), &l4);
    EXPECT_EQ(list->head(), &l1);
}

TEST(CmILinkedList, AnswersEqualityOnlyOutsideTheContainerInterface)
{
    ValueLink l1(1), l2(2), equalToTwo(2);
    OPtr<CmILinkedList> list = adoptRef(new CmILinkedList);
    list->add(&l1);
    list->add(&l2);
    // Refused although l2 is held: the calls of the container interface answer as if there were no
    // match. removeLink below does remove it.
    EXPECT_FALSE(list->remove(&l2));
    EXPECT_FALSE(list->contains(&equalToTwo));
    EXPECT_EQ(list->find(&equalToTwo), nullptr);
    EXPECT_EQ(list->countEqual(&equalToTwo), 0);
    EXPECT_EQ(list->findEqual(&equalToTwo), &l2);
    EXPECT_EQ(list->countEqualLinks(&equalToTwo), 1);
    EXPECT_EQ(list->indexOfEqual(&equalToTwo), 1);

    // removeEqual removes the given link itself, which is not held.
    EXPECT_FALSE(list->removeEqual(&equalToTwo));
    EXPECT_TRUE(list->removeLink(&l2));
    // A second removal of the same link fails, as it is no longer held.
    EXPECT_FALSE(list->removeLink(&l2));
    EXPECT_EQ(linkValues(*list), std::vector<int32> { 1 });
}

TEST(CmILinkedList, ReleasesItsLinksPerMode)
{
    int32 deletions = 0;
    struct CountedLink : CmILink {
        explicit CountedLink(int32* deletions)
            : deletions(deletions)
        {
        }
        ~CountedLink() override { ++*deletions; }
        int32* deletions;
    };
    {
        OPtr<CmILinkedList> list = adoptRef(new CmILinkedList);
        list->setOwnership(CmContainer::kOwned);
        list->add(new CountedLink(&deletions));
        auto* kept = new CountedLink(&deletions);
        list->add(kept);
        list->add(new CountedLink(&deletions));
        EXPECT_TRUE(list->removeAt(0));
        EXPECT_EQ(deletions, 1);
        // kept has moved to the front after removeAt(0). It comes back unreleased, so the caller
        // has to release it, which is the second deletion.
        EXPECT_EQ(list->removeFirst(), kept);
        kept->release();
    }
    // The third link was still in the list and was deleted with it at the end of the block.
    EXPECT_EQ(deletions, 3);
}

TEST(CmILinkedList, ACopyHoldsItsOwnLinks)
{
    ValueLink l1(1), l2(2), l3(3);
    OPtr<CmILinkedList> list = adoptRef(new CmILinkedList);
    list->setOwnership(CmContainer::kShared);
    for (ValueLink* link : { &l1, &l2, &l3 })
        list->add(link);
    OPtr<CmILinkedList> copy = adoptRef(static_cast<CmILinkedList*>(list->clone()));
    // A link carries its own next pointer and cannot stand in two lists, so even a shared list is
    // copied by cloning and the copy owns its links.
    EXPECT_EQ(copy->getOwnership(), CmContainer::kOwned);
    EXPECT_EQ(copy->count(), 3);
    EXPECT_FALSE(copy->containsIdentical(&l1));
    EXPECT_EQ(list->count(), 3);
    // Copying leaves the chain of the source as it was: l1 still leads to l2 and the tail is still
    // l3.
    EXPECT_EQ(l1.nextLink(), &l2);
    EXPECT_EQ(list->tail(), &l3);
    // The links live on the stack, so the list has to leave them alone when it is destroyed, which
    // happens before they are.
    list->setOwnership(CmContainer::kNotOwned);
}
