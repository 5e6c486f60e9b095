#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/modules/components/CPluginFactory.h"
#include "base/modules/components/IPluginBase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace Quillmark;

namespace {

int32 factoryTestObjectsAlive = 0;

class FactoryTestObject final : public FObject, public IPluginBase {
    QM_REFCOUNT_METHODS(FObject)
public:
    FactoryTestObject() { ++factoryTestObjectsAlive; }
    ~FactoryTestObject() override { --factoryTestObjectsAlive; }

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IPluginBase>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult initialize(FUnknown*) override { return kResultOk; }
    tresult terminate() override { return kResultOk; }
};

// Made once and handed out again while it lives, as a module's one service is.
FactoryTestObject* factoryTestSingleton = nullptr;

FUnknown* createFreshObject(void*)
{
    return static_cast<IPluginBase*>(new FactoryTestObject);
}

FUnknown* createSharedObject(void*)
{
    if (!factoryTestSingleton)
        factoryTestSingleton = new FactoryTestObject;
    else
        factoryTestSingleton->addRef();
    return static_cast<IPluginBase*>(factoryTestSingleton);
}

FUnknown* createNothing(void*)
{
    return nullptr;
}

void putText(char8* field, size_t size, const std::string& text)
{
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(size, text.size()));
}

FUID testClassId(int32 row)
{
    return FUID(0x13AE4BFE, 0xEC4544F6, 0xB2D06ACA, 0x5E4F7F00 + static_cast<uint32>(row));
}

ClassInfoRecord testClassRecord(int32 row, const std::string& category, const std::string& name)
{
    ClassInfoRecord record;
    testClassId(row).toTUID(record.cid);
    record.cardinality = 1;
    putText(record.category, sizeof record.category, category);
    putText(record.name, sizeof record.name, name);
    return record;
}

