/*
 * Checks the device-menu entries of four unit kinds against a test host. The first tests run the
 * same expectations over a table of create functions, covering interface queries, reference
 * counts, fixed answers and the life of the host context. The fixture tests then attach real
 * window managers for the fader and master units and follow a menu request to the opened window
 * and on to terminate.
 */
#include "extension/setup/JLU_MainWindowManager.h"
#include "extension/setup/JLU_MenuObserver.h"
#include "extension/setup/JMU_MainWindowManager.h"
#include "extension/setup/JMU_MenuObserver.h"
#include "extension/setup/TQ16D_MenuObserver.h"
#include "extension/setup/TQ64D_MenuObserver.h"
#include "extension/tests/support/TestHost.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using namespace ExtensionTest;

namespace {

using CreateFunction = FUnknown* (*)(void*);

// One row of the table; the name appears in the trace of a failed expectation, which tells which
// kind broke it.
struct ObserverKind {
    const char* name;
    CreateFunction create;
};

const ObserverKind kObserverKinds[] = {
    { "fader unit", JLU_HardwareSetup::MenuObserver::create },
    { "master unit", JMU_HardwareSetup::MenuObserver::create },
    { "I/O rack", TQ16D_HardwareSetup::MenuObserver::create },
    { "MADI and Dante interface", TQ64D_HardwareSetup::MenuObserver::create },
};

// Returns the queried interface with the reference that queryInterface added, so the caller has to
// release or adopt it. A failed query is reported without stopping the test.
template<class I>
I* faceOf(FUnknown* object)
{
    void* face = nullptr;
    EXPECT_EQ(object->queryInterface(I::iid, &face), kResultOk);
    return static_cast<I*>(face);
}

TEST(SetupMenuObserver, EachKindAnswersItsTwoFacesAndCountsItsReferences)
{
    for (const ObserverKind& kind : kObserverKinds) {
        SCOPED_TRACE(kind.name);
        FUnknown* made = kind.create(nullptr);
        ASSERT_NE(made, nullptr);
        IPluginBase* base = faceOf<IPluginBase>(made);
        // Compares identities: the created pointer, the IPluginBase face and the FUnknown answer
        // have to lead to the same FUnknown.
        EXPECT_EQ(static_cast<FUnknown*>(base), made);
        FUnknown* unknown = faceOf<FUnknown>(made);
        EXPECT_EQ(unknown, made);
        IPlugDevice* device = faceOf<IPlugDevice>(made);
        EXPECT_NE(static_cast<void*>(device), static_cast<void*>(made)) << "the second face";
        // Starts as a non-null marker, so the null found afterwards proves that the failed query
        // wrote to it.
        void* none = reinterpret_cast<void*>(1);
        EXPECT_EQ(made->queryInterface(FUID(1, 2, 3, 4), &none), kNoInterface);
        EXPECT_EQ(none, nullptr);

        // The count stands at 4 before this line: one from the create function and one from each
        // of the three successful queries. The refused query added none, so addRef gives 5.
        EXPECT_EQ(device->addRef(), 5u) << "the device face counts with the object";
        EXPECT_EQ(device->release(), 4u);
        // The references are given back through different faces in turn, down to 0, which shows
        // that they share one counter.
        EXPECT_EQ(made->release(), 3u);
        EXPECT_EQ(unknown->release(), 2u);
        EXPECT_EQ(device->release(), 1u);
        EXPECT_EQ(base->release(), 0u);
    }
}

TEST(SetupMenuObserver, TheDeviceFaceIsTheMenuEntryHardwareSetup)
{
    for (const ObserverKind& kind : kObserverKinds) {
        SCOPED_TRACE(kind.name);
        // Adopted rather than shared, because the create function already hands over one
        // reference.
        OPtr<FUnknown> made = adoptRef(kind.create(nullptr));
        OPtr<IPlugDevice> device = adoptRef(faceOf<IPlugDevice>(made.get()));
        EXPECT_STREQ(device->getName(), "HardwareSetup");
        device->reset();
        device->loadState(nullptr);
        device->saveState(nullptr);
        EXPECT_EQ(device->open(), kResultFalse);
        EXPECT_EQ(device->close(), kResultFalse);
        EXPECT_EQ(device->edit(), kResultOk);
        // This test constructs no manager, so the entry finds none to open a window with.
        EXPECT_EQ(device->getWindow(), nullptr) << "no window manager";
        EXPECT_TRUE(device->isEnabled());
        EXPECT_TRUE(device->isVisible());
    }
}

TEST(SetupMenuObserver, InitializeKeepsTheHostContextsDirectoryAndTerminateDropsIt)
{
    OPtr<TestHost> host = adoptRef(new TestHost);
    OPtr<TestHost> notADirectory = adoptRef(new TestHost);
    // Makes this host a context whose query for the service directory fails.
    notADirectory->setOffersDirectory(false);
    for (const ObserverKind& kind : kObserverKinds) {
        SCOPED_TRACE(kind.name);
        OPtr<FUnknown> made = adoptRef(kind.create(nullptr));
        OPtr<IPluginBase> base = adoptRef(faceOf<IPluginBase>(made.get()));
        // A downcast from the interface, needed because getHostContext belongs to the class and
        // not to IPluginBase.
        auto* observer = static_cast<SetupMenuObserver*>(base.get());
        EXPECT_EQ(observer->getHostContext(), nullptr);
        EXPECT_EQ(base->initialize(static_cast<FObject*>(host.get())), kResultOk);
        EXPECT_EQ(observer->getHostContext(), host.get());
        // Runs while the first directory is still held, to show that a failed initialize replaces
        // it with null instead of keeping it.
        EXPECT_EQ(base->initialize(static_cast<FObject*>(notADirectory.get())), kResultFalse);
        EXPECT_EQ(observer->getHostContext(), nullptr) << "the older one is released";
        EXPECT_EQ(base->initialize(nullptr), kResultFalse);
        // Puts a directory back after the null context, as terminate would otherwise have nothing
        // to drop and the last check would prove nothing.
        base->initialize(static_cast<FObject*>(host.get()));
        EXPECT_EQ(base->terminate(), kResultOk);
        EXPECT_EQ(observer->getHostContext(), nullptr);
    }
}

// The menu entries with the fader and master units' managers attached to a window service.
struct SetupMenuWindows : ::testing::Test {
    // Without attach the managers would have no window service, and their open requests would give
    // null.
    SetupMenuWindows()
    {
        fader.attach();
        master.attach();
    }

