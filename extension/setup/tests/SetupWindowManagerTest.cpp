/*
 * Checks four main window managers against a recording test host: how each is published through
 * instance(), what attach takes from the host, and how a window is opened, reused and forgotten. A
 * manager is built with a directory and a communication core, attached, and then asked for its
 * window. The host logs registrations and window requests in calls, while windows keeps the newest
 * window. The tests that open windows use the JLU manager.
 */
#include "extension/setup/JLU_MainWindowManager.h"
#include "extension/setup/JMU_MainWindowManager.h"
#include "extension/setup/TQ16D_MainWindowManager.h"
#include "extension/setup/TQ64D_MainWindowManager.h"
#include "extension/tests/support/TestHost.h"

#include "platform/process/ModuleResource.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quillmark;
using namespace ExtensionTest;

namespace {

// The communication core is only kept by the managers: any address stands for it.
IUnitCommunication* const kCommunication = reinterpret_cast<IUnitCommunication*>(0x1000);

struct SetupWindowManagerTest : ::testing::Test {
    std::unique_ptr<JLU_HardwareSetup::MainWindowManager> attachedFaderManager()
    {
        // Without a communication core: no workgroup.
        auto manager = std::make_unique<JLU_HardwareSetup::MainWindowManager>(host.get(), nullptr);
        manager->attach();
        return manager;
    }

    // Declared first, because the two references below are taken from the host while the fixture
    // is being built.
    OPtr<TestHost> host = adoptRef(new TestHost);
    WindowFactory& windows = host->windowFactory();
    const HostCallRecord& calls = host->calls();
};

// Takes one manager type through its life: instance() is null before, the new object meanwhile,
// and null afterwards. The first check also fails if an earlier test left a manager of that type
// behind. Publication comes with construction, so attach is not called.
template<class Manager>
void expectPublishedWhileAlive(IHostServiceDirectory* host)
{
    EXPECT_EQ(Manager::instance(), nullptr);
    auto manager = std::make_unique<Manager>(host, kCommunication);
    EXPECT_EQ(Manager::instance(), manager.get());
    EXPECT_EQ(manager->getCommunication(), kCommunication);
    EXPECT_EQ(manager->getServiceDirectory(), host);
    manager.reset();
    EXPECT_EQ(Manager::instance(), nullptr);
}

TEST_F(SetupWindowManagerTest, EachKindIsPublishedModuleWideWhileItLives)
{
    expectPublishedWhileAlive<JLU_HardwareSetup::MainWindowManager>(host.get());
    expectPublishedWhileAlive<JMU_HardwareSetup::MainWindowManager>(host.get());
    expectPublishedWhileAlive<TQ16D_HardwareSetup::MainWindowManager>(host.get());
    expectPublishedWhileAlive<TQ64D_HardwareSetup::MainWindowManager>(host.get());
}

TEST_F(SetupWindowManagerTest, AttachKeepsTheWindowServiceAndRegistersTheModulesArchive)
{
    JMU_HardwareSetup::MainWindowManager manager(host.get(), kCommunication);
    EXPECT_EQ(manager.getWindowFactory(), nullptr);
    manager.attach();
    EXPECT_EQ(manager.getWindowFactory(), &windows);
    ASSERT_EQ(calls.windowRegistrations.size(), 1u);
    EXPECT_EQ(calls.windowRegistrations[0].module, platform::ownModule());
    EXPECT_EQ(calls.windowRegistrations[0].name, u"KIV.qrf");

    // A second attach asks the host again and does not keep the earlier answer, so the factory
    // falls back to null while the manager stays published.
    host->withhold(IHostWindowFactory::iid);
    manager.attach();
    EXPECT_EQ(manager.getWindowFactory(), nullptr) << "the earlier service is dropped";
    JMU_HardwareSetup::MainWindowManager* published = JMU_HardwareSetup::MainWindowManager::instance();
    EXPECT_EQ(published, &manager);
}

TEST_F(SetupWindowManagerTest, WithoutAWindowServiceOrADirectoryNoWindowOpens)
{
    host->withhold(IHostWindowFactory::iid);
    auto manager = attachedFaderManager();
    // Set beforehand so that the check below shows the flag cleared by the attempt itself, even
    // though no window comes of it.
    manager->setReopenFlag(true);
    EXPECT_EQ(manager->openWindow(), nullptr);
    EXPECT_FALSE(manager->getReopenFlag());
    // Ended before the next manager of the same type is built, so that two are never published at
    // once.
    manager.reset();

    JLU_HardwareSetup::MainWindowManager orphan(nullptr, kCommunication);
    orphan.attach();
    EXPECT_EQ(orphan.openWindow(), nullptr);
    EXPECT_TRUE(calls.windowRequests.empty());
}

TEST_F(SetupWindowManagerTest, TheFaderUnitsWindowOpensOnceAndIsForgottenWhenItCloses)
{
    auto manager = attachedFaderManager();
    manager->setReopenFlag(true);
    IHostWindow* window = manager->openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(manager->getReopenFlag());
    ASSERT_EQ(calls.windowRequests.size(), 1u);
    EXPECT_EQ(calls.windowRequests[0].templateName, "JLU_HWSetupWindow2");
    EXPECT_NE(calls.windowRequests[0].controller, nullptr) << "the window's root controller";
    // Held here so that the window can still be examined once the manager has let go of it and
    // windows.last has moved on to a newer one.
    IPtr<Window> first = windows.last;
    EXPECT_EQ(first->shown, 1);
    EXPECT_EQ(first->notifications, std::vector<IHostCloseWindowNotification*> { manager.get() });

    manager->setReopenFlag(true);
    EXPECT_EQ(manager->openWindow(), window) << "the open window comes to the front";
    EXPECT_EQ(first->activated, 1);
    EXPECT_EQ(calls.windowRequests.size(), 1u);
    EXPECT_FALSE(manager->getReopenFlag());

    Window other;
    manager->onWindowClosed(&other);
    EXPECT_EQ(manager->getOpenWindow(), window) << "another window changes nothing";
    // Closed from the window's side: the manager learns of it only through the notification it
    // registered when opening.
    first->close();
    EXPECT_EQ(manager->getOpenWindow(), nullptr);
    EXPECT_NE(manager->openWindow(), nullptr);
    EXPECT_EQ(calls.windowRequests.size(), 2u) << "a closed window is built anew";
}

TEST_F(SetupWindowManagerTest, ARefusedTemplateLeavesNoWindowAndClosingOrDestroyingClosesTheOpenOne)
{
    auto manager = attachedFaderManager();
    windows.refuse = true;
    EXPECT_EQ(manager->openWindow(), nullptr);
    EXPECT_EQ(manager->getOpenWindow(), nullptr);
    // With nothing open, closeWindow has to return without effect.
    manager->closeWindow();

    windows.refuse = false;
    manager->openWindow();
    IPtr<Window> closedByCall = windows.last;
    manager->closeWindow();
    EXPECT_EQ(closedByCall->closed, 1);
    EXPECT_EQ(manager->getOpenWindow(), nullptr);

    manager->openWindow();
    IPtr<Window> closedByDestruction = windows.last;
    manager.reset();
    EXPECT_EQ(closedByDestruction->closed, 1);
    // An empty list shows that the window keeps no pointer to the destroyed manager.
    EXPECT_TRUE(closedByDestruction->notifications.empty());
}

} // namespace
