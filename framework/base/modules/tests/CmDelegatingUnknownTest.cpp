#include "base/core/object/ClassFactory.h"
#include "base/core/object/IObjectPersistence.h"
#include "base/core/object/MetaClass.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/core/object/VariantValue.h"
#include "base/objects/object/CmDelegatingUnknown.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/object/FModuleBase.h"
#include "base/objects/attributes/IAttributeTree.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/tests/RecordStreamContext.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Quillmark;

namespace {

// A component known only by interface that stores one number.
class Counter : public FObject, public IObjectPersistence {
    QM_REFCOUNT_METHODS(FObject)
public:
    static constexpr FUID cid { 0x7C0E5A11, 0x2B3D4C5E, 0x8F90A1B2, 0xC3D4E5F6 };

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IObjectPersistence>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult queryClassId(TUID classId) override
    {
        cid.toTUID(classId);
        return kResultOk;
    }
    tresult saveTo(IAttributeTree* attributes) override
    {
        VariantValue value;
        value.type = VariantValue::kInteger;
        value.intValue = count;
        return attributes->setValue("count", value);
    }
    tresult loadFrom(IAttributeTree* attributes) override
    {
        VariantValue value;
        if (attributes->getValue("count", value) != kResultOk || value.type != VariantValue::kInteger)
            return kResultFalse;
        count = value.intValue;
        return kResultOk;
    }

    int64 count = 0;
};
MetaClass counterRecord(
    nullptr, [] { return static_cast<FUnknown*>(static_cast<FObject*>(new Counter)); }, &Counter::cid);

Counter* counterOf(CmDelegatingUnknown& holder)
{
    OPtr<IObjectPersistence> persistence = adoptRef(queryInterfaceOf<IObjectPersistence>(holder.inner()));
    return static_cast<Counter*>(persistence.get());
}

TEST(CmDelegatingUnknownTest, AttributeFormRecreatesTheObjectByClassId)
{
    OPtr<Counter> counter = adoptRef(new Counter);
    counter->count = 41;
    OPtr<CmDelegatingUnknown> holder = adoptRef(new CmDelegatingUnknown(static_cast<FObject*>(counter.get())));
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    ASSERT_TRUE(holder->storeAttributes(*tree));
    String text(tree->getWideString("GUID"));
    EXPECT_EQ(text, "7C0E5A112B3D4C5E8F90A1B2C3D4E5F6");
    ASSERT_NE(tree->getAttributes("ObjData"), nullptr);

    OPtr<CmDelegatingUnknown> restored = adoptRef(new CmDelegatingUnknown);
    ASSERT_TRUE(restored->restoreAttributes(*tree));
    Counter* made = counterOf(*restored);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, counter.get());
    EXPECT_EQ(made->count, 41);

    // A GUID that is not 32 digits leaves the held object alone.
    tree->setWideString("GUID", u"7C0E5A11");
    EXPECT_FALSE(restored->restoreAttributes(*tree));
    EXPECT_EQ(counterOf(*restored), made);

    // Without its state the new object is held but the restore fails.
    tree->setWideString("GUID", u"7C0E5A112B3D4C5E8F90A1B2C3D4E5F6");
    tree->removeAttribute("ObjData");
    EXPECT_FALSE(restored->restoreAttributes(*tree));
    EXPECT_NE(counterOf(*restored), made);
}

// The stream form is the class id's hex text and then the state's tree; reading makes the
// object again by that id.
TEST(CmDelegatingUnknownTest, StreamFormRecreatesTheObjectByClassId)
{
    OPtr<Counter> counter = adoptRef(new Counter);
    counter->count = 7;
    OPtr<CmDelegatingUnknown> holder = adoptRef(new CmDelegatingUnknown(static_cast<FObject*>(counter.get())));
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        RecordStreamContext context(stream, 1);
        ASSERT_TRUE(holder->writeToStream(context));
    }
    // An int32 count with the terminator, then the id's digits in stored order.
    ASSERT_GT(stream->getSize(), 4 + 33);
    EXPECT_EQ(std::memcmp(stream->getData() + 4, "115A0E7C3D2B5E4C8F90A1B2C3D4E5F6", 33), 0);

    stream->rewind();
    OPtr<CmDelegatingUnknown> read = adoptRef(new CmDelegatingUnknown);
    {
        RecordStreamContext context(stream, 0);
        ASSERT_TRUE(read->readFromStream(context));
    }
    Counter* made = counterOf(*read);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, counter.get());
    EXPECT_EQ(made->count, 7);

    // An object without persistence writes nothing and reports false.
    OPtr<FObject> plain = adoptRef(new FObject);
    OPtr<CmDelegatingUnknown> bare = adoptRef(new CmDelegatingUnknown(plain));
    OPtr<FMemoryStream> empty = adoptRef(new FMemoryStream);
    RecordStreamContext context(empty, 1);
    EXPECT_FALSE(bare->writeToStream(context));
    EXPECT_EQ(empty->getSize(), 0);
}

TEST(CmDelegatingUnknownTest, ObjectsWithoutPersistenceStoreNothing)
{
    OPtr<FObject> plain = adoptRef(new FObject);
    OPtr<CmDelegatingUnknown> holder = adoptRef(new CmDelegatingUnknown(plain));
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    EXPECT_FALSE(holder->storeAttributes(*tree));
    EXPECT_FALSE(tree->hasAttribute("GUID"));
    EXPECT_FALSE(tree->hasAttribute("ObjData"));

    OPtr<CmDelegatingUnknown> empty = adoptRef(new CmDelegatingUnknown);
    void* face = &face;
    EXPECT_EQ(empty->queryInterface(FUnknown::iid, &face), kNoInterface);
    EXPECT_EQ(face, nullptr);
}

TEST(CmDelegatingUnknownTest, HoldersKeepTheirModuleInUseAndCompareByIt)
{
    String text(QM_TEST_MODULE_DIR "/TestModuleNoFactory.so");
    OPtr<FModuleBase> module = adoptRef(new FModuleBase(adoptRef<FPath>(new FNPath(text.wideText(), FPath::kFile))));
    ASSERT_TRUE(module->load());
    OPtr<FObject> a = adoptRef(new FObject);
    OPtr<FObject> b = adoptRef(new FObject);
    OPtr<CmDelegatingUnknown> first = adoptRef(new CmDelegatingUnknown(a, module));
    OPtr<CmDelegatingUnknown> second = adoptRef(new CmDelegatingUnknown(b, module));
    OPtr<CmDelegatingUnknown> loose = adoptRef(new CmDelegatingUnknown(a));
    OPtr<CmDelegatingUnknown> alsoLoose = adoptRef(new CmDelegatingUnknown(b));
    EXPECT_EQ(module->getUseCount(), 2);
    EXPECT_TRUE(first->isEqual(second));
    EXPECT_FALSE(first->isEqual(loose));
    EXPECT_TRUE(loose->isEqual(alsoLoose));

    // A clone holds the same object without the module.
    OPtr<CmDelegatingUnknown> clone = adoptRef(static_cast<CmDelegatingUnknown*>(first->clone()));
    EXPECT_EQ(clone->inner(), first->inner());
    EXPECT_EQ(clone->module(), nullptr);

    second = nullptr;
    EXPECT_TRUE(module->isLoaded());
    first = nullptr;
    EXPECT_FALSE(module->isLoaded());
}

} // namespace
