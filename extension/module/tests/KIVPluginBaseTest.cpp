/*
 * Runs the extension object through its life in a host double: initialize, idle calls, project
 * notifications and terminate. A test sets the connected unit kinds, the mouse buttons and the
 * clock, asks for a recheck and then pumps idle calls, which add or remove setup classes in the
 * host's class service. A recheck stays pending while a removal has to wait, so later idle calls
 * finish it without a new request. The tests after the fixture's own cover the reference counting
 * and the static helpers, which need no initialized object.
 */
#include "extension/module/KIVPluginBase.h"
#include "extension/setup/JLU_MainWindowManager.h"
#include "extension/tests/support/Project.h"
#include "extension/tests/support/TestClock.h"
#include "extension/tests/support/TestHost.h"

#include "base/core/object/VariantValue.h"
#include "base/modules/host/IHostAttributes.h"

#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/tests/FakeControllerPlatform.h"
#include "ui/skins/holder/UIWizard.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Quillmark;
using namespace ExtensionTest;

namespace {

const FUID& classOf(DeskbridgeClassTable::Row row)
{
    return DeskbridgeClassTable::classId(row);
}

// The extension object in a host of test doubles, on a controller platform whose mouse and
// clock the test sets; which units are connected is the test's answer too.
class ExtensionObject : public testing::Test {
protected:
    // Offered before a test body runs, so a test can withhold a single service ahead of initialize
    // or later.
    ExtensionObject() { host.offerExtensionObjectServices(); }

    void SetUp() override
    {
        // The answer is looked up in the set at the time of the question, so a test changes what
        // is connected by assigning the set and asking for a recheck.
        extension->setConnectionQuestion([this](int32 kind) { return connected.count(kind) != 0; });
    }
    void TearDown() override
    {
        // A refused terminate releases nothing, so the gate is opened first in case a test ended
        // with it closed. Tests that have already terminated get a further call here, which has to
        // do no harm.
        host.shutdownGate().terminationAllowed = true;
        extension->terminate();
    }

    void initialize()
    {
        ASSERT_EQ(extension->initialize(host.context()), kResultOk);
        ASSERT_NE(UController::instance(), nullptr);
        // The controller is fetched after initialize has succeeded. From here on, time passes for
        // the idle pass only when a test moves the clock.
        UController::instance()->getIdlePass().setClock(&clock);
    }
    // Idle calls, 50 ms apart, enough for the mouse to settle.
    void idleUntilSettled()
    {
        // The calls come at 0, 50, 100 and 150 ms, so the last one meets both conditions for a
        // settled mouse: three idle calls and 0.1 s.
        for (int call = 0; call < 4; ++call) {
            host.pump().idleCall();
            clock.now += 50;
        }
    }
    // Returns a count and not a yes or no, so a class made twice shows up as 2.
    int32 shown(DeskbridgeClassTable::Row row) { return host.classService().instancesOf(classOf(row)); }

