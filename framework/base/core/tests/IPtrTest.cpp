#include "TestObjects.h"
#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace Quillmark;
using namespace Quillmark::Test;

namespace {

// A list node that shares its successor.
class Node : public FObject {
public:
    IPtr<Node> next;
};

} // namespace

TEST(IPtr, SharesAndReleases)
{
    FObject* object = new FObject;
    {
        IPtr<FObject> first(object);
        EXPECT_EQ(countOf(object), 2u);
        IPtr<FObject> second(first);
        EXPECT_EQ(countOf(object), 3u);
        second = first;
        IPtr<FObject>& same = first;
        first = same;
        EXPECT_EQ(countOf(object), 3u);
        second = nullptr;
        EXPECT_EQ(countOf(object), 2u);
        EXPECT_EQ(first.get(), object);
    }
    EXPECT_EQ(countOf(object), 1u);
    object->release();

    IPtr<FObject> empty;
    IPtr<FObject> alsoEmpty(empty);
    empty = alsoEmpty;
    EXPECT_EQ(empty.get(), nullptr);
}

TEST(IPtr, AssignmentSwapsObjects)
{
    FObject* a = new FObject;
    FObject* b = new FObject;
    IPtr<FObject> holder(a);
    IPtr<FObject> other(b);
    holder = other;
    EXPECT_EQ(countOf(a), 1u);
    EXPECT_EQ(countOf(b), 3u);
    a->release();
    b->release();
}

TEST(IPtr, AssigningFromInsideTheReleasedObjectIsSafe)
{
    // The head holds the only other reference to its successor; moving the pointer along
    // the list frees the head while its successor is still being stored.
    IPtr<Node> cursor;
    {
        Node* head = new Node;
        head->next = new Node;
        head->next->release();
        cursor = head;
        head->release();
    }
    Node* second = cursor->next;
    cursor = cursor->next;
    EXPECT_EQ(cursor.get(), second);
    EXPECT_EQ(countOf(second), 1u);
}

TEST(OPtr, TakesOverTheCallersReferenceOnlyWhenTold)
{
    FObject* a = new FObject;
    FObject* b = new FObject;
    b->addRef();
    {
        OPtr<FObject> owner = adoptRef(a);
        EXPECT_EQ(countOf(a), 1u);
        OPtr<FObject> copy(owner);
        EXPECT_EQ(countOf(a), 2u);
        owner = adoptRef(b);
        EXPECT_EQ(countOf(a), 1u);
        EXPECT_EQ(countOf(b), 2u);
        copy = nullptr;
    }
    EXPECT_EQ(countOf(b), 1u);
    b->release();

    OPtr<FObject> empty(nullptr);
    EXPECT_EQ(empty.get(), nullptr);
    static_assert(!std::is_convertible_v<FObject*, OPtr<FObject>>);
    static_assert(!std::is_assignable_v<OPtr<FObject>&, FObject*>);
}

TEST(IPtr, TakeHandsTheReferenceOver)
{
    IPtr<FObject> holder = adoptRef(new FObject);
    FObject* object = holder.take();
    EXPECT_EQ(holder.get(), nullptr);
    EXPECT_EQ(countOf(object), 1u);
    object->release();
}