    // Declared first because the later members are built from it. Members are destroyed in reverse
    // order, so the managers go, closing their windows, while this reference still holds the host.
    OPtr<TestHost> host = adoptRef(new TestHost);
    WindowFactory& windows = host->windowFactory();
    // Constructing a manager publishes it, which is how the menu entry finds it without being
    // handed a pointer.
    JLU_HardwareSetup::MainWindowManager fader { host.get(), nullptr };
    JMU_HardwareSetup::MainWindowManager master { host.get(), nullptr };
};

TEST_F(SetupMenuWindows, TheFaderUnitsEntryOpensItsWindowAndItsTerminateClosesIt)
{
    OPtr<FUnknown> made = adoptRef(JLU_HardwareSetup::MenuObserver::create(nullptr));
    OPtr<IPlugDevice> device = adoptRef(faceOf<IPlugDevice>(made.get()));
    OPtr<IPluginBase> base = adoptRef(faceOf<IPluginBase>(made.get()));
    base->initialize(static_cast<FObject*>(host.get()));
    void* window = device->getWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window, static_cast<void*>(fader.getOpenWindow()));
    // The second request has to give the same window, and the single recorded window request below
    // shows that it was reactivated and not built again.
    EXPECT_EQ(device->getWindow(), window);
    EXPECT_EQ(host->calls().windowRequests.size(), 1u);

    // Holds a reference of its own, so the closed counter can still be read after the manager lets
    // the window go.
    IPtr<Window> opened = windows.last;
    // Set to true beforehand, so that finding it false at the end shows terminate has cleared it.
    fader.setReopenFlag(true);
    EXPECT_EQ(base->terminate(), kResultOk);
    EXPECT_EQ(opened->closed, 1);
    EXPECT_EQ(fader.getOpenWindow(), nullptr);
    EXPECT_FALSE(fader.getReopenFlag());
}

TEST_F(SetupMenuWindows, TheOtherEntriesTerminateWithoutClosingTheFaderUnitsWindow)
{
    fader.openWindow();
    // Taken before the master unit's window is made, since windows.last then stands for the newer
    // window.
    IPtr<Window> faderWindow = windows.last;
    OPtr<FUnknown> made = adoptRef(JMU_HardwareSetup::MenuObserver::create(nullptr));
    OPtr<IPluginBase> base = adoptRef(faceOf<IPluginBase>(made.get()));
    OPtr<IPlugDevice> device = adoptRef(faceOf<IPlugDevice>(made.get()));
    base->initialize(static_cast<FObject*>(host.get()));
    void* opened = device->getWindow();
    EXPECT_NE(master.getOpenWindow(), nullptr) << "the master unit's entry opens its own window";
    // Cast to IHostWindow first, because that is the face whose address getWindow returns as an
    // untyped pointer.
    EXPECT_EQ(opened, static_cast<IHostWindow*>(master.getOpenWindow()));
    EXPECT_EQ(base->terminate(), kResultOk);
    EXPECT_NE(fader.getOpenWindow(), nullptr);
    // Checks the window itself as well as the manager's pointer: zero close calls means it was
    // left alone.
    EXPECT_EQ(faderWindow->closed, 0);
    EXPECT_NE(master.getOpenWindow(), nullptr) << "the master unit's window stays open";
}

} // namespace