    // The folder is declared before the variable that points to it, so the variable is restored
    // before the folder goes. Settings looked up through XDG_CONFIG_HOME stay out of the user's
    // own directory.
    TestSupport::TemporaryFolder settings { "qm-extension" };
    TestSupport::ScopedVariable configHome { "XDG_CONFIG_HOME", settings.path() };
    AppTest::FakeControllerPlatform platform;
    AppTest::PlatformInstalled installed { &platform };
    TestHost host;
    TestClock clock;
    std::set<int32> connected;
    // Adopt takes over the reference that acquire counted, without adding one. As the last member
    // it is released first, while the host, the clock and the platform still exist.
    OPtr<KIVPluginBase> extension { KIVPluginBase::acquire(), Adopt };
};

TEST_F(ExtensionObject, InitializeAttachesToTheHostAndHasItMakeTheSetupObjects)
{
    initialize();
    EXPECT_EQ(KIVPluginBase::instance(), extension.get());
    EXPECT_EQ(KIVPluginBase::serviceDirectory(), static_cast<IHostServiceDirectory*>(&host));
    EXPECT_EQ(KIVPluginBase::deviceRegistry(), nullptr);
    ASSERT_NE(UApplication::instance(), nullptr);
    EXPECT_EQ(UApplication::instance()->getMode(), UApplication::kPlugInMode);
    EXPECT_NE(UIWizard::current(), nullptr) << "the skin holder";
    EXPECT_EQ(host.projects().notifications().size(), 1u);
    EXPECT_EQ(host.idleService().count(), 1u);
    // These two classes are there with no unit connected. Later tests count on top of them: one
    // unit's class makes 3, two make 4.
    EXPECT_EQ(host.classService().count(), 2u);
    EXPECT_EQ(shown(DeskbridgeClassTable::kSetupModelRow), 1);
    EXPECT_EQ(shown(DeskbridgeClassTable::kExtensionSetupRow), 1);

    ASSERT_EQ(extension->terminate(), kResultOk);
    EXPECT_TRUE(host.projects().notifications().empty());
    EXPECT_EQ(host.idleService().count(), 0u);
    EXPECT_EQ(host.classService().count(), 0u);
    // The order is checked too: the setup model goes before the extension setup.
    EXPECT_EQ(host.calls().destroyedClasses,
        (std::vector<FUID> { classOf(DeskbridgeClassTable::kSetupModelRow),
            classOf(DeskbridgeClassTable::kExtensionSetupRow) }));
    EXPECT_EQ(KIVPluginBase::serviceDirectory(), nullptr);
    EXPECT_EQ(UApplication::instance(), nullptr);
    EXPECT_EQ(UIWizard::current(), nullptr);
}

TEST_F(ExtensionObject, WithoutServiceDirectoryItStartsButRegistersNothing)
{
    host.setOffersDirectory(false);
    // The helper asserts kResultOk, so a missing directory does not count as a failed start; the
    // application runs without project notifications, idle calls or setup classes from the host.
    initialize();
    EXPECT_NE(UApplication::instance(), nullptr);
    EXPECT_TRUE(host.projects().notifications().empty());
    EXPECT_EQ(host.idleService().count(), 0u);
    EXPECT_EQ(host.classService().count(), 0u);
}

// The host then has nothing left to call into the extension.
TEST_F(ExtensionObject, AFailedStartUndoesItsRegistrations)
{
    // The host offers all its services here and the platform alone fails, so whatever was
    // registered before that point has to be taken back.
    platform.startSucceeds = false;
    EXPECT_EQ(extension->initialize(host.context()), kResultFalse);
    EXPECT_TRUE(host.projects().notifications().empty());
    EXPECT_EQ(host.idleService().count(), 0u);
    EXPECT_EQ(host.classService().count(), 0u);
    EXPECT_TRUE(host.runLoop().descriptors().empty());
}

TEST_F(ExtensionObject, WithoutTheHostsRunLoopItDoesNotStart)
{
    // Unlike the service directory, the run loop is a condition for starting: without it
    // initialize fails and leaves no application object.
    host.withhold(IHostRunLoop::iid);
    EXPECT_EQ(extension->initialize(host.context()), kResultFalse);
    EXPECT_EQ(UApplication::instance(), nullptr);
    EXPECT_TRUE(host.projects().notifications().empty());
    EXPECT_EQ(host.idleService().count(), 0u);
}

TEST_F(ExtensionObject, AConnectedUnitsClassIsShownAtOnceAndOnce)
{
    initialize();
    // A held button delays the removal of a class but not its appearance, so a single idle call is
    // enough here.
    platform.buttons = 1;
    connected = { 48 };
    extension->setRecheckPending();
    host.pump().idleCall();
    EXPECT_EQ(shown(DeskbridgeClassTable::kFaderSetupRow), 1) << "shown while a button is held";
    // The unit stays connected through three more rechecks; each has to find the class already
    // shown and add no second one.
    for (int round = 0; round < 3; ++round) {
        extension->setRecheckPending();
        host.pump().idleCall();
    }
    EXPECT_EQ(shown(DeskbridgeClassTable::kFaderSetupRow), 1);
    EXPECT_EQ(host.classService().count(), 3u) << "no other unit's class";
}

TEST_F(ExtensionObject, EachUnitKindShowsItsClassByAnyOfItsConnectionKinds)
{
    initialize();
    const struct {
        int32 kind;
        DeskbridgeClassTable::Row row;
    } cases[] = {
        { 48, DeskbridgeClassTable::kFaderSetupRow },
        { 16, DeskbridgeClassTable::kMasterSetupRow },
        { 80, DeskbridgeClassTable::kIoSetupRow },
        { 81, DeskbridgeClassTable::kIoSetupRow },
        { 82, DeskbridgeClassTable::kIoSetupRow },
        { 83, DeskbridgeClassTable::kMadiDanteSetupRow },
    };
    // Each round replaces the connected kind, so the previous unit's class has to go while the new
    // one comes. Removal needs a settled mouse, hence the four idle calls. From 80 to 82 the row
    // stays the same, and the total is 2 + 1 = 3 in every round.
    for (const auto& test : cases) {
        connected = { test.kind };
        extension->setRecheckPending();
        idleUntilSettled();
        EXPECT_EQ(shown(test.row), 1) << test.kind;
        EXPECT_EQ(host.classService().count(), 3u) << test.kind;
    }
}

TEST_F(ExtensionObject, AGoneUnitsClassWaitsForTheMouseToSettle)
{
    initialize();
    connected = { 16 };
    extension->setRecheckPending();
    idleUntilSettled();
    ASSERT_EQ(shown(DeskbridgeClassTable::kMasterSetupRow), 1);

    connected.clear();
    platform.buttons = 1;
    extension->setRecheckPending();
    // Five calls 200 ms apart exceed both the three calls and the 0.1 s, so the held button is the
    // one thing keeping the class.
    for (int call = 0; call < 5; ++call) {
        clock.now += 200;
        host.pump().idleCall();
    }
    EXPECT_EQ(shown(DeskbridgeClassTable::kMasterSetupRow), 1);
    // The request survives the wait; the removal below happens without another setRecheckPending.
    EXPECT_TRUE(extension->isRecheckPending());

    // Released: three idle calls pass, then the class goes once 0.1 s has passed as well.
    platform.buttons = 0;
    host.pump().idleCall();
    for (int call = 0; call < 4; ++call)
        host.pump().idleCall();
    EXPECT_EQ(shown(DeskbridgeClassTable::kMasterSetupRow), 1) << "no time has passed";
    // 99 ms is still too short and the next millisecond completes the 0.1 s, which pins the limit
    // at exactly 100 ms since the release.
    clock.now += 99;
    host.pump().idleCall();
    EXPECT_EQ(shown(DeskbridgeClassTable::kMasterSetupRow), 1);
    clock.now += 1;
    host.pump().idleCall();
    EXPECT_EQ(shown(DeskbridgeClassTable::kMasterSetupRow), 0);
    EXPECT_FALSE(extension->isRecheckPending());
}

// A fader unit that starts or goes sets the reopen flag of the open fader window; the idle
// pass closes and rebuilds the window only once no button has been held for three idle
// calls and 0.1 s, and once only.
TEST_F(ExtensionObject, TheFaderWindowIsRebuiltOnceTheMouseHasSettled)
{
    host.windowFactory();
    initialize();
    idleUntilSettled();
    JLU_HardwareSetup::MainWindowManager* manager = JLU_HardwareSetup::MainWindowManager::instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->openWindow(), nullptr);
    // Opening the window made the first request; a rebuild shows as a second one.
    ASSERT_EQ(host.calls().windowRequests.size(), 1u);

