#include "TestModuleLoader.h"

#include "base/modules/components/FComponentRegistry.h"
#include "base/modules/components/FPluginComponent.h"
#include "base/objects/object/CmDelegatingUnknown.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace Quillmark;
using Quillmark::Test::TestModuleLoader;

namespace {

void setText(char8* field, size_t size, const char8* text)
{
    std::memset(field, 0, size);
    std::strncpy(field, text, size - 1);
}

void setText(char16* field, size_t units, const char8* text)
{
    std::memset(field, 0, units * sizeof(char16));
    for (size_t i = 0; i < units && text[i]; ++i)
        field[i] = static_cast<uint8>(text[i]);
}

FUnknown* refuse(FUnknown*, FComponentDescription*, FUnknown*)
{
    return nullptr;
}

FUnknown* holdPluginAgain(FUnknown* object, FComponentDescription*, FUnknown*)
{
    return static_cast<FObject*>(new CmDelegatingUnknown(object));
}

std::string narrow(const FComponentDescription& description)
{
    String name(description.name());
    return name.narrowText();
}

} // namespace

TEST(FPluginComponent, TakesItsTextsFromTheClassRecordAndTheModule)
{
    struct Case {
        const char8* classVendor;
        const char8* moduleVendor;
        const char8* vendor;
        const char8* url;
    };
    const Case cases[] = {
        { "", "Maker", "Maker", "https://maker" },
        { "Own", "Maker", "Own", "https://maker" },
        { "", "", "", "" },
    };
    for (const Case& c : cases) {
        OPtr<FModule> module = adoptRef(new FModule);
        FactoryInfoRecord factoryInfo {};
        setText(factoryInfo.vendor, sizeof factoryInfo.vendor, c.moduleVendor);
        setText(factoryInfo.url, sizeof factoryInfo.url, "https://maker");
        setText(factoryInfo.email, sizeof factoryInfo.email, "mail@maker");
        module->setFactoryInfo(factoryInfo);

        ClassInfoWideRecord info {};
        FUID(1, 2, 3, 4).toTUID(info.cid);
        info.cardinality = 2;
        setText(info.category, sizeof info.category, "Service");
        // A name that fills its field has no terminator.
        setText(info.name, 64, std::string(64, 'n').c_str());
        setText(info.vendor, 64, c.classVendor);
        setText(info.version, 64, "1.2");
        info.classFlags = 5;

        FPluginComponent component(module, info, u"/opt/x/Class.so");
        EXPECT_EQ(narrow(component), std::string(64, 'n'));
        EXPECT_STREQ(component.getCategory(), "Service");
        EXPECT_EQ(component.getCID(), FUID(1, 2, 3, 4));
        EXPECT_EQ(component.getCardinality(), FComponentDescription::kManyInstances);
        EXPECT_EQ(component.getClassFlags(), 5);
        EXPECT_EQ(component.getVersion(), "1.2");
        EXPECT_STREQ(component.getVendor(), c.vendor) << c.classVendor << "/" << c.moduleVendor;
        EXPECT_STREQ(component.getURL(), c.url);
        String fileName;
        component.getFileName(fileName);
        EXPECT_EQ(fileName, "Class.so");
    }
}

TEST(FPluginComponent, CreatesInstancesThroughTheModuleAndItsWrappers)
{
    TestModuleLoader loader;
    ASSERT_TRUE(loader.isLoaded());
    TestModuleEvents& events = *loader.events;
    FPluginComponent plain(loader.module, loader.serviceInfo, nullptr);
    EXPECT_EQ(plain.getCardinality(), 1);
    EXPECT_STREQ(plain.getVendor(), "Quillmark Tests");

    // The holder keeps the module in use while the instance lives.
    OPtr<FUnknown> instance = adoptRef(plain.createInstance(nullptr));
    ASSERT_NE(instance.get(), nullptr);
    EXPECT_EQ(events.servicesAlive, 1);
    EXPECT_EQ(loader.module->getUseCount(), 1);
    instance = nullptr;
    EXPECT_EQ(events.servicesAlive, 0);
    EXPECT_EQ(loader.module->getUseCount(), 0);

    // A wrapper of the category that makes nothing leaves nothing behind.
    ClassInfoWideRecord refused = loader.serviceInfo;
    setText(refused.category, sizeof refused.category, "Refused Plugins");
    FComponentRegistry::instance().registerPluginWrapper("Refused Plugins", refuse);
    FPluginComponent refusedComponent(loader.module, refused, nullptr);
    EXPECT_EQ(refusedComponent.createInstance(nullptr), nullptr);
    EXPECT_EQ(events.servicesAlive, 0);
    EXPECT_EQ(loader.module->getUseCount(), 0);

    ClassInfoWideRecord wrapped = loader.serviceInfo;
    setText(wrapped.category, sizeof wrapped.category, "Wrapped Plugins");
    FComponentRegistry::instance().registerPluginWrapper("Wrapped Plugins", holdPluginAgain);
    FPluginComponent wrappedComponent(loader.module, wrapped, nullptr);
    instance = adoptRef(wrappedComponent.createInstance(nullptr));
    ASSERT_NE(instance.get(), nullptr);
    EXPECT_EQ(events.servicesAlive, 1);
    instance = nullptr;
    EXPECT_EQ(events.servicesAlive, 0);
}

TEST(FPluginComponent, RawInstancesAreTrackedUntilReleased)
{
    TestModuleLoader loader;
    ASSERT_TRUE(loader.isLoaded());
    FComponentRegistry registry;
    registry.addComponent(new FPluginComponent(loader.module, loader.serviceInfo, nullptr));
    FUID cid;
    cid.fromTUID(loader.serviceInfo.cid);
    char8 digits[33];
    cid.toString(digits);

    FUnknown* raw = registry.createComponent("UID", digits, nullptr);
    ASSERT_NE(raw, nullptr);
    FUnknown* byName = registry.createComponent("Service", "test service", nullptr);
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(loader.events->servicesAlive, 2);
    EXPECT_EQ(loader.module->getUseCount(), 2);

    EXPECT_EQ(registry.releaseComponent(raw), kResultOk);
    EXPECT_EQ(registry.releaseComponent(byName), kResultOk);
    EXPECT_EQ(loader.events->servicesAlive, 0);
    EXPECT_EQ(loader.module->getUseCount(), 0);

    // Whether the module stays loaded without users is the class's to say.
    EXPECT_TRUE(registry.setKeepLoaded(cid, false));
    EXPECT_FALSE(loader.module->getFlags() & FModuleBase::kKeepLoaded);
    EXPECT_TRUE(registry.setKeepLoaded(cid, true));
    EXPECT_TRUE(loader.module->getFlags() & FModuleBase::kKeepLoaded);
    EXPECT_FALSE(registry.setKeepLoaded(FUID(5, 5, 5, 5), true));
}
