/*
 * Exercises CmIDLinkedList, whose elements are themselves the nodes: each derives from CmIDLink
 * and carries its own next and previous links. After a change, expectList compares the walk
 * forward by iterator, the walk back along the previous links and the count, so a link mended in
 * just one direction shows up. Ownership is followed with a deletion counter that elements and
 * their clones share. Elements on the stack go into lists that do not own and are declared before
 * them, so the lists are destroyed first.
 */
#include "base/objects/containers/CmIDLinkedList.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/tests/RecordStreamContext.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quillmark;

namespace {

// An element with a value, equal to and ordered by elements of the same value; tag tells
// apart elements of one value. Counts its deletions.
class ValueElement : public CmIDLink {
public:
    explicit ValueElement(int32 value, int32 tag = 0, int32* deletions = nullptr)
        : value(value)
        , tag(tag)
        , deletions(deletions)
    {
    }
    ~ValueElement() override
    {
        if (deletions)
            ++*deletions;
    }
    // Casts without a check, so other must be a ValueElement; null counts as unequal.
    bool isEqual(const CmObject* other) const override
    {
        return other && static_cast<const ValueElement*>(other)->value == value;
    }
    // The clone gets the same deletion counter, so its deletion is counted together with the
    // original's. Its links start fresh.
    [[nodiscard]] CmObject* clone() const override { return new ValueElement(value, tag, deletions); }
    int32 compare(const CmObject* other) const override
    {
        int32 otherValue = static_cast<const ValueElement*>(other)->value;
        // Compares rather than subtracts, since the difference of two distant int32 values could
        // overflow. Unlike isEqual, compare needs a non-null argument.
        return value < otherValue ? -1 : (value > otherValue ? 1 : 0);
    }
    int32 value;
    int32 tag;
    int32* deletions;
};

std::vector<int32> valuesOf(const CmIDLinkedList& list)
{
    std::vector<int32> values;
    for (auto it = list.newIterator(); !it->done();)
        values.push_back(static_cast<ValueElement*>(it->next())->value);
    return values;
}

// The values walking back from the tail, which checks the previous links.
std::vector<int32> valuesBackwards(const CmIDLinkedList& list)
{
    std::vector<int32> values;
    // Inserting at the front turns the backward walk round, so the result reads from head to tail
    // and can be compared with valuesOf.
    for (CmIDLink* element = list.tail(); element; element = element->previousLink())
        values.insert(values.begin(), static_cast<ValueElement*>(element)->value);
    return values;
}

void expectList(const CmIDLinkedList& list, const std::vector<int32>& values)
{
    EXPECT_EQ(valuesOf(list), values);
    EXPECT_EQ(valuesBackwards(list), values);
    EXPECT_EQ(list.count(), static_cast<int32>(values.size()));
    // An empty list has no ends to look at; otherwise nothing may be linked before the head or
    // behind the tail.
    if (list.head()) {
        EXPECT_EQ(list.head()->previousLink(), nullptr);
        EXPECT_EQ(list.tail()->nextLink(), nullptr);
    }
}

} // namespace

TEST(CmIDLinkedList, InsertionsKeepBothDirections)
{
    ValueElement e1(1), e2(2), e3(3), e4(4), e5(5), e6(6), loose(7);
    OPtr<CmIDLinkedList> list = adoptRef(new CmIDLinkedList);
    // e1 is not in the list yet, so there is no place to insert at. In an empty list index 1 is
    // out of range as well, while index 0 works.
    EXPECT_FALSE(list->insertAfter(&e1, &e2));
    EXPECT_FALSE(list->insertBefore(&e1, &e2));
    EXPECT_FALSE(list->insertAt(1, &e2));
    ASSERT_TRUE(list->insertAt(0, &e2));
    ASSERT_TRUE(list->prepend(&e1));
    ASSERT_TRUE(list->insertAfter(&e2, &e4));
    ASSERT_TRUE(list->insertBefore(&e4, &e3));
    // Four elements are held, so 4 is the last index allowed, meaning the end, and 5 is refused.
    EXPECT_FALSE(list->insertAt(5, &e5));
    ASSERT_TRUE(list->insertAt(4, &e5));
    EXPECT_FALSE(list->append(nullptr));
    expectList(*list, { 1, 2, 3, 4, 5 });

    auto it = list->newIterator();
    it->seek(&e3);
    EXPECT_EQ(it->current(), &e3);
    ASSERT_TRUE(list->insertAfter(*it, &e6));
    expectList(*list, { 1, 2, 3, 6, 4, 5 });
    // The iterator stays on e3 when e6 goes in behind it. Two steps forward pass e6 and reach e4;
    // three steps back pass e6 and e3 and reach e2.
    EXPECT_EQ(list->indexOfCurrent(*it), 2);
    EXPECT_EQ(it->forward(2), &e4);
    EXPECT_EQ(it->backward(3), &e2);
    EXPECT_TRUE(list->removeCurrent(*it));
    expectList(*list, { 1, 3, 6, 4, 5 });
    // A removed element no longer points into the list.
    EXPECT_EQ(e2.nextLink(), nullptr);
    EXPECT_TRUE(list->removeAt(4));
    EXPECT_FALSE(list->removeAt(4));
    expectList(*list, { 1, 3, 6, 4 });

    EXPECT_FALSE(list->unlink(&loose));
    EXPECT_EQ(list->count(), 4);
    EXPECT_TRUE(list->replaceAt(2, &loose));
    EXPECT_FALSE(list->replaceAt(4, &e6));
    expectList(*list, { 1, 3, 7, 4 });

    it->last();
    // previous() returns e4 and steps to the element before it, which shows that e4's previous
    // link now leads to loose, the replacement for e6.
    EXPECT_EQ(it->previous(), &e4);
    EXPECT_EQ(it->previous(), &loose);
    it->seek(nullptr);
    EXPECT_TRUE(it->done());
}