    platform.buttons = 1;
    // The test sets the flag directly, in place of a fader unit that starts or goes.
    manager->setReopenFlag(true);
    for (int call = 0; call < 5; ++call) {
        clock.now += 200;
        host.pump().idleCall();
    }
    EXPECT_EQ(host.calls().windowRequests.size(), 1u) << "not under a held button";

    platform.buttons = 0;
    host.pump().idleCall();
    // Enough idle calls but no time: the clock stands still, so the window must stay.
    for (int call = 0; call < 4; ++call)
        host.pump().idleCall();
    clock.now += 99;
    host.pump().idleCall();
    EXPECT_EQ(host.calls().windowRequests.size(), 1u) << "0.1 s has not passed";
    clock.now += 1;
    host.pump().idleCall();
    ASSERT_EQ(host.calls().windowRequests.size(), 2u);
    EXPECT_EQ(host.calls().windowRequests[1].templateName, "JLU_HWSetupWindow2");
    // The rebuild clears the flag. If it stayed set, the settled idle calls below would make a
    // third request.
    EXPECT_FALSE(manager->getReopenFlag());
    EXPECT_NE(manager->getOpenWindow(), nullptr);
    idleUntilSettled();
    EXPECT_EQ(host.calls().windowRequests.size(), 2u) << "once";
}

TEST_F(ExtensionObject, TheIoRacksClassStaysWhileItsModalDialogRuns)
{
    initialize();
    connected = { 80 };
    extension->setRecheckPending();
    idleUntilSettled();
    connected.clear();
    // The unit is gone and the mouse settles, yet a stored 1 keeps the class and leaves the
    // recheck pending.
    host.valueStore().set("Rux ModalDialog", "Rux ModalDialog Show", 1);
    extension->setRecheckPending();
    idleUntilSettled();
    EXPECT_EQ(shown(DeskbridgeClassTable::kIoSetupRow), 1);
    EXPECT_TRUE(extension->isRecheckPending());

    host.valueStore().set("Rux ModalDialog", "Rux ModalDialog Show", 0);
    // One idle call is enough: the recheck is still pending and the mouse has already settled, so
    // the dialog's value was the last thing in the way.
    host.pump().idleCall();
    EXPECT_EQ(shown(DeskbridgeClassTable::kIoSetupRow), 0);
}

