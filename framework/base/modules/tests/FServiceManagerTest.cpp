#include "TestModuleLoader.h"
#include "base/core/tests/TestObjects.h"

#include "base/modules/components/FComponentRegistry.h"
#include "base/modules/components/FPluginComponent.h"
#include "base/modules/services/FServiceManager.h"
#include "base/modules/services/FServiceProvider.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using Quillmark::Test::AnsweringObject;
using Quillmark::Test::TestModuleLoader;

namespace {

FUnknown* makePlainObject(FUnknown*, FComponentDescription&)
{
    return static_cast<FObject*>(new CmObject);
}

// The test module's service class registered as a component of the module's registry
// while the fixture lives.
class FServiceManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loader.isLoaded());
        cid.fromTUID(loader.serviceInfo.cid);
        FComponentRegistry::instance().addComponent(
            new FPluginComponent(loader.module, loader.serviceInfo, nullptr));
    }

    void TearDown() override
    {
        manager.stopAllServices();
        FComponentRegistry::instance().removeComponent(cid);
        loader.events->initializeResult = kResultOk;
        loader.events->terminateResult = kResultOk;
    }

    TestModuleLoader loader;
    FUID cid;
    FServiceManager manager;
};

} // namespace

TEST(FServiceProvider, AnswersWithTheFirstServiceRegistered)
{
    FServiceProvider& provider = FServiceProvider::instance();
    const FUID asked(7, 7, 7, 7);
    void* obj = &provider;
    EXPECT_EQ(provider.queryInterface(asked, &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);

    OPtr<AnsweringObject> first = adoptRef(new AnsweringObject(asked));
    OPtr<AnsweringObject> second = adoptRef(new AnsweringObject(asked));
    provider.addService(first);
    provider.addService(second);
    ASSERT_EQ(provider.queryInterface(asked, &obj), kResultOk);
    EXPECT_EQ(obj, static_cast<FUnknown*>(first.get()));
    static_cast<FUnknown*>(obj)->release();

    provider.removeService(first);
    ASSERT_EQ(provider.queryInterface(asked, &obj), kResultOk);
    EXPECT_EQ(obj, static_cast<FUnknown*>(second.get()));
    static_cast<FUnknown*>(obj)->release();
    provider.removeService(second);
}

TEST_F(FServiceManagerTest, StartsTheModuleClassAsAServiceAndStopsIt)
{
    TestModuleEvents& events = *loader.events;
    int32 inits = events.serviceInits;
    EXPECT_EQ(manager.startAllServices(), 1);
    EXPECT_EQ(events.serviceInits, inits + 1);
    EXPECT_EQ(events.serviceContext, static_cast<FUnknown*>(&FServiceProvider::instance()));
    EXPECT_EQ(events.servicesAlive, 1);
    ASSERT_NE(manager.getService(cid), nullptr);

    // A running service is not started twice.
    EXPECT_FALSE(manager.startServiceByCID(cid));
    EXPECT_EQ(events.servicesAlive, 1);

    // A service whose terminate fails keeps running.
    events.terminateResult = kResultFalse;
    EXPECT_FALSE(manager.stopService(cid));
    EXPECT_NE(manager.getService(cid), nullptr);
    events.terminateResult = kResultOk;
    EXPECT_TRUE(manager.stopService(cid));
    EXPECT_EQ(manager.getService(cid), nullptr);
    EXPECT_FALSE(manager.stopService(cid));
    EXPECT_EQ(events.servicesAlive, 0);
    EXPECT_EQ(loader.module->getUseCount(), 0);

    // Started again, it is stopped and released with the manager's services.
    int32 terms = events.serviceTerms;
    EXPECT_TRUE(manager.startServiceByCID(cid));
    manager.stopAllServices();
    EXPECT_EQ(events.serviceTerms, terms + 1);
    EXPECT_EQ(events.servicesAlive, 0);
}

TEST_F(FServiceManagerTest, ACategoryHandsItsHostContextToItsServices)
{
    OPtr<FObject> context = adoptRef(new FObject);
    manager.addCategory("Service", context);
    manager.addCategory("Service", nullptr);
    EXPECT_TRUE(manager.startServiceByCID(cid));
    EXPECT_EQ(loader.events->serviceContext, static_cast<FUnknown*>(context.get()));
    EXPECT_FALSE(manager.startServiceByCID(FUID(1, 1, 1, 1)));
}

TEST_F(FServiceManagerTest, ComponentsThatCannotRunAreMarkedUnavailable)
{
    TestModuleEvents& events = *loader.events;
    const FUID plainId(3, 3, 3, 3);
    FComponentRegistry& registry = FComponentRegistry::instance();
    registry.registerComponent("Service", "Plain", 1, makePlainObject, &plainId);
    events.initializeResult = kResultFalse;
    int32 terms = events.serviceTerms;

    EXPECT_EQ(manager.startAllServices(), 0);
    EXPECT_FALSE(registry.isAvailable(cid));
    EXPECT_FALSE(registry.isAvailable(plainId));
    EXPECT_EQ(events.serviceTerms, terms + 1);
    EXPECT_EQ(events.servicesAlive, 0);
    EXPECT_EQ(manager.getService(cid), nullptr);

    // Unavailable components are left alone until switched on again.
    events.initializeResult = kResultOk;
    EXPECT_EQ(manager.startAllServices(), 0);
    registry.findComponentByCID(cid)->setAvailable(true);
    EXPECT_EQ(manager.startAllServices(), 1);

    CmLinkedList collected;
    manager.collectComponents(collected);
    EXPECT_EQ(collected.count(), 2);
    EXPECT_TRUE(registry.removeComponent(plainId));
}
