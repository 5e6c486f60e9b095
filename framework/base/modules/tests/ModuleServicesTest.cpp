// The services a module hands out by class id alone: object comparer, memory allocator,
// library loader, host list and update handler.

#include "base/core/tests/TestObjects.h"

#include "base/core/object/ClassFactory.h"
#include "base/modules/services/IHostList.h"
#include "base/modules/services/UHostList.h"
#include "base/modules/libraries/ILibraryLoader.h"
#include "base/modules/services/IMemoryAllocator.h"
#include "base/modules/services/IObjectComparer.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/objects/text/CmString.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using namespace Quillmark;
using Quillmark::Test::countOf;

namespace {

template<class I>
I* create()
{
    return static_cast<I*>(ClassFactory::instance()->createObject(I::iid));
}

class ISecondFace : public FUnknown {
public:
    static constexpr FUID iid { 0x11111111, 0x22222222, 0x33333333, 0x44444444 };
};

// An object as another module shows it: two faces, one FUnknown identity, and no answer
// to this module's FObject id.
class ForeignObject final : public IDependent, public ISecondFace {
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (iid == FUnknown::iid || iid == IDependent::iid)
            *obj = static_cast<IDependent*>(this);
        else if (iid == ISecondFace::iid)
            *obj = static_cast<ISecondFace*>(this);
        else {
            *obj = nullptr;
            return kNoInterface;
        }
        return kResultOk;
    }
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    void update(FUnknown*, int32) override { }
};

} // namespace

TEST(ModuleServicesTest, EveryServiceIsMadeByItsClassIdAsItsInterface)
{
    ClassFactory* factory = ClassFactory::instance();
    for (const FUID& id : { IObjectComparer::iid, IMemoryAllocator::iid, ILibraryLoader::iid,
             IHostList::iid, IUpdateHandler::iid }) {
        FUnknown* made = factory->createObject(id);
        ASSERT_NE(made, nullptr);
        void* face = nullptr;
        ASSERT_EQ(made->queryInterface(id, &face), kResultOk);
        EXPECT_EQ(face, made);
        static_cast<FUnknown*>(face)->release();
        made->release();
    }
    FUnknown* list = factory->createObject("UHostList");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(static_cast<FObject*>(list)->isTypeOf("CmObject", true));
    list->release();
}

TEST(ModuleServicesTest, StaticServicesAreSharedAndNeverFreed)
{
    IObjectComparer* comparer = create<IObjectComparer>();
    IMemoryAllocator* allocator = create<IMemoryAllocator>();
    EXPECT_EQ(comparer, create<IObjectComparer>());
    EXPECT_EQ(allocator, create<IMemoryAllocator>());
    for (int i = 0; i < 5; ++i) {
        comparer->release();
        allocator->release();
    }
    void* face = &face;
    EXPECT_EQ(comparer->queryInterface(IHostList::iid, &face), kNoInterface);
    EXPECT_EQ(face, nullptr);
    EXPECT_EQ(allocator->queryInterface(FUnknown::iid, &face), kResultOk);
    EXPECT_EQ(face, allocator);
}

TEST(ModuleServicesTest, ComparerTellsObjectsApartByIdentity)
{
    IObjectComparer* comparer = create<IObjectComparer>();
    CmString text("a");
    CmString other("a");
    ForeignObject foreign;
    ForeignObject otherForeign;
    struct Case {
        FUnknown* a;
        FUnknown* b;
        tresult same;
    };
    const Case cases[] = {
        { static_cast<FObject*>(&text), static_cast<IString*>(&text), kResultOk },
        { static_cast<FObject*>(&text), static_cast<FObject*>(&other), kResultFalse },
        { static_cast<IDependent*>(&foreign), static_cast<ISecondFace*>(&foreign), kResultOk },
        { static_cast<IDependent*>(&foreign), static_cast<IDependent*>(&otherForeign), kResultFalse },
        { static_cast<FObject*>(&text), static_cast<IDependent*>(&foreign), kResultFalse },
        { nullptr, nullptr, kResultOk },
        { nullptr, static_cast<FObject*>(&text), kResultFalse },
    };
    for (const Case& c : cases)
        EXPECT_EQ(comparer->isSameObject(c.a, c.b), c.same);
    EXPECT_EQ(countOf(static_cast<FObject*>(&text)), 1u);
}