TEST(CmIDLinkedList, OrderedInsertGoesAfterEqualElements)
{
    ValueElement a(5, 1), b(5, 2), c(5, 3), low(1), high(9), middle(5, 4), between(3);
    OPtr<CmIDLinkedList> list = adoptRef(new CmIDLinkedList);
    // All three have value 5, so each goes behind the ones before it and c ends up as the tail.
    for (ValueElement* element : { &a, &b, &c })
        list->insertOrdered(element);
    EXPECT_EQ(list->tail(), &c);
    list->insertOrdered(&high);
    list->insertOrdered(&low);
    list->insertOrdered(&middle);
    list->insertOrdered(&between);
    expectList(*list, { 1, 3, 5, 5, 5, 5, 9 });
    // middle goes behind the three other fives. With 1 and 3 in front, those stand at 2, 3 and 4,
    // so middle is at index 5.
    EXPECT_EQ(static_cast<ValueElement*>(list->at(5))->tag, 4);
    EXPECT_FALSE(list->insertOrdered(nullptr));
}

TEST(CmIDLinkedList, EqualityOnlyOutsideTheContainerInterface)
{
    ValueElement e1(1), e2(2), equalToTwo(2);
    OPtr<CmIDLinkedList> list = adoptRef(new CmIDLinkedList);
    list->add(&e1);
    list->add(&e2);
    // The calls of the container interface answer as if nothing matched, here even for an element
    // that is held. Equality is asked through findEqual and its relatives.
    EXPECT_FALSE(list->remove(&e2));
    EXPECT_FALSE(list->contains(&equalToTwo));
    EXPECT_EQ(list->find(&equalToTwo), nullptr);
    EXPECT_EQ(list->countEqual(&equalToTwo), 0);
    EXPECT_EQ(list->findEqual(&equalToTwo), &e2);
    EXPECT_TRUE(list->containsEqual(&equalToTwo));
    EXPECT_EQ(list->countEqualItems(&equalToTwo), 1);
    EXPECT_EQ(list->indexOfEqual(&equalToTwo), 1);
    EXPECT_EQ(list->findEqual(nullptr), nullptr);
    EXPECT_EQ(list->indexOf(&e2), 1);
    EXPECT_TRUE(list->containsIdentical(&e2));

    // Despite its name, removeEqual takes out only the given element itself, and equalToTwo is not
    // in the list.
    EXPECT_FALSE(list->removeEqual(&equalToTwo));
    EXPECT_TRUE(list->removeEqual(&e2));
    expectList(*list, { 1 });
}