template<size_t N>
std::string recordText(const char8 (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

const std::string kFullLengthName(64, 'N');

// Twelve classes, more than one growth of the array: a service in the full form, then
// classes that make a new object per call, one that makes nothing, one with a name that
// fills its field.
void registerTestClasses()
{
    ClassInfoFullRecord service;
    std::memset(&service, 0, sizeof service);
    service.info = testClassRecord(0, "Service", "Test Extension");
    putText(service.version, sizeof service.version, "2.1.0");
    EXPECT_TRUE(CPluginFactory::registerClass(service, createSharedObject));
    for (int32 row = 1; row < 10; ++row)
        EXPECT_TRUE(CPluginFactory::registerClass(
            testClassRecord(row, "Private", "Private " + std::to_string(row)), createFreshObject));
    EXPECT_TRUE(CPluginFactory::registerClass(testClassRecord(10, "Private", "Empty"), createNothing));
    EXPECT_FALSE(CPluginFactory::registerClass(testClassRecord(12, "Private", "No Function"), nullptr));
    EXPECT_TRUE(CPluginFactory::registerClass(testClassRecord(11, "ZEVO3", kFullLengthName), createFreshObject));
}

FactoryInfoRecord testFactoryInfo()
{
    FactoryInfoRecord info;
    std::memset(&info, 0, sizeof info);
    putText(info.vendor, sizeof info.vendor, "Test Vendor");
    info.flags = FactoryInfoRecord::kUnicode;
    return info;
}

OPtr<IPluginFactory3> acquireTestFactory()
{
    IPluginFactory* factory = CPluginFactory::acquire(testFactoryInfo(), registerTestClasses);
    EXPECT_NE(factory, nullptr);
    OPtr<IPluginFactory3> factory3 = adoptRef(queryInterfaceOf<IPluginFactory3>(factory));
    factory->release();
    return factory3;
}

IPluginBase* createInstance(IPluginFactory& factory, const FUID& cid, tresult* result = nullptr)
{
    TUID classBytes;
    TUID interfaceBytes;
    cid.toTUID(classBytes);
    IPluginBase::iid.toTUID(interfaceBytes);
    void* obj = reinterpret_cast<void*>(1);
    tresult answer = factory.createClassInstance(reinterpret_cast<const char8*>(classBytes),
        reinterpret_cast<const char8*>(interfaceBytes), &obj);
    if (result)
        *result = answer;
    return static_cast<IPluginBase*>(obj);
}

TEST(CPluginFactory, IsOnePerModuleUntilItsLastReferenceGoes)
{
    IPluginFactory* first = CPluginFactory::acquire(testFactoryInfo(), registerTestClasses);
    IPluginFactory* second = CPluginFactory::acquire(testFactoryInfo(), registerTestClasses);
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->countRegisteredClasses(), 12);
    EXPECT_EQ(first->addRef(), 3u);
    EXPECT_EQ(first->release(), 2u);
    EXPECT_EQ(first->release(), 1u);
    EXPECT_EQ(second->release(), 0u);

    EXPECT_FALSE(CPluginFactory::registerClass(testClassRecord(1, "Private", "Late"), createFreshObject));
    OPtr<IPluginFactory3> again = acquireTestFactory();
    EXPECT_EQ(again->countRegisteredClasses(), 12);
}

TEST(CPluginFactory, AnswersItsInterfacesOnly)
{
    OPtr<IPluginFactory3> factory = acquireTestFactory();
    for (const FUID& iid : { IPluginFactory::iid, IPluginFactory2::iid, IPluginFactory3::iid, FUnknown::iid }) {
        void* obj = nullptr;
        EXPECT_EQ(factory->queryInterface(iid, &obj), kResultOk);
        EXPECT_NE(obj, nullptr);
        static_cast<FUnknown*>(obj)->release();
    }
    void* obj = reinterpret_cast<void*>(1);
    EXPECT_EQ(factory->queryInterface(IPluginBase::iid, &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);
}

TEST(CPluginFactory, DescribesItselfAndItsClassesInEachForm)
{
    OPtr<IPluginFactory3> factory = acquireTestFactory();
    FactoryInfoRecord info;
    EXPECT_EQ(factory->queryFactoryInfo(&info), kResultOk);
    FactoryInfoRecord expected = testFactoryInfo();
    EXPECT_EQ(std::memcmp(&info, &expected, sizeof info), 0);
    EXPECT_EQ(factory->queryFactoryInfo(nullptr), kResultOk);

    ClassInfoFullRecord full;
    ASSERT_EQ(factory->queryClassInfoFull(0, &full), kResultOk);
    EXPECT_EQ(recordText(full.info.category), "Service");
    EXPECT_EQ(recordText(full.version), "2.1.0");
    EXPECT_EQ(recordText(full.vendor), "");
    ClassInfoWideRecord wide;
    ASSERT_EQ(factory->queryClassInfoWide(0, &wide), kResultOk);
    EXPECT_EQ(std::memcmp(wide.cid, full.info.cid, sizeof wide.cid), 0);
    EXPECT_EQ(std::string(wide.category), "Service");
    EXPECT_EQ(std::u16string(wide.name), u"Test Extension");
    EXPECT_EQ(std::u16string(wide.version), u"2.1.0");

    ClassInfoRecord record;
    ASSERT_EQ(factory->queryClassInfo(1, &record), kResultOk);
    EXPECT_EQ(recordText(record.name), "Private 1");
    ASSERT_EQ(factory->queryClassInfoFull(1, &full), kResultOk);
    EXPECT_EQ(recordText(full.version), "");

    // A name that fills its field is kept whole, without a terminator, in both forms.
    ASSERT_EQ(factory->queryClassInfoWide(11, &wide), kResultOk);
    EXPECT_EQ(std::u16string(wide.name, 64), std::u16string(64, u'N'));
    EXPECT_EQ(wide.classFlags, 0u);
}

TEST(CPluginFactory, RefusesABadIndexOrANullRecordUntouched)
{
    OPtr<IPluginFactory3> factory = acquireTestFactory();
    for (int32 index : { -1, 12 }) {
        ClassInfoFullRecord full;
        std::memset(&full, 0xAB, sizeof full);
        ClassInfoWideRecord wide;
        std::memset(&wide, 0xAB, sizeof wide);
        EXPECT_EQ(factory->queryClassInfo(index, &full.info), kInvalidArgument);
        EXPECT_EQ(factory->queryClassInfoFull(index, &full), kInvalidArgument);
        EXPECT_EQ(factory->queryClassInfoWide(index, &wide), kInvalidArgument);
        EXPECT_EQ(full.info.cardinality, static_cast<int32>(0xABABABAB));
        EXPECT_EQ(wide.cardinality, static_cast<int32>(0xABABABAB));
    }
    EXPECT_EQ(factory->queryClassInfo(0, nullptr), kInvalidArgument);
    EXPECT_EQ(factory->queryClassInfoFull(0, nullptr), kInvalidArgument);
    EXPECT_EQ(factory->queryClassInfoWide(0, nullptr), kInvalidArgument);
}

TEST(CPluginFactory, CreatesByClassIdWithOneReferenceForTheCaller)
{
    OPtr<IPluginFactory3> factory = acquireTestFactory();
    OPtr<IPluginBase> first = adoptRef(createInstance(*factory, testClassId(11)));
    OPtr<IPluginBase> second = adoptRef(createInstance(*factory, testClassId(11)));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(factoryTestObjectsAlive, 2);

    OPtr<IPluginBase> service = adoptRef(createInstance(*factory, testClassId(0)));
    OPtr<IPluginBase> sameService = adoptRef(createInstance(*factory, testClassId(0)));
    EXPECT_EQ(service.get(), sameService.get());
    sameService = nullptr;
    EXPECT_EQ(factoryTestObjectsAlive, 3);
    service = nullptr;
    factoryTestSingleton = nullptr;
    EXPECT_EQ(factoryTestObjectsAlive, 2);
}

TEST(CPluginFactory, AnswersNoInterfaceWhenNothingCanBeMade)
{
    OPtr<IPluginFactory3> factory = acquireTestFactory();
    for (const FUID& cid : { testClassId(10), testClassId(12), testClassId(99) }) {
        tresult result = kResultOk;
        EXPECT_EQ(createInstance(*factory, cid, &result), nullptr);
        EXPECT_EQ(result, kNoInterface);
    }

    // An object without the interface asked for is made and destroyed again.
    TUID classBytes;
    TUID interfaceBytes;
    testClassId(1).toTUID(classBytes);
    IPluginFactory::iid.toTUID(interfaceBytes);
    void* obj = reinterpret_cast<void*>(1);
    EXPECT_EQ(factory->createClassInstance(reinterpret_cast<const char8*>(classBytes),
                  reinterpret_cast<const char8*>(interfaceBytes), &obj),
        kNoInterface);
    EXPECT_EQ(obj, nullptr);
    EXPECT_EQ(factoryTestObjectsAlive, 0);
}

} // namespace