TEST_F(ExtensionObject, WithoutTheValueStoreTheIoRacksClassGoesLikeTheOthers)
{
    initialize();
    // The store still receives the 1 below, but the extension cannot ask for it. Without an answer
    // the class is not held back.
    host.withhold(IHostValueStore::iid);
    connected = { 81 };
    extension->setRecheckPending();
    idleUntilSettled();
    connected.clear();
    host.valueStore().set("Rux ModalDialog", "Rux ModalDialog Show", 1);
    extension->setRecheckPending();
    idleUntilSettled();
    EXPECT_EQ(shown(DeskbridgeClassTable::kIoSetupRow), 0);
}

TEST_F(ExtensionObject, ARefusedTerminateReleasesNothingAndALaterOneAll)
{
    initialize();
    connected = { 48, 80 };
    extension->setRecheckPending();
    idleUntilSettled();
    // Two fixed classes plus those of the fader unit and the I/O rack.
    ASSERT_EQ(host.classService().count(), 4u);

    host.shutdownGate().terminationAllowed = false;
    // Refusal comes before any release: classes, registrations, directory and application all
    // stay, so the extension can go on working.
    EXPECT_EQ(extension->terminate(), kResultFalse);
    EXPECT_EQ(host.classService().count(), 4u);
    EXPECT_EQ(host.projects().notifications().size(), 1u);
    EXPECT_EQ(host.idleService().count(), 1u);
    EXPECT_NE(KIVPluginBase::serviceDirectory(), nullptr);
    EXPECT_NE(UApplication::instance(), nullptr);

    // The I/O rack's modal dialog no longer keeps its class.
    host.valueStore().set("Rux ModalDialog", "Rux ModalDialog Show", 1);
    host.shutdownGate().terminationAllowed = true;
    EXPECT_EQ(extension->terminate(), kResultOk);
    EXPECT_EQ(host.classService().count(), 0u);
    // The units' classes are destroyed before the two fixed ones, which keep the order they have
    // when no unit is connected.
    EXPECT_EQ(host.calls().destroyedClasses,
        (std::vector<FUID> { classOf(DeskbridgeClassTable::kFaderSetupRow), classOf(DeskbridgeClassTable::kIoSetupRow),
            classOf(DeskbridgeClassTable::kSetupModelRow), classOf(DeskbridgeClassTable::kExtensionSetupRow) }));
    EXPECT_TRUE(host.projects().notifications().empty());
    EXPECT_EQ(host.idleService().count(), 0u);

    EXPECT_EQ(extension->terminate(), kResultOk) << "nothing is left to release";
    EXPECT_EQ(host.calls().destroyedClasses.size(), 4u);
}

TEST_F(ExtensionObject, ASampleRateChangeAsksForARecheck)
{
    initialize();
    // Lets the idle pass run first, so a flag set during the start is not mistaken for one set by
    // the activation.
    idleUntilSettled();
    OPtr<Project> project = adoptRef(new Project);
    extension->projectActivated(project->face());
    EXPECT_TRUE(extension->isRecheckPending());
    EXPECT_EQ(host.dependents().entries().size(), 2u) << "the project and the audio system";
    host.pump().idleCall();
    ASSERT_FALSE(extension->isRecheckPending());

    // The message is the right one but the rate has not changed, so no recheck is asked for.
    host.dependents().triggerUpdates(project->face(), IHostProject::kChanged);
    EXPECT_FALSE(extension->isRecheckPending()) << "the same rate";
    project->rate = 96000;
    // The rate already differs at this point, so it is the message number that gets ignored. The
    // kChanged that follows finds the same new rate and sets the flag.
    host.dependents().triggerUpdates(project->face(), 2);
    EXPECT_FALSE(extension->isRecheckPending()) << "another message";
    host.dependents().triggerUpdates(project->face(), IHostProject::kChanged);
    EXPECT_TRUE(extension->isRecheckPending());
    host.pump().idleCall();

    // A message has to fit its sender: the project's kChanged coming from the audio system does
    // nothing, while the audio system's own asks for a recheck.
    host.dependents().triggerUpdates(host.audioSystem().face(), IHostProject::kChanged);
    EXPECT_FALSE(extension->isRecheckPending());
    host.dependents().triggerUpdates(host.audioSystem().face(), IHostAudioSystem::kChanged);
    EXPECT_TRUE(extension->isRecheckPending());
    host.pump().idleCall();

    // Closing ends both watches and asks for a recheck itself; the idle call before it gave that
    // flag time to clear.
    extension->projectClosed(project->face());
    EXPECT_TRUE(host.dependents().entries().empty());
    EXPECT_TRUE(extension->isRecheckPending());
}

