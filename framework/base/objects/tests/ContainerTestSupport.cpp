/*
 * Implements the item that the container tests store and the helpers that fill containers and read
 * them back. Constructors raise a shared count of live items and the destructor lowers it, so
 * comparing the count before and after a test shows a leaked or doubly destroyed item. Containers
 * come from a table of factories, and the fixture fills the kind given by its test parameter under
 * a chosen ownership mode.
 */
#include "ContainerTestSupport.h"

#include "base/objects/containers/CmArray.h"
#include "base/objects/containers/CmBTree.h"
#include "base/objects/containers/CmDLinkedList.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/containers/CmOrderedArray.h"
#include "base/objects/containers/CmQueue.h"
#include "base/objects/containers/CmStack.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/streams/FStream.h"

namespace Quillmark::Test {

std::atomic<int32> TestItem::s_alive { 0 };

QM_REGISTER_CLASS(TestItem, &CmObject::metaClassRecord);

TestItem::TestItem(int32 value, int32 tag)
    : value(value)
    , tag(tag)
{
    ++s_alive;
}

TestItem::TestItem(const TestItem& other)
    : CmObject(other)
    , value(other.value)
    , tag(other.tag)
{
    // A copy must count as well, or destroying a clone would lower a count it never raised.
    ++s_alive;
}

TestItem::~TestItem()
{
    --s_alive;
}

bool TestItem::isEqual(const CmObject* other) const
{
    // The type check has to precede the cast. The tag is ignored, so two items of value 5 with
    // tags 1 and 2 are equal.
    return other && other->isTypeOf("TestItem", true)
        && static_cast<const TestItem*>(other)->value == value;
}

int32 TestItem::compare(const CmObject* other) const
{
    // Unlike isEqual, this neither checks for null nor for the class, so other must be a TestItem.
    int32 otherValue = static_cast<const TestItem*>(other)->value;
    // Comparing instead of subtracting keeps far apart values, such as -2147483648 and 1, from
    // overflowing.
    return value < otherValue ? -1 : value > otherValue ? 1
                                                        : 0;
}

CmObject* TestItem::clone() const
{
    return new TestItem(*this);
}

bool TestItem::writeToStream(CmStreamContext& context)
{
    // The value goes first and the tag second; readFromStream has to keep the same order.
    return context.stream()->writeInt32(value) && context.stream()->writeInt32(tag);
}

bool TestItem::readFromStream(CmStreamContext& context)
{
    return context.stream()->readInt32(value) && context.stream()->readInt32(tag);
}

std::vector<int32> valuesOf(const CmContainer& container)
{
    std::vector<int32> values;
    for (auto it = container.newIterator(); !it->done();)
        values.push_back(static_cast<TestItem*>(it->next())->value);
    return values;
}

std::vector<int32> tagsOf(const CmContainer& container)
{
    std::vector<int32> tags;
    for (auto it = container.newIterator(); !it->done();)
        tags.push_back(static_cast<TestItem*>(it->next())->tag);
    return tags;
}

const std::vector<ContainerKind>& containerKinds()
{
    // The lambdas capture nothing and so convert to the plain function pointer in ContainerKind.
    // The casts give them all the return type that this pointer needs.
    static const std::vector<ContainerKind> kinds {
        { "CmArray", [] { return static_cast<CmContainer*>(new CmArray); } },
        { "CmOrderedArray", [] { return static_cast<CmContainer*>(new CmOrderedArray); } },
        { "CmLinkedList", [] { return static_cast<CmContainer*>(new CmLinkedList); } },
        { "CmDLinkedList", [] { return static_cast<CmContainer*>(new CmDLinkedList); } },
        { "CmStack", [] { return static_cast<CmContainer*>(new CmStack); } },
        { "CmQueue", [] { return static_cast<CmContainer*>(new CmQueue); } },
        { "CmBTree", [] { return static_cast<CmContainer*>(new CmBTree); } },
    };
    return kinds;
}

std::string kindName(const testing::TestParamInfo<ContainerKind>& info)
{
    // gtest makes this part of the test's name, so kind names must be unique and hold just
    // letters, digits and underscores.
    return info.param.name;
}

OPtr<CmContainer> ContainerKindTest::filled(std::initializer_list<int32> values, int16 mode)
{
    OPtr<CmContainer> container = adoptRef(GetParam().make());
    // Set while the container is still empty, so that all items are added under this mode.
    container->setOwnership(mode);
    for (int32 value : values) {
        auto* item = new TestItem(value);
        container->add(item);
        // In shared mode the container takes a reference of its own, so the creator's is given up.
        // In the other modes releasing here would take away the reference that the container or
        // the test still has to release.
        if (mode == CmContainer::kShared)
            item->release();
    }
    return container;
}

} // namespace Quillmark::Test