TEST(CmIDLinkedList, ReleasesPerMode)
{
    int32 deletions = 0;
    {
        ValueElement kept(1, 0, &deletions);
        OPtr<CmIDLinkedList> notOwning = adoptRef(new CmIDLinkedList);
        notOwning->add(&kept);
        notOwning->removeAll();
        EXPECT_EQ(deletions, 0);
        EXPECT_EQ(notOwning->head(), nullptr);
    }
    // kept counted its own destruction at the end of the block above, so the counter has to start
    // again.
    deletions = 0;
    OPtr<CmIDLinkedList> owning = adoptRef(new CmIDLinkedList);
    owning->setOwnership(CmContainer::kOwned);
    auto* only = new ValueElement(1, 0, &deletions);
    owning->add(only);
    // removeFirst hands the element over without releasing it, even in owning mode, which is why
    // it can be added again below.
    EXPECT_EQ(owning->removeFirst(), only);
    EXPECT_EQ(owning->head(), nullptr);
    EXPECT_EQ(owning->tail(), nullptr);
    EXPECT_EQ(owning->count(), 0);
    EXPECT_EQ(deletions, 0);
    owning->add(only);
    owning->add(new ValueElement(2, 0, &deletions));
    owning->add(new ValueElement(3, 0, &deletions));
    // unlink does release in owning mode, so the element with value 2 is deleted here.
    EXPECT_TRUE(owning->unlink(static_cast<CmIDLink*>(owning->at(1))));
    EXPECT_EQ(deletions, 1);
    OPtr<CmIDLinkedList> copy = adoptRef(static_cast<CmIDLinkedList*>(owning->clone()));
    // Deletes the two originals, 1 + 2 = 3. The copy still holds its two clones, whose deletion
    // brings the counter to 5.
    owning = nullptr;
    EXPECT_EQ(deletions, 3);
    expectList(*copy, { 1, 3 });
    copy = nullptr;
    EXPECT_EQ(deletions, 5);
}

TEST(CmIDLinkedList, MovesWholeLists)
{
    ValueElement e1(1), e2(2), e3(3), e4(4);
    OPtr<CmIDLinkedList> first = adoptRef(new CmIDLinkedList);
    OPtr<CmIDLinkedList> second = adoptRef(new CmIDLinkedList);
    // A list is refused as its own partner in all four calls.
    EXPECT_FALSE(first->takeOver(*first));
    EXPECT_FALSE(first->swap(*first));
    EXPECT_FALSE(first->appendList(*first));
    EXPECT_FALSE(first->prependList(*first));

    first->add(&e1);
    second->add(&e2);
    second->add(&e3);
    // The elements themselves move over, so the source is left empty and can be filled again.
    EXPECT_TRUE(first->appendList(*second));
    expectList(*first, { 1, 2, 3 });
    expectList(*second, {});
    second->add(&e4);
    EXPECT_TRUE(first->prependList(*second));
    expectList(*first, { 4, 1, 2, 3 });
    // The target is empty here, so it has to take over head and tail alike.
    EXPECT_TRUE(second->appendList(*first));
    expectList(*second, { 4, 1, 2, 3 });
    EXPECT_TRUE(first->swap(*second));
    expectList(*first, { 4, 1, 2, 3 });
    EXPECT_TRUE(second->takeOver(*first));
    expectList(*second, { 4, 1, 2, 3 });
    EXPECT_EQ(first->count(), 0);

    OPtr<CmIDLinkedList> owning = adoptRef(new CmIDLinkedList);
    owning->setOwnership(CmContainer::kOwned);
    owning->add(new ValueElement(9));
    // The lists differ in mode. Moving would leave it unclear who releases the element, so the
    // call is refused and the source keeps it.
    EXPECT_FALSE(second->appendList(*owning));
    EXPECT_EQ(owning->count(), 1);
    second->removeAll();
}

TEST(CmIDLinkedList, StreamsAsAContainer)
{
    OPtr<CmObject> made = adoptRef(CmObject::takeOver(ClassFactory::instance()->createObject("CmIDLinkedList")));
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->isTypeOf("CmContainer", true));
    OPtr<CmObject> link = adoptRef(CmObject::takeOver(ClassFactory::instance()->createObject("CmIDLink")));
    ASSERT_TRUE(link);

    OPtr<CmIDLinkedList> list = adoptRef(new CmIDLinkedList);
    list->setOwnership(CmContainer::kOwned);
    // Plain links carry no value, so after reading only their number and their links to each other
    // can be checked.
    list->add(new CmIDLink);
    list->add(new CmIDLink);
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        RecordStreamContext context(stream, 1);
        EXPECT_TRUE(list->writeToStream(context));
    }
    stream->rewind();
    OPtr<CmIDLinkedList> read = adoptRef(new CmIDLinkedList);
    {
        RecordStreamContext context(stream, 0);
        EXPECT_TRUE(read->readFromStream(context));
    }
    EXPECT_EQ(read->count(), 2);
    EXPECT_EQ(read->head()->nextLink(), read->tail());
    EXPECT_EQ(read->tail()->previousLink(), read->head());
}
