// A program that hosts services as an application does: the test module lies in the
// folder "Components" beside the program (the build puts it there), and the service
// manager finds its class only through the component registry's scan of that folder.

#include "PinnedModule.h"

#include "base/modules/components/FComponentRegistry.h"
#include "base/modules/components/FPluginComponent.h"
#include "base/modules/services/FServiceManager.h"
#include "base/modules/services/FServiceProvider.h"
#include "base/modules/components/IPluginBase.h"
#include "base/modules/libraries/FModule.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace Quillmark;
namespace fs = std::filesystem;

namespace {

// A settings folder of the program's own, which receives the module cache. The registry
// scans the module folder once per program, so the folder lives as long as the suite, and
// each case leaves the registry as that scan left it: the folder's classes listed again
// (from the cache), their modules not loaded.
class ServiceHostTest : public testing::Test {
protected:
    void TearDown() override
    {
        FComponentRegistry& registry = FComponentRegistry::instance();
        registry.unloadAll();
        registry.rescanModules();
    }

    static void SetUpTestSuite()
    {
        settingsFolder() = fs::temp_directory_path() / ("service-host-" + std::to_string(getpid()));
        setenv("XDG_CONFIG_HOME", settingsFolder().c_str(), 1);
    }

    static void TearDownTestSuite() { fs::remove_all(settingsFolder()); }

    static fs::path& settingsFolder()
    {
        static fs::path folder;
        return folder;
    }
};

// The counters of the loaded test module.
TestModuleEvents* eventsOf(FModule& module)
{
    auto getEvents = reinterpret_cast<TestModuleEvents* (*)()>(
        module.getProcAddress("GetTestModuleEvents"));
    return getEvents ? getEvents() : nullptr;
}

} // namespace

TEST_F(ServiceHostTest, TheScannedModuleClassStartsAndStopsAsAService)
{
    PinnedModule pin(fs::read_symlink("/proc/self/exe").parent_path() / "Components/Services/TestModule.so");
    ASSERT_TRUE(pin.isValid());
    FComponentRegistry& registry = FComponentRegistry::instance();
    FServiceManager manager;
    EXPECT_EQ(manager.startAllServices(), 1);

    // The class became a plug-in component of the category "Service".
    FComponentDescription* component = registry.findComponentByCID(kTestServiceClassId);
    ASSERT_NE(component, nullptr);
    ASSERT_TRUE(component->isTypeOf("FPluginComponent", true));
    EXPECT_STREQ(component->getCategory(), "Service");
    EXPECT_EQ(std::u16string(component->getName()), u"Test Service");
    EXPECT_EQ(component->getSubFolder(), "Services");
    EXPECT_STREQ(component->getVendor(), "Quillmark Tests");
    EXPECT_EQ(registry.countComponents("Service"), 1);

    FModule* module = static_cast<FPluginComponent*>(component)->getModule();
    ASSERT_NE(module, nullptr);
    ASSERT_TRUE(module->isLoaded());
    TestModuleEvents* events = eventsOf(*module);
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(pin.events().hostContexts, 1);
    EXPECT_EQ(pin.events().serviceInits, 1);
    EXPECT_EQ(events->serviceContext, static_cast<FUnknown*>(&FServiceProvider::instance()));
    EXPECT_EQ(events->servicesAlive, 1);
    EXPECT_NE(manager.getService(kTestServiceClassId), nullptr);

    EXPECT_TRUE(manager.stopService(kTestServiceClassId));
    EXPECT_EQ(pin.events().serviceTerms, 1);
    EXPECT_EQ(events->servicesAlive, 0);
    EXPECT_EQ(module->getUseCount(), 0);
    EXPECT_EQ(manager.getService(kTestServiceClassId), nullptr);

    // The folder is scanned once: the next start finds the same component and no other.
    EXPECT_EQ(manager.startAllServices(), 1);
    EXPECT_EQ(registry.countComponents("Service"), 1);
    EXPECT_EQ(pin.events().serviceInits, 2);
    manager.stopAllServices();
    EXPECT_EQ(pin.events().serviceTerms, 2);
    EXPECT_EQ(events->servicesAlive, 0);

    registry.unloadAll();
}

TEST_F(ServiceHostTest, AServiceRestoredFromTheModuleCacheLoadsItsModuleToStart)
{
    // The first scan of the program writes the module cache.
    FComponentRegistry& registry = FComponentRegistry::instance();
    registry.scanModules();
    registry.unloadAll();

    // As on the next start of the program: the class comes from the cache alone.
    ASSERT_EQ(registry.rescanModules(), 1);
    auto* component = static_cast<FPluginComponent*>(registry.findComponentByCID(kTestServiceClassId));
    ASSERT_NE(component, nullptr);
    FModule* module = component->getModule();
    EXPECT_FALSE(module->isLoaded());

    FServiceManager manager;
    EXPECT_EQ(manager.startAllServices(), 1);
    ASSERT_TRUE(module->isLoaded());
    TestModuleEvents* events = eventsOf(*module);
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->serviceContext, static_cast<FUnknown*>(&FServiceProvider::instance()));
    EXPECT_EQ(events->servicesAlive, 1);
    EXPECT_TRUE(manager.stopService(kTestServiceClassId));
    EXPECT_EQ(events->servicesAlive, 0);
    registry.unloadAll();
}