// The host need not close the project first: the ended object is watched no more.
TEST_F(ExtensionObject, TerminateStopsWatchingAnActiveProject)
{
    initialize();
    OPtr<Project> project = adoptRef(new Project);
    extension->projectActivated(project->face());
    ASSERT_EQ(host.dependents().entries().size(), 2u);
    EXPECT_EQ(extension->terminate(), kResultOk);
    EXPECT_TRUE(host.dependents().entries().empty());
}

TEST_F(ExtensionObject, AnswersItsThreeHostFacesButNotItsDependentFace)
{
    // The queries start from the IPluginBase face and have to reach the other interfaces from
    // there.
    FUnknown* face = static_cast<IPluginBase*>(extension.get());
    for (const FUID& iid : { FUnknown::iid, IPluginBase::iid, IIdleHandler::iid, IProjectNotification::iid }) {
        void* obj = nullptr;
        ASSERT_EQ(face->queryInterface(iid, &obj), kResultOk);
        static_cast<FUnknown*>(obj)->release();
    }
    // Non-null at first, so the null check shows that the refusal cleared it. The object follows
    // host updates as a dependent but does not give that face out on request.
    void* obj = reinterpret_cast<void*>(1);
    EXPECT_EQ(face->queryInterface(IDependent::iid, &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);
}

TEST(ExtensionObjectHelpers, TheModuleHasOneExtensionObjectAtATime)
{
    // Done without the fixture, whose own reference would keep the counts from reaching 1 and 0.
    // The first acquire makes the object and the second adds a reference to it; the last release
    // clears instance().
    KIVPluginBase* first = KIVPluginBase::acquire();
    KIVPluginBase* second = KIVPluginBase::acquire();
    EXPECT_EQ(first, second);
    EXPECT_EQ(KIVPluginBase::instance(), first);
    EXPECT_EQ(first->release(), 1u);
    EXPECT_EQ(second->release(), 0u);
    EXPECT_EQ(KIVPluginBase::instance(), nullptr);
    EXPECT_EQ(KIVPluginBase::serviceDirectory(), nullptr);
}

TEST(ExtensionObjectHelpers, LookUpTheProjectRegistryThroughADirectory)
{
    TestHost host;
    ProjectRegistry& registry = host.projects();
    // The lookup takes the directory as an argument, so no extension object is needed. A directory
    // without the registry and a null directory both give null.
    EXPECT_EQ(KIVPluginBase::lookupProjectRegistry(&host).get(), static_cast<IHostProjectRegistry*>(&registry));
    host.withhold(IHostProjectRegistry::iid);
    EXPECT_EQ(KIVPluginBase::lookupProjectRegistry(&host).get(), nullptr);
    EXPECT_EQ(KIVPluginBase::lookupProjectRegistry(nullptr).get(), nullptr);
}

// Host attributes that keep what they were given and accept names other than "Locked".
class RecordingAttributes : public IHostAttributes {
public:
    // The object lives on the test's stack, so references are not counted and a release never
    // deletes it.
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    tresult queryInterface(const FUID&, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    tresult setAttribute(const char8* name, const VariantValue& value) override
    {
        lastName = name;
        lastType = value.type;
        lastValue = value.intValue;
        // Refuses one name, so a test can see whether the host's refusal reaches the caller. The
        // value is recorded before the answer.
        return lastName == "Locked" ? kResultFalse : kResultOk;
    }
    tresult getAttribute(const char8*, VariantValue&) override { return kResultFalse; }

    std::string lastName;
    uint16 lastType = VariantValue::kEmpty;
    int64 lastValue = 0;
};

TEST(ExtensionObjectHelpers, SetAnIntegerAttributeAsA64BitInteger)
{
    RecordingAttributes attributes;
    // A negative value shows that the sign survives the widening to 64 bits.
    EXPECT_TRUE(KIVPluginBase::setIntegerAttribute(&attributes, "Channels", -8));
    EXPECT_EQ(attributes.lastName, "Channels");
    EXPECT_EQ(attributes.lastType, VariantValue::kInteger);
    EXPECT_EQ(attributes.lastValue, -8);
    // False stands both for a refusal by the host and for missing attributes.
    EXPECT_FALSE(KIVPluginBase::setIntegerAttribute(&attributes, "Locked", 1));
    EXPECT_FALSE(KIVPluginBase::setIntegerAttribute(nullptr, "Channels", 1));
}

} // namespace