TEST(ModuleServicesTest, ComparerOrdersOnlyFrameworkObjects)
{
    IObjectComparer* comparer = create<IObjectComparer>();
    CmString a("a");
    CmString b("b");
    ForeignObject foreign;
    int32 order = 0;
    ASSERT_EQ(comparer->compare(static_cast<IString*>(&a), static_cast<FObject*>(&b), &order), kResultOk);
    EXPECT_EQ(order, a.compare(&b));
    EXPECT_LT(order, 0);

    order = 7;
    EXPECT_EQ(comparer->compare(static_cast<FObject*>(&a), static_cast<IDependent*>(&foreign), &order),
        kInvalidArgument);
    EXPECT_EQ(comparer->compare(static_cast<FObject*>(&a), nullptr, &order), kInvalidArgument);
    EXPECT_EQ(order, 7);
    EXPECT_EQ(comparer->compare(static_cast<FObject*>(&a), static_cast<FObject*>(&b), nullptr),
        kInvalidArgument);
}

TEST(ModuleServicesTest, AllocatorBlocksAreCHeapBlocks)
{
    IMemoryAllocator* allocator = create<IMemoryAllocator>();
    void* block = allocator->allocate(16);
    ASSERT_NE(block, nullptr);
    std::memcpy(block, "0123456789abcdef", 16);
    block = allocator->reallocate(block, 4096);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::memcmp(block, "0123456789abcdef", 16), 0);
    std::free(block);

    allocator->free(std::malloc(8));
    allocator->free(nullptr);

    // A block shrunk to nothing stays a block the holder must free.
    void* empty = allocator->reallocate(allocator->allocate(0), 0);
    ASSERT_NE(empty, nullptr);
    allocator->free(empty);
}

TEST(ModuleServicesTest, HostListHoldsOneReferencePerEntry)
{
    IHostList* list = create<IHostList>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getCount(), 0);
    auto* item = new CmString("item");
    CmString absent("absent");
    FUnknown* face = static_cast<FObject*>(item);
    list->add(face);
    list->add(face);
    list->add(nullptr);
    EXPECT_EQ(list->getCount(), 2);
    EXPECT_EQ(countOf(face), 3u);
    EXPECT_EQ(list->getAt(1), face);

    list->remove(face);
    list->remove(nullptr);
    list->remove(static_cast<FObject*>(&absent));
    EXPECT_EQ(list->getCount(), 1);
    EXPECT_EQ(countOf(face), 2u);
    EXPECT_EQ(list->getAt(-1), nullptr);
    EXPECT_EQ(list->getAt(1), nullptr);

    list->release();
    EXPECT_EQ(countOf(face), 1u);
    face->release();
}

TEST(ModuleServicesTest, HostListsCompareEntryByEntryOverTheFirstListsLength)
{
    auto listOf = [](std::initializer_list<const char*> texts) {
        OPtr<UHostList> list = adoptRef(new UHostList);
        for (const char* text : texts) {
            OPtr<CmString> item = adoptRef(new CmString(text));
            list->add(static_cast<FObject*>(item.get()));
        }
        return list;
    };
    OPtr<UHostList> empty = listOf({});
    OPtr<UHostList> ab = listOf({ "a", "b" });
    OPtr<UHostList> abc = listOf({ "a", "b", "c" });
    OPtr<UHostList> ac = listOf({ "a", "c" });
    ForeignObject foreign;
    OPtr<UHostList> withForeign = listOf({ "a" });
    withForeign->add(static_cast<IDependent*>(&foreign));
    CmString text("a");
    struct Case {
        const char* name;
        UHostList* list;
        const CmObject* other;
        int32 order;
    };
    const Case cases[] = {
        { "with an empty one", ab, empty, 1 },
        { "an empty one with it", empty, ab, 0 },
        { "with a longer equal-prefix list", ab, abc, 0 },
        { "the longer one with it", abc, ab, 1 },
        { "the first differing entry decides", ab, ac, -1 },
        { "a foreign entry on this side", withForeign, ab, -1 },
        { "a foreign entry on the other side", ab, withForeign, 1 },
        { "with no host list", ab, &text, 1 },
        { "with nothing", ab, nullptr, 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.list->compare(c.other), c.order) << c.name;

    UHostList copy(*static_cast<IHostList*>(abc.get()));
    EXPECT_EQ(copy.getCount(), 3);
    EXPECT_EQ(copy.getAt(2), abc->getAt(2));
    EXPECT_EQ(countOf(abc->getAt(2)), 2u) << "a reference of its own";
}
