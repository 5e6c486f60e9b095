// A plug-in module for the tests, built in variants: with or without "InitDll" and
// "ExitDll", with an "InitDll" that refuses, with or without "GetPluginFactory", and one
// whose class is a container reader of category "VirtualFileSystem" in place of the
// service.

#include "TestModuleEvents.h"
#ifdef TEST_MODULE_CONTAINER_READER
#include "TestContainerReader.h"
#endif

#include "base/core/object/FObject.h"
#include "base/modules/components/IPluginBase.h"
#include "base/modules/components/IPluginFactory3.h"

#include <cstring>

#define TEST_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

using namespace Quillmark;

namespace {

TestModuleEvents events;

void copyText(char8* field, size_t size, const char8* text)
{
    std::memset(field, 0, size);
    std::strncpy(field, text, size - 1);
}

void widenText(char16* field, size_t units, const char8* text)
{
    std::memset(field, 0, units * sizeof(char16));
    for (size_t i = 0; i + 1 < units && text[i]; ++i)
        field[i] = static_cast<uint8>(text[i]);
}

class TestService final : public FObject, public IPluginBase {
    QM_REFCOUNT_METHODS(FObject)
public:
    TestService() { ++events.servicesAlive; }
    ~TestService() override { --events.servicesAlive; }

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IPluginBase>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }

    tresult initialize(FUnknown* context) override
    {
        ++events.serviceInits;
        events.serviceContext = context;
        return events.initializeResult;
    }

    tresult terminate() override
    {
        ++events.serviceTerms;
        return events.terminateResult;
    }
};

#ifdef TEST_MODULE_CONTAINER_READER
struct ModuleClass {
    static constexpr const FUID& kClassId = kTestContainerReaderClassId;
    static constexpr const char8* kCategory = TestContainer::Reader::kCategory;
    static constexpr const char8* kName = TestContainer::Reader::kName;
    static FObject* create() { return new TestContainer::Reader; }
};
#else
struct ModuleClass {
    static constexpr const FUID& kClassId = kTestServiceClassId;
    static constexpr const char8* kCategory = "Service";
    static constexpr const char8* kName = "Test Service";
    static FObject* create() { return new TestService; }
};
#endif

class TestFactory final : public FObject, public IPluginFactory3 {
    QM_REFCOUNT_METHODS(FObject)
public:
    TestFactory() { ++events.factoriesAlive; }
    ~TestFactory() override { --events.factoriesAlive; }

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IPluginFactory>(iid, this, obj)
            || answerInterface<IPluginFactory2>(iid, this, obj)
            || answerInterface<IPluginFactory3>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }

    tresult queryFactoryInfo(FactoryInfoRecord* info) override
    {
        if (!info)
            return kInvalidArgument;
        copyText(info->vendor, sizeof info->vendor, "Quillmark Tests");
        copyText(info->url, sizeof info->url, "");
        copyText(info->email, sizeof info->email, "");
        info->flags = FactoryInfoRecord::kUnicode;
        return kResultOk;
    }

    int32 countRegisteredClasses() override { return 1; }

    tresult queryClassInfo(int32 index, ClassInfoRecord* info) override
    {
        if (index != 0 || !info)
            return kInvalidArgument;
        ModuleClass::kClassId.toTUID(info->cid);
        info->cardinality = 1;
        copyText(info->category, sizeof info->category, ModuleClass::kCategory);
        copyText(info->name, sizeof info->name, ModuleClass::kName);
        return kResultOk;
    }

    tresult queryClassInfoFull(int32 index, ClassInfoFullRecord* info) override
    {
        if (!info)
            return kInvalidArgument;
        std::memset(info, 0, sizeof *info);
        return queryClassInfo(index, &info->info);
    }

    tresult queryClassInfoWide(int32 index, ClassInfoWideRecord* info) override
    {
        ClassInfoFullRecord full;
        if (!info || queryClassInfoFull(index, &full) != kResultOk)
            return kInvalidArgument;
        std::memset(info, 0, sizeof *info);
        std::memcpy(info->cid, full.info.cid, sizeof info->cid);
        info->cardinality = full.info.cardinality;
        std::memcpy(info->category, full.info.category, sizeof info->category);
        widenText(info->name, 64, full.info.name);
        return kResultOk;
    }

    tresult createClassInstance(const char8* cid, const char8* iid, void** obj) override
    {
        if (!obj)
            return kInvalidArgument;
        *obj = nullptr;
        if (!cid || !iid || FUID(cid) != ModuleClass::kClassId)
            return kNoInterface;
        FObject* instance = ModuleClass::create();
        tresult result = instance->queryInterface(FUID(iid), obj);
        instance->release();
        return result;
    }

    tresult acceptHostContext(FUnknown* context) override
    {
        if (context)
            ++events.hostContexts;
        return kResultOk;
    }
};

} // namespace

#ifndef TEST_MODULE_NO_LIFECYCLE
TEST_MODULE_EXPORT bool InitDll()
{
    ++events.initCalls;
#ifdef TEST_MODULE_INIT_FAILS
    return false;
#else
    return true;
#endif
}

TEST_MODULE_EXPORT bool ExitDll()
{
    ++events.exitCalls;
    return true;
}
#endif

#ifndef TEST_MODULE_NO_FACTORY
TEST_MODULE_EXPORT IPluginFactory* GetPluginFactory()
{
    return new TestFactory;
}
#endif

TEST_MODULE_EXPORT TestModuleEvents* GetTestModuleEvents()
{
    return &events;
}
