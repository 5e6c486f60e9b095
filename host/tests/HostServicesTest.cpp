/*
 * Checks the simulated host from the side of a plug-in module and from the side of its text
 * control. The cases build a fresh Host, look up service interfaces in its context, and act either
 * through those or through the host's own objects; pump() makes the idle pass that calls handlers
 * and moves queued output on. Many cases end by comparing host.record(), an ordered list of text
 * lines, so the order of calls in a case is part of its result. The last cases send command lines
 * to HostControl and compare the reply texts.
 */
#include "host/core/Host.h"
#include "host/objects/HostAttributeAccess.h"
#include "host/audio/HostAudioSystem.h"
#include "host/windows/HostCommandTable.h"
#include "host/core/HostContext.h"
#include "host/program/HostControl.h"
#include "host/runtime/HostIdleService.h"
#include "host/runtime/HostInputState.h"
#include "host/windows/HostModalMode.h"
#include "host/objects/HostObject.h"
#include "host/audio/HostPortList.h"
#include "host/project/HostProject.h"
#include "host/program/HostProjectFile.h"
#include "host/values/HostTranslation.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/parameters/HostMixerObject.h"
#include "host/project/HostProjectRegistry.h"
#include "host/runtime/HostShutdownGate.h"
#include "host/values/HostValueStore.h"
#include "host/testing/TestPramAccessor.h"

#include "base/core/object/OPtr.h"
#include "base/core/object/VariantValue.h"
#include "base/core/runtime/Alert.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/core/templates/TArray.h"
#include "base/modules/headamp/IPRAM_PrmAccessor3.h"
#include "base/modules/headamp/PRAM_ParamId.h"
#include "base/modules/host/IDeviceDependent.h"
#include "base/modules/host/IHostAudioDevice.h"
#include "base/modules/host/IHostAttributeAccess.h"
#include "base/modules/host/IHostBoolValue.h"
#include "base/modules/host/IHostClassList.h"
#include "base/modules/host/IHostClassService.h"
#include "base/modules/host/IHostCommandTable.h"
#include "base/modules/host/IHostDeviceChangeRegistry.h"
#include "base/modules/host/HostLogRoute.h"
#include "base/modules/host/IHostIdleService.h"
#include "base/modules/host/IHostIntValue.h"
#include "base/modules/host/IHostListValue.h"
#include "base/modules/host/IHostStringValue.h"
#include "base/modules/host/IHostInputState.h"
#include "base/modules/host/IHostModalMode.h"
#include "base/modules/host/IModalModeNotification.h"
#include "base/modules/host/IHostObjectTree.h"
#include "base/modules/host/IHostPort.h"
#include "base/modules/host/IHostMidiPortConnection.h"
#include "base/modules/host/IHostPortAttributes.h"
#include "base/modules/host/IHostPortList.h"
#include "base/modules/host/IHostTranslation.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostShutdownGate.h"
#include "base/modules/host/IHostValueStore.h"
#include "base/modules/trackmixer/IConsoleDeviceService.h"
#include "base/modules/trackmixer/IGainConverter.h"
#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/idle/IIdleHandler.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/DebugOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

using namespace Quillmark;
using hostsim::Host;

namespace {

using Log = std::vector<std::string>;

// An idle handler of a module: logs its calls and runs what the test gives it.
class LoggingIdleHandler final : public FObject, public IIdleHandler {
    QM_REFCOUNT_METHODS(FObject)
public:
    LoggingIdleHandler(Log& log, std::string name)
        : m_log(log)
        , m_name(std::move(name))
    {
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // Answers only the interface that this class adds; FObject decides about the others.
        if (answerInterface<IIdleHandler>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    void onIdle() override
    {
        // The name is logged before the action runs, so whatever the action logs follows it, as in
        // "alone", "removed".
        m_log.push_back(m_name);
        if (action)
            action();
    }
    std::function<void()> action;

private:
    // Held by reference, so the test's Log must live for as long as the handler can be called.
    Log& m_log;
    std::string m_name;
};

// A module's project notification and dependent: logs what it is told.
class LoggingListener final : public FObject, public IProjectNotification {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit LoggingListener(Log& log)
        : m_log(log)
    {
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IProjectNotification>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    void projectActivated(FUnknown* project) override
    {
        // The project arrives as a bare FUnknown, so its IHostProject face has to be asked for,
        // and -1 is logged if it has none. std::to_string writes a float with six decimals, which
        // is why a case expects "activated 96000.000000".
        OPtr<IHostProject> face = adoptRef(queryInterfaceOf<IHostProject>(project));
        m_log.push_back("activated " + std::to_string(face ? face->sampleRate() : -1.0f));
    }
    void projectDeactivated(FUnknown*) override { m_log.push_back("deactivated"); }
    void projectChanged(FUnknown*) override { }
    void projectClosed(FUnknown*) override { }
    tresult canCloseProject(FUnknown*) override { return kResultOk; }
    // The subject is ignored, so a case that watches two objects can tell their changes apart by
    // the message number alone.
    void update(FUnknown*, int32 message) override { m_log.push_back("update " + std::to_string(message)); }

private:
    Log& m_log;
};

template<class Service>
OPtr<Service> lookup(Host& host)
{
    // The cast from void* is valid only because lookupService stores a pointer to exactly the
    // interface asked for. The answer carries a reference, which adoptRef takes over without
    // adding another; a refused lookup gives a null pointer.
    void* found = nullptr;
    if (host.context().lookupService(Service::iid, &found) != kResultOk)
        return nullptr;
    return adoptRef(static_cast<Service*>(found));
}

// For ids that are known only at run time. The pointer is used as a plain FUnknown, which works
// because the interfaces looked up this way derive from it.
OPtr<FUnknown> lookupAny(Host& host, const FUID& iid)
{
    void* found = nullptr;
    if (host.context().lookupService(iid, &found) != kResultOk)
        return nullptr;
    return adoptRef(static_cast<FUnknown*>(found));
}

FUnknown* projectFace(Host& host)
{
    // The project has more than one interface base, so one is chosen here. Cases that compare
    // pointers, such as the one on getActiveProject, need the same base on both sides.
    return static_cast<IHostProject*>(&host.project());
}

TEST(HostServices, EveryServiceIsAnsweredByTheContextAndItsDirectory)
{
    Host host;
    for (const FUID& iid : { IHostObjectTree::iid, IHostProjectRegistry::iid, IHostIdleService::iid,
             IHostClassService::iid, IHostShutdownGate::iid, IUpdateHandler::iid, IHostValueStore::iid,
             IHostAudioSystem::iid, IHostAttributeAccess::iid, IHostAttributes::iid, IHostCommandTable::iid,
             IHostInputState::iid, IHostApplicationInfo::iid, IHostModalMode::iid, IDeviceDependencyService::iid,
             IHostDeviceChangeRegistry::iid, IHostAudioDevice::iid, IHostLog::iid,
             TrackMixer::IGainConverter::iid, TrackMixer::IConsoleDeviceService::iid }) {
        void* byDirectory = nullptr;
        void* byContext = nullptr;
        ASSERT_EQ(host.context().lookupService(iid, &byDirectory), kResultOk);
        ASSERT_EQ(host.context().queryInterface(iid, &byContext), kResultOk);
        // The two ways must lead to one object, not to two of a kind. Each successful answer
        // carries its own reference, hence the two releases below.
        EXPECT_EQ(byDirectory, byContext);
        static_cast<FUnknown*>(byDirectory)->release();
        static_cast<FUnknown*>(byContext)->release();
    }
    // Starts as something other than null, so the check below can see that a refused lookup clears
    // the pointer. The value is never dereferenced.
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(host.context().lookupService(IHostProject::iid, &none), kNoInterface) << "the project is not a service";
    EXPECT_EQ(none, nullptr);
}

// A module's debugging output, routed to the host's log, reaches the record at the next pass,
// whole lines only and from any thread; a second route is not made, and once the route ends
// the output reaches the log no more.
TEST(HostServices, TheDebuggingOutputOfARoutedModuleReachesTheRecordLineByLine)
{
    Host host;
    {
        // The inner scope decides when the route ends: the unique_ptr destroys it at the closing
        // brace, after the pass that delivers its lines.
        std::unique_ptr<HostLogRoute> route = HostLogRoute::open(&host.context());
        ASSERT_NE(route, nullptr);
        EXPECT_EQ(HostLogRoute::open(&host.context()), nullptr) << "one route in a program image";
        // One call holds a whole line and the beginning of another. "module: a port " has to wait
        // until the worker adds "was busy" and the line break, and the two then form one record
        // line.
        platform::debugOutput("module: a unit left\nmodule: a port ");
        // Joined at once, so the worker's piece falls between the two written here and the
        // expected text does not depend on scheduling.
        std::thread([] { platform::debugOutput("was busy\n"); }).join();
        // Has no line break, so neither the pass nor the end of the route brings it into the
        // record.
        platform::debugOutput("module: not ended");
        EXPECT_FALSE(host.record().contains("log module: a unit left")) << "before the pass";
        host.pump();
    }
    platform::debugOutput("module: after the route\n");
    host.pump();
    EXPECT_EQ(host.record().lines(), (std::vector<std::string> { "log module: a unit left", "log module: a port was busy" }));
}

// The device-change registry tells each dependent once per change of the audio device,
// and none that removed itself.
TEST(HostServices, TheDeviceChangeRegistryTellsItsDependentsOfANewDriver)
{
    struct Dependent final : IAudioDeviceDependent {
        tresult queryInterface(const FUID&, void** obj) override
        {
            *obj = nullptr;
            return kNoInterface;
        }
        // The dependents live on the stack, so the count is a constant and no release can delete
        // them. The registry's references therefore do not keep them alive; the test does.
        uint32 addRef() override { return 1; }
        uint32 release() override { return 1; }
        void deviceChanged() override { ++calls; }
        int calls = 0;
    };
    Host host;
    OPtr<IHostDeviceChangeRegistry> registry = lookup<IHostDeviceChangeRegistry>(host);
    ASSERT_NE(registry, nullptr);
    Dependent stays;
    Dependent leaves;
    ASSERT_EQ(registry->addAudioDeviceDependent(&stays), kResultOk);
    ASSERT_EQ(registry->addAudioDeviceDependent(&leaves), kResultOk);
    EXPECT_EQ(registry->addAudioDeviceDependent(nullptr), kInvalidArgument);
    // The first change reaches both dependents; the second, after one has left, reaches only the
    // other, which gives the counts 2 and 1.
    host.setAudioDevice(u"Ulmero NCX-D");
    EXPECT_EQ(stays.calls, 1);
    EXPECT_EQ(leaves.calls, 1);
    ASSERT_EQ(registry->removeAudioDeviceDependent(&leaves), kResultOk);
    EXPECT_EQ(registry->removeAudioDeviceDependent(&leaves), kResultFalse);
    host.setAudioDevice(u"Dante Virtual Soundcard");
    EXPECT_EQ(stays.calls, 2);
    EXPECT_EQ(leaves.calls, 1);
    OPtr<IHostAudioDevice> device = lookup<IHostAudioDevice>(host);
    EXPECT_EQ(std::u16string(device->getDeviceName()), u"Dante Virtual Soundcard");
    // The dependent is destroyed before the host, which was declared earlier, so the registry must
    // let go of its pointer first.
    registry->removeAudioDeviceDependent(&stays);
}

// The value factory answers each request with a new value of the kind, which is also a
// framework value.
TEST(HostServices, EveryValueKindIsMadeAnewForEachRequest)
{
    Host host;
    for (const FUID& iid : { IHostIntValue::iid, IHostBoolValue::iid, IHostStringValue::iid, IHostListValue::iid }) {
        OPtr<FUnknown> first = lookupAny(host, iid);
        OPtr<FUnknown> second = lookupAny(host, iid);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // Both values are still held here, so different addresses really mean two objects and not
        // one address used again after a release.
        EXPECT_NE(first.get(), second.get());
        // The factory answers with the face that was asked for; this asks the same object for its
        // general IValue face as well.
        OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(first.get()));
        EXPECT_NE(value, nullptr);
    }
}

// A pass must survive changes to the list it walks. A handler removed before its turn is not
// called, and one added during the pass waits for the next. pump() answers the number of handlers
// called: 2, then 2 with "late" in the place of "first", then 0 once they are removed.
TEST(HostServices, AnIdlePassCallsEachHandlerOnceInOrderAndToleratesChanges)
{
    Host host;
    Log log;
    OPtr<LoggingIdleHandler> first = adoptRef(new LoggingIdleHandler(log, "first"));
    OPtr<LoggingIdleHandler> second = adoptRef(new LoggingIdleHandler(log, "second"));
    OPtr<LoggingIdleHandler> third = adoptRef(new LoggingIdleHandler(log, "third"));
    OPtr<LoggingIdleHandler> late = adoptRef(new LoggingIdleHandler(log, "late"));
    OPtr<IHostIdleService> idle = lookup<IHostIdleService>(host);
    for (LoggingIdleHandler* handler : { first.get(), second.get(), third.get() })
        ASSERT_EQ(idle->addIdleHandler(handler), kResultOk);
    EXPECT_EQ(idle->addIdleHandler(nullptr), kInvalidArgument);

    // The first removes itself and the third and adds another during the pass.
    first->action = [&] {
        idle->removeIdleHandler(first.get());
        idle->removeIdleHandler(third.get());
        idle->addIdleHandler(late.get());
    };
    EXPECT_EQ(host.pump(), 2);
    EXPECT_EQ(log, (Log { "first", "second" }));
    log.clear();
    EXPECT_EQ(host.pump(), 2);
    EXPECT_EQ(log, (Log { "second", "late" }));
    // Its removal from inside the pass was final, although the pass had not reached it yet.
    EXPECT_EQ(idle->removeIdleHandler(third.get()), kResultFalse);
    idle->removeIdleHandler(second.get());
    idle->removeIdleHandler(late.get());
    EXPECT_EQ(host.pump(), 0);
}

TEST(HostServices, AnIdleHandlerThatTheHostAloneHoldsLivesToTheEndOfTheCallThatRemovesIt)
{
    Host host;
    Log log;
    OPtr<IHostIdleService> idle = lookup<IHostIdleService>(host);
    // A raw pointer on purpose of the case: new gives one reference, addIdleHandler adds the
    // host's, and the release below leaves the host as the only holder. The pointer stays usable
    // until the handler is removed.
    auto* alone = new LoggingIdleHandler(log, "alone");
    ASSERT_EQ(idle->addIdleHandler(alone), kResultOk);
    alone->release();
    // What the call does after its removal reads the handler's own storage (the action's
    // captures).
    alone->action = [&idle, alone, &log] {
        // Drops the host's last listed reference while the handler's own std::function is running.
        // The pass must hold one of its own until the call returns; otherwise the push_back on the
        // next line would read captures that are already destroyed.
        idle->removeIdleHandler(alone);
        log.push_back("removed");
    };
    EXPECT_EQ(host.pump(), 1);
    EXPECT_EQ(log, (Log { "alone", "removed" }));
    EXPECT_EQ(host.pump(), 0);
}

// A modal-mode notification of a module: logs what it is told.
class LoggingModalNotification final : public FObject, public IModalModeNotification {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit LoggingModalNotification(Log& log)
        : m_log(log)
    {
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IModalModeNotification>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    void enterModalMode() override { m_log.push_back("enter"); }
    void leaveModalMode() override { m_log.push_back("leave"); }

private:
    Log& m_log;
};

// Depth goes 0, 1, 2, 1, 0. Only the step from 0 to 1 tells "enter" and only the step from 1 to 0
// tells "leave", and isModal() is true in between. The third leave comes at depth 0 and tells
// nobody.
TEST(HostServices, NestedModalDialogsTellTheFirstEnterAndTheLastLeaveOnly)
{
    Host host;
    Log log;
    OPtr<LoggingModalNotification> notification = adoptRef(new LoggingModalNotification(log));
    OPtr<IHostModalMode> modal = lookup<IHostModalMode>(host);
    ASSERT_EQ(modal->addModalModeNotification(notification.get()), kResultOk);
    EXPECT_FALSE(modal->isModal());
    host.modalMode().enter();
    host.modalMode().enter();
    EXPECT_TRUE(modal->isModal());
    host.modalMode().leave();
    EXPECT_TRUE(modal->isModal());
    host.modalMode().leave();
    host.modalMode().leave();
    EXPECT_FALSE(modal->isModal());
    EXPECT_EQ(log, (Log { "enter", "leave" }));
    EXPECT_EQ(modal->removeModalModeNotification(notification.get()), kResultOk);
    EXPECT_EQ(modal->removeModalModeNotification(notification.get()), kResultFalse);
    // A new first enter would be told again, so the unchanged log shows that the removal took
    // effect.
    host.modalMode().enter();
    EXPECT_EQ(log.size(), 2u);
}

TEST(HostServices, TheRegistryTellsItsNotificationsOfTheActiveProject)
{
    Host host;
    Log log;
    OPtr<LoggingListener> listener = adoptRef(new LoggingListener(log));
    OPtr<IHostProjectRegistry> projects = lookup<IHostProjectRegistry>(host);
    EXPECT_EQ(projects->getActiveProject(), nullptr);
    ASSERT_EQ(projects->addProjectNotification(listener.get()), kResultOk);

    // The rate is set before the activation because the listener reads it during the call; the
    // default of 48000 would be logged otherwise.
    host.project().setSampleRate(96000);
    host.projects().activate(projectFace(host));
    EXPECT_EQ(projects->getActiveProject(), projectFace(host));
    host.projects().deactivate();
    host.projects().deactivate();
    EXPECT_EQ(log, (Log { "activated 96000.000000", "deactivated" })) << "a second deactivate tells nobody";
    EXPECT_EQ(projects->removeProjectNotification(listener.get()), kResultOk);
    EXPECT_EQ(projects->removeProjectNotification(listener.get()), kResultFalse);
    // The project becomes active once more, but with the listener gone the log stays at its two
    // entries.
    host.projects().activate(projectFace(host));
    EXPECT_EQ(log.size(), 2u);
}

TEST(HostServices, TheProjectsObjectListHasItsObjectsAtTheRoot)
{
    Host host;
    OPtr<IHostProject> project = adoptRef(queryInterfaceOf<IHostProject>(projectFace(host)));
    EXPECT_EQ(project->sampleRate(), 48000.0f);
    OPtr<IHostObjectList> list = adoptRef(project->getObjectList(0));
    ASSERT_TRUE(list);
    // The list's root is the tree node itself, not a copy, so what a module finds below it belongs
    // to the host's own tree.
    EXPECT_EQ(list->getRoot(), host.project().child(hostsim::HostProject::kObjects));
    // Only list 0 is there. The answer is adopted before the comparison, so a list that came back
    // against expectation would still be released.
    EXPECT_EQ(OPtr<IHostObjectList>(adoptRef(project->getObjectList(1))), nullptr);
    // The attribute takes any text, and the number is made from it when it is read. "many" is
    // therefore accepted here and read as 0.
    EXPECT_TRUE(host.setValue("Project/sampleRate", "many"));
    EXPECT_EQ(project->sampleRate(), 0.0f) << "no number";
}

// Registration names the project by its IHostProject face, while the change is announced through
// its IHostObjectTree face. The handler has to recognise one object behind both pointers;
// comparing the addresses alone would lose the first update.
TEST(HostServices, DependentsAreToldOfChangesWhicheverFaceNamesTheObject)
{
    Host host;
    Log log;
    OPtr<LoggingListener> dependent = adoptRef(new LoggingListener(log));
    OPtr<IUpdateHandler> updates = lookup<IUpdateHandler>(host);
    OPtr<IHostObjectTree> projectTree = adoptRef(queryInterfaceOf<IHostObjectTree>(projectFace(host)));
    ASSERT_EQ(updates->addDependent(projectFace(host), dependent.get()), kResultOk);
    OPtr<IHostAudioSystem> audio = lookup<IHostAudioSystem>(host);
    ASSERT_EQ(updates->addDependent(audio.get(), dependent.get()), kResultOk);

    host.changed(projectTree.get(), 1);
    EXPECT_TRUE(host.setValue("Project/sampleRate", "44100"));
    host.signalAudioSystemChange();
    // The first entry comes from changed(), the second from setting the attribute, which announces
    // itself, and the last from the audio system with its own message number.
    EXPECT_EQ(log, (Log { "update 1", "update 1", "update 100" }));

    updates->removeDependent(projectFace(host), dependent.get());
    updates->removeDependent(audio.get(), dependent.get());
    host.changed(projectTree.get(), 1);
    EXPECT_EQ(log.size(), 3u);
}

TEST(HostServices, StoredSettingsAndAttributesAreRecordedWrites)
{
    Host host;
    OPtr<IHostValueStore> values = lookup<IHostValueStore>(host);
    int32 value = -1;
    // An entry that does not exist answers kResultFalse, unlike the null section below, which is a
    // wrong argument.
    EXPECT_EQ(values->getInt("Rux ModalDialog", "Rux ModalDialog Show", &value), kResultFalse);
    host.values().setInt("Rux ModalDialog", "Rux ModalDialog Show", 1);
    ASSERT_EQ(values->getInt("Rux ModalDialog", "Rux ModalDialog Show", &value), kResultOk);
    EXPECT_EQ(value, 1);
    // The same entry as above, reached by its path in the tree: Settings, then the section, then
    // the key. A write by either way is seen by the other.
    EXPECT_TRUE(host.setValue("Settings/Rux ModalDialog/Rux ModalDialog Show", "0"));
    ASSERT_EQ(values->getInt("Rux ModalDialog", "Rux ModalDialog Show", &value), kResultOk);
    EXPECT_EQ(value, 0);
    // Any text can be stored and recorded, but getInt refuses one that is no number. The caller
    // learns this from the result, where sampleRate() of the project can only give 0.
    EXPECT_TRUE(host.setValue("Settings/Rux ModalDialog/Rux ModalDialog Show", "open"));
    EXPECT_EQ(values->getInt("Rux ModalDialog", "Rux ModalDialog Show", &value), kResultFalse) << "no number";
    EXPECT_EQ(values->getInt(nullptr, "Rux ModalDialog Show", &value), kInvalidArgument);

    OPtr<IHostAttributeAccess> access = lookup<IHostAttributeAccess>(host);
    // Made by the test and never added to the host's tree, so its attributes work while writes to
    // it leave no line in the record.
    OPtr<hostsim::HostObject> container = adoptRef(new hostsim::HostObject("container"));
    FUnknown* containerFace = static_cast<IHostObjectTree*>(container.get());
    EXPECT_FALSE(access->getIntAttribute(containerFace, "FD Monitor1", &value));
    EXPECT_EQ(access->setIntAttribute(containerFace, "FD Monitor1", 4), kResultOk);
    ASSERT_TRUE(access->getIntAttribute(containerFace, "FD Monitor1", &value));
    EXPECT_EQ(value, 4);
    EXPECT_EQ(access->setIntAttribute(projectFace(host), nullptr, 4), kInvalidArgument);
    Log unused;
    OPtr<LoggingListener> foreign = adoptRef(new LoggingListener(unused));
    // A valid object, but none of the host's kind. It has to be refused by what it is, since the
    // name and value are in order.
    EXPECT_EQ(access->setIntAttribute(static_cast<IProjectNotification*>(foreign.get()), "x", 4), kInvalidArgument)
        << "not a container of the host";

    OPtr<IHostAttributes> root = lookup<IHostAttributes>(host);
    VariantValue text;
    text.type = VariantValue::kString8;
    // The record keeps one entry to a line, so the line break in this text appears there as the
    // four characters \x0A.
    text.string8 = "two\nlines";
    EXPECT_EQ(root->setAttribute("Note", text), kResultOk);
    VariantValue object;
    object.type = VariantValue::kObject;
    // A value of the object type is refused and so leaves no line in the expected record.
    EXPECT_EQ(root->setAttribute("Object", object), kInvalidArgument);

    const std::vector<std::string> expected { "set Settings/Rux ModalDialog/Rux ModalDialog Show = 1",
        "set Settings/Rux ModalDialog/Rux ModalDialog Show = 0",
        "set Settings/Rux ModalDialog/Rux ModalDialog Show = open", "set Note = two\\x0Alines" };
    // Four writes reached the host's tree: one by setInt, two by path and one by setAttribute.
    // Reads and refused calls add nothing.
    EXPECT_EQ(host.record().lines(), expected) << "the container is no part of the host's tree";
}

TEST(HostServices, TheHostStartsWithItsDefaultCommandsUnrecorded)
{
    Host host;
    OPtr<IHostCommandTable> commands = lookup<IHostCommandTable>(host);
    // Categories and commands are looked up by name and only checked for being there, so the case
    // does not depend on their positions in the default table.
    const int32 media = commands->findCategory("Media");
    ASSERT_GE(media, 0);
    const int32 command = commands->findCommand(media, "Open Soundshelf");
    ASSERT_GE(command, 0);
    // The table lends its text: the test releases nothing and makes its own std::u16string for the
    // comparison.
    const char16* name = nullptr;
    ASSERT_EQ(commands->getCommandName(media, command, &name), kResultOk);
    EXPECT_EQ(std::u16string(name), u"Open Soundshelf");
    const int32 automation = commands->findCategory("Automation");
    EXPECT_GE(commands->findCommand(automation, "Automation Mode - Cross-Over"), 0);
    EXPECT_EQ(commands->performCommand("Transport", "StartStop"), kResultOk);
    // Adding a command later leaves a "command add" line, as another case shows. The defaults
    // leave none, so the run is the only entry.
    const std::vector<std::string> expected { "command run Transport/StartStop" };
    EXPECT_EQ(host.record().lines(), expected);
}

// A disabled command answers kResultFalse for its state and does not run.
TEST(HostServices, ACommandsStateTellsWhetherTheHostCanRunIt)
{
    Host host;
    OPtr<IHostCommandTable> commands = lookup<IHostCommandTable>(host);
    EXPECT_EQ(commands->getCommandState("Transport", "Rewind"), kResultOk);
    // A missing command, a null category and a disabled command all answer kResultFalse, so the
    // state alone does not tell them apart.
    EXPECT_EQ(commands->getCommandState("Transport", "Nothing"), kResultFalse);
    EXPECT_EQ(commands->getCommandState(nullptr, "Rewind"), kResultFalse);
    ASSERT_TRUE(host.commands().setCommandEnabled("Transport", "Rewind", false));
    EXPECT_FALSE(host.commands().setCommandEnabled("Transport", "Nothing", false));
    EXPECT_EQ(commands->getCommandState("Transport", "Rewind"), kResultFalse);
    // The refused run is not recorded either. Only the one after the command is enabled again
    // appears in the record below.
    EXPECT_EQ(commands->performCommand("Transport", "Rewind"), kResultFalse);
    ASSERT_TRUE(host.commands().setCommandEnabled("Transport", "Rewind", true));
    EXPECT_EQ(commands->performCommand("Transport", "Rewind"), kResultOk);
    EXPECT_EQ(host.record().lines(), std::vector<std::string> { "command run Transport/Rewind" });
}

TEST(HostServices, CommandsAreFoundByCategoryAndNameAndRecorded)
{
    Host host;
    OPtr<IHostCommandTable> commands = lookup<IHostCommandTable>(host);
    // Taken first, because a new category goes to the end: its index must equal the number of
    // categories there were before.
    const int32 defaultCategories = commands->countCategories();
    ASSERT_TRUE(host.commands().addCommand("Transport", "Start", "Start Playback"));
    // Adding a command that exists answers true but changes nothing. Its text stays "Rewind", as
    // checked below, and the record gets no "command add" line for it.
    ASSERT_TRUE(host.commands().addCommand("Transport", "Rewind", "Rewind Now")) << "a default is there";
    ASSERT_EQ(commands->registerCommand("VORDA", "Come Here Mouse"), kResultOk);
    EXPECT_EQ(commands->registerCommand("VORDA", "Come Here Mouse"), kResultOk) << "once only";
    EXPECT_EQ(commands->registerCommand("VORDA", ""), kResultFalse);
    EXPECT_EQ(commands->countCategories(), defaultCategories + 1);

    const int32 vorda = commands->findCategory("VORDA");
    ASSERT_EQ(vorda, defaultCategories);
    // Names are compared with their case.
    EXPECT_EQ(commands->findCategory("vorda"), -1);
    EXPECT_EQ(commands->findCommand(vorda, "Come Here Mouse"), 0);
    EXPECT_EQ(commands->findCommand(vorda, "Go Away"), -1);
    // An index past the last category finds nothing and answers -1, the same as an unknown name.
    EXPECT_EQ(commands->findCommand(vorda + 1, "Come Here Mouse"), -1);
    const int32 transport = commands->findCategory("Transport");
    const int32 start = commands->findCommand(transport, "Start");
    ASSERT_GE(start, 0);
    const char16* name = nullptr;
    ASSERT_EQ(commands->getCommandName(transport, start, &name), kResultOk);
    EXPECT_EQ(std::u16string(name), u"Start Playback");
    ASSERT_EQ(commands->getCommandName(transport, commands->findCommand(transport, "Rewind"), &name), kResultOk);
    EXPECT_EQ(std::u16string(name), u"Rewind") << "a command already there keeps its text";
    // "Start" was added last to its category, so the next index lies past the end. Here that is an
    // invalid argument and not a mere "not found".
    EXPECT_EQ(commands->getCommandName(transport, start + 1, &name), kInvalidArgument);

    EXPECT_EQ(commands->performCommand("VORDA", "Come Here Mouse"), kResultOk);
    EXPECT_EQ(commands->performCommand("VORDA", "Go Away"), kResultFalse);
    EXPECT_EQ(commands->removeCommand("VORDA", "Come Here Mouse"), kResultOk);
    // Removing a command that is already gone also answers kResultOk, but only the first removal
    // is recorded.
    EXPECT_EQ(commands->removeCommand("VORDA", "Come Here Mouse"), kResultOk);
    EXPECT_EQ(commands->findCommand(vorda, "Come Here Mouse"), -1);
    EXPECT_EQ(commands->reserved3(), kNotImplemented);

    // One line for each change or run that took place. The second registration, the empty name,
    // the run of an unknown command and the second removal are absent.
    const std::vector<std::string> expected { "command add Transport/Start", "command add VORDA/Come Here Mouse",
        "command run VORDA/Come Here Mouse", "command remove VORDA/Come Here Mouse" };
    EXPECT_EQ(host.record().lines(), expected);
}

// A clock that moves only when told to.
class StoppedHostClock final : public IIdleClock {
public:
    int32 ticks() override { return now; }
    // Moves the reading without blocking: a sleep of 100 takes it from 500 to 600 at once, so the
    // case needs no real time.
    void sleep(int32 milliseconds) override { now += milliseconds; }
    int32 now = 500;
};

TEST(HostServices, TheGateTheInputStateAndTheAlertsFollowTheTest)
{
    Host host;
    OPtr<IHostShutdownGate> gate = lookup<IHostShutdownGate>(host);
    EXPECT_TRUE(gate->mayTerminate());
    host.shutdownGate().setMayTerminate(false);
    EXPECT_FALSE(gate->mayTerminate());
    EXPECT_EQ(gate->reserved1(), kNotImplemented);

    OPtr<IHostInputState> input = lookup<IHostInputState>(host);
    StoppedHostClock clock;
    host.setClock(clock);
    // The host hands back the number as it was set; the test plays the part of the mouse.
    host.setMouseButtons(4);
    EXPECT_EQ(input->getMouseButtons(), 4);
    EXPECT_EQ(input->getMilliseconds(), 500);
    clock.sleep(100);
    EXPECT_EQ(input->getMilliseconds(), 600);

    // showAlert is a free function without a host argument, yet it is answered by the host built
    // above: no dialog waits for a user, and the prepared answer comes back, 1 at first.
    EXPECT_EQ(showAlert(u"Save changes?", kAlertQuestion, u"Yes", u"No"), 1);
    // The answer stays in force for later alerts. Even the one that names no buttons is therefore
    // recorded with 2.
    host.alerts().setAnswer(2);
    EXPECT_EQ(showAlert(u"Save changes?", kAlertQuestion, u"Yes", u"No"), 2);
    showAlert(u"Gone.");
    const std::vector<std::string> expected { "alert \"Save changes?\" -> 1", "alert \"Save changes?\" -> 2",
        "alert \"Gone.\" -> 2" };
    EXPECT_EQ(host.record().lines(), expected);
}

TEST(HostServices, TheTreeFindsChildrenByNameAndPathAndDumpsAsIndentedText)
{
    Host host;
    OPtr<IHostObjectTree> root = lookup<IHostObjectTree>(host);
    // Names are matched with their case, and a null name finds nothing. The cast makes both sides
    // the same interface so that the pointers can be compared.
    EXPECT_EQ(root->findChild("Project", 0), static_cast<IHostObjectTree*>(&host.project()));
    EXPECT_EQ(root->findChild("project", 0), nullptr);
    EXPECT_EQ(root->findChild(nullptr, 0), nullptr);
    EXPECT_EQ(root->reserved2(), kNotImplemented);
    EXPECT_EQ(host.tree().findObject("Project/Objects"), hostsim::HostObject::cast(host.project().child("Objects")));
    EXPECT_EQ(host.tree().findObject("Project/Nothing"), nullptr);

    std::string text;
    EXPECT_TRUE(host.getValue("Project/sampleRate", text));
    EXPECT_EQ(text, "48000");
    EXPECT_FALSE(host.getValue("Project/tempo", text));
    // A path without a slash names an attribute of the root itself. It is not searched for further
    // down, although the project has one of this name.
    EXPECT_FALSE(host.getValue("sampleRate", text)) << "the root has no such attribute";
    // Writing needs an object that exists and a name that is not empty: the first path fails for
    // its object, the second for the missing name after the slash.
    EXPECT_FALSE(host.setValue("Nowhere/x", "1"));
    EXPECT_FALSE(host.setValue("Project/", "1"));
    // Each level is indented by two spaces. Attributes stand as "name = value" before the children
    // of their object, and objects without content are listed too.
    EXPECT_EQ(host.dumpTree(), "Project\n"
                               "  sampleRate = 48000\n"
                               "  Objects\n"
                               "AudioSystem\n"
                               "Settings\n"
                               "State\n"
                               "Mixer\n"
                               "PLX Mixer\n"
                               "PLX Control Room\n"
                               "  Channels\n"
                               "    ControlRoomChannel\n"
                               "    HeadphoneChannel\n");

    EXPECT_EQ(&host.project().childObject("Objects"), host.tree().findObject("Project/Objects")) << "found, not made";
    // childObject makes what it does not find, so the chained calls always give an object to work
    // on; findObject only searches and may answer null.
    hostsim::HostObject& made = host.tree().childObject("State").childObject("Unit");
    EXPECT_EQ(made.path(), "State/Unit");
    EXPECT_EQ(host.tree().findObject("State/Unit"), &made);
}

// A dependent of host values that counts the changes it is told of.
class CountingDependent final : public FObject {
public:
    // Counts only message 1, which a changed value sends here; other messages pass without effect.
    void update(FUnknown*, int32 message) override { changes += message == 1 ? 1 : 0; }
    int changes = 0;
};

TEST(HostServices, TheClassListMakesTheHeadAmpStandInWhichAnswersLikeTheModule)
{
    Host host;
    OPtr<IHostClassList> classes = lookupHostService<IHostClassList>(&host.context());
    ASSERT_TRUE(classes);
    EXPECT_EQ(classes->countClasses(), 0);
    OPtr<hostsim::TestPramAccessor> standIn = hostsim::TestPramAccessor::offer(host.classes(), host.updates());
    ASSERT_EQ(classes->countClasses(), 1);
    ClassInfoWideRecord info {};
    ASSERT_EQ(classes->getClassInfo(0, &info), kResultOk);
    EXPECT_TRUE(fieldText(info.name) == PRAM::IPRAM_PrmAccessor::kClassName);
    EXPECT_EQ(classes->getClassInfo(1, &info), kInvalidArgument);

    TUID classId;
    PRAM::IPRAM_PrmAccessor::iid.toTUID(classId);
    TUID otherId;
    PRAM::IPRAM_PrmAccessor2::iid.toTUID(otherId);
    void* made = nullptr;
    // The class id comes before the interface id. Index 0 is right, but the class id does not
    // belong to it, so nothing is made and the pointer stays null.
    EXPECT_EQ(classes->createInstance(0, otherId, classId, &made), kResultFalse);
    EXPECT_EQ(made, nullptr);
    ASSERT_EQ(classes->createInstance(0, classId, otherId, &made), kResultOk);
    OPtr<PRAM::IPRAM_PrmAccessor2> accessor(static_cast<PRAM::IPRAM_PrmAccessor2*>(made), Adopt);
    EXPECT_EQ(accessor.get(), static_cast<PRAM::IPRAM_PrmAccessor2*>(standIn.get()));

    // Serial values by unit and parameter id, and the block assignment.
    EXPECT_FALSE(accessor->isReady());
    // Units are numbered from 1 in the order they are added, which leaves 0 free to mean "no
    // unit", as getBlockUnit(0) answers below.
    EXPECT_EQ(standIn->addSerialUnit(), 1);
    EXPECT_EQ(standIn->addSerialUnit(), 2);
    EXPECT_EQ(accessor->getUnitCount(), 2);
    // An id is the base of its kind plus an offset. Offset 7 still names a value, while gain plus
    // 8 names none; unit 3 fails because only two units were added.
    EXPECT_NE(accessor->getParamValue(2, PRAM::kParamHighPassFrequency + 7), nullptr);
    EXPECT_EQ(accessor->getParamValue(3, PRAM::kParamGain), nullptr);
    EXPECT_EQ(accessor->getParamValue(1, PRAM::kParamGain + 8), nullptr);
    accessor->setBlockUnit(1, 8);
    accessor->setBlockUnit(2, 8);
    EXPECT_EQ(accessor->getBlockUnit(8), 2) << "the block moves to the unit given last";
    EXPECT_EQ(accessor->getBlockUnit(0), 0);

    // The stage boxes of the first family, and a change that reaches the dependents.
    standIn->addStageBox(hostsim::TestPramAccessor::kVoaFamily, 4, 2);
    // The box was added at input 4 with two inputs and so covers 4 and 5; 6 is the first one past
    // it.
    EXPECT_TRUE(accessor->isVoaUnit(5));
    EXPECT_FALSE(accessor->isVoaUnit(6));
    IValue* gain = accessor->getVoaParamValue(5, PRAM::kVoaGain);
    ASSERT_NE(gain, nullptr);
    // The way back: from the value alone the accessor tells which parameter it is.
    EXPECT_EQ(accessor->getVoaParamKind(gain), PRAM::kVoaGain);
    TArray<IValue*> values;
    accessor->enumVoaParams(&values);
    // Two inputs with six values each: gain, phantom power, high-pass, its frequency, compensation
    // and compensation gain.
    EXPECT_EQ(values.count(), 12);
    OPtr<CountingDependent> dependent = adoptRef(new CountingDependent);
    host.updates().addDependent(gain, dependent.get());
    // Sets the value and tells its dependents; exactly one message is expected for the one change.
    standIn->change(gain, 40);
    EXPECT_EQ(gain->getValue(), 40);
    EXPECT_EQ(dependent->changes, 1);
    host.updates().removeDependent(nullptr, dependent.get());
}

TEST(HostServices, ThePortListHoldsThePortsATestAdds)
{
    Host host;
    OPtr<IHostPortList> ports = lookupHostService<IHostPortList>(&host.context());
    ASSERT_TRUE(ports);
    EXPECT_EQ(ports->countPorts(), 0);
    // Ports are numbered on through the calls in the order they are added: the two audio inputs
    // are 0 and 1, and the MIDI output is 2.
    host.ports().addPorts(2, IHostPort::kInput, IHostPort::kAudioKind);
    host.ports().addPorts(1, IHostPort::kOutput, "midi");
    ASSERT_EQ(ports->countPorts(), 3);
    EXPECT_EQ(ports->getPort(1)->getDirection(), IHostPort::kInput);
    EXPECT_TRUE(ports->getPort(1)->isKind(IHostPort::kAudioKind));
    EXPECT_EQ(ports->getPort(2)->getDirection(), IHostPort::kOutput);
    EXPECT_FALSE(ports->getPort(2)->isKind(IHostPort::kAudioKind));
    // An index past the end answers null. The ports are lent by the list, so the test holds no
    // references to them.
    EXPECT_EQ(ports->getPort(3), nullptr);
}

// A MIDI channel of the project file connects the port list's ports, each connection
// recorded; the list marks the merged ports; the host's texts stand untranslated.
// Text of a mixer object's value of name.
std::u16string midiValueText(TrackMixer::IMixerObject& object, const char* name)
{
    // Filled with zeros, so the text is ended whatever part of it getText writes. The named value
    // must exist, as the pointer is used without a check.
    char16 text[IValue::kTextSize] = {};
    object.findValue(name)->getText(text);
    return text;
}

TEST(HostServices, AMidiChannelConnectsMergedAndOtherPortsOfTheListAndTheHostTranslates)
{
    Host host;
    std::string error;
    // The lines give the port numbers used below: 0 is the audio input, 1 "Keys In", 2 the merged
    // "All Inputs", and 3 and 4 the two outputs. With a count of two the name gets a number, so
    // port 4 is "Out 2".
    ASSERT_TRUE(hostsim::HostProjectFile(host).load("ports audio ; count 1 ; input\n"
                                                    "ports midi ; count 1 ; input ; name Keys In\n"
                                                    "ports midi ; count 1 ; input ; merged ; name All Inputs\n"
                                                    "ports midi ; count 2 ; name Out\n"
                                                    "channel Keys ; type MidiChannel\n",
        error))
        << error;
    OPtr<IHostPortAttributes> attributes = lookupHostService<IHostPortAttributes>(&host.context());
    ASSERT_TRUE(attributes);
    hostsim::HostPortList& ports = host.ports();
    EXPECT_FALSE(attributes->hasPortAttribute(ports.port(1), IHostPortAttributes::kMergedAttribute));
    EXPECT_TRUE(attributes->hasPortAttribute(ports.port(2), IHostPortAttributes::kMergedAttribute));
    EXPECT_FALSE(attributes->hasPortAttribute(ports.port(2), "hidden"));
    EXPECT_TRUE(ports.port(3)->isKind(IHostPort::kMidiKind));
    EXPECT_EQ(std::u16string(ports.getPortName(ports.port(2))), u"All Inputs") << "one port: the name itself";
    EXPECT_EQ(std::u16string(ports.getPortName(ports.port(4))), u"Out 2");

    hostsim::HostMixerObject* keys = host.mixer().findChannel("Keys");
    ASSERT_NE(keys, nullptr);
    TrackMixer::IMixerObject& face = *keys;
    OPtr<IHostMidiPortConnection> connection = adoptRef(queryInterfaceOf<IHostMidiPortConnection>(&face));
    ASSERT_TRUE(connection);
    IValue* input = face.findValue("input");
    IValue* output = face.findValue("output");
    ASSERT_TRUE(input && output);
    EXPECT_EQ(input->getValue(), 0) << "nothing connected at first";
    EXPECT_EQ(keys->part("Channel EQ"), nullptr) << "a MIDI channel has no channel EQ";
    EXPECT_EQ(midiValueText(face, "input"), u"Not Connected");
    EXPECT_EQ(connection->getOutputPort(), nullptr);
    // Empties the record, so the comparison below sees only what the two connections write.
    host.record().clear();
    // The caller does not say which side is meant: the direction of the port decides. Port 2 is an
    // input and becomes the channel's input, port 4 its output.
    EXPECT_EQ(connection->connectPort(ports.port(2)), kResultOk);
    EXPECT_EQ(connection->connectPort(ports.port(4)), kResultOk);
    for (IHostPort* refused : { static_cast<IHostPort*>(nullptr), static_cast<IHostPort*>(ports.port(0)) })
        EXPECT_EQ(connection->connectPort(refused), kInvalidArgument) << "no port, or an audio port";
    EXPECT_TRUE(connection->isPortConnected(ports.port(2)));
    EXPECT_FALSE(connection->isPortConnected(ports.port(1)));
    EXPECT_EQ(connection->getOutputPort(), ports.port(4));
    // Port 2 gives 2 + 1 = 3, because 0 is kept for "Not Connected". The record shows both forms,
    // the bare port number first and then the value with the port's name.
    EXPECT_EQ(input->getValue(), 3) << "the port's place plus one";
    EXPECT_EQ(midiValueText(face, "input"), u"All Inputs");
    EXPECT_EQ(midiValueText(face, "output"), u"Out 2");
    EXPECT_EQ(host.record().lines(),
        (std::vector<std::string> { "Keys midi input = 2", "value Mixer/Keys/input = All Inputs", "Keys midi output = 4",
            "value Mixer/Keys/output = Out 2" }));

    // The value is the connection: a number naming no MIDI input leaves it, 0 disconnects.
    for (int32 wrong : { 1, 4, 99, -1 }) {
        // Less one, these are port 0, which is audio, port 3, which is an output, 98, which is
        // past the end, and -2. None is a MIDI input, so the value must fall back to 3 and the
        // connection must stay.
        input->setValueNotify(wrong, true);
        EXPECT_EQ(input->getValue(), 3) << wrong;
    }
    // 2 less one is port 1, "Keys In": setting the value makes the connection without any call of
    // connectPort.
    input->setValueNotify(2, true);
    EXPECT_TRUE(connection->isPortConnected(ports.port(1)));
    output->setValueNotify(0, true);
    EXPECT_EQ(connection->getOutputPort(), nullptr);

    OPtr<IHostTranslation> translation = lookupHostService<IHostTranslation>(&host.context());
    ASSERT_TRUE(translation);
    // A text without a translation comes back as it is, so callers can pass their texts through
    // without asking first whether one exists.
    EXPECT_EQ(std::u16string(translation->translate(u"Not Connected")), u"Not Connected");
    host.translation().setTranslation(u"Not Connected", u"Nicht verbunden");
    EXPECT_EQ(std::u16string(translation->translate(u"Not Connected")), u"Nicht verbunden");
}

// An instrument's MIDI input is its part "MidiChannel"'s: the page's input routing and the
// source of its port list; it has no MIDI output.
TEST(HostServices, AnInstrumentsMidiChannelPartConnectsMidiInputsOnly)
{
    Host host;
    std::string error;
    // Port 0 is the MIDI input and port 1 the output. "Kick" has no type in its line and becomes
    // an audio channel, the counterexample at the end.
    ASSERT_TRUE(hostsim::HostProjectFile(host).load("ports midi ; count 1 ; input ; name Keys In\n"
                                                    "ports midi ; count 1 ; name Out\n"
                                                    "channel Piano ; type Synth\nchannel Drums ; type SamplerChannel\n"
                                                    "channel Kick\n",
        error))
        << error;
    for (const char* name : { "Piano", "Drums" }) {
        hostsim::HostMixerObject* instrument = host.mixer().findChannel(name);
        ASSERT_NE(instrument, nullptr);
        // The instrument itself has no "input" value; code that looks for its MIDI routing has to
        // go to the part.
        EXPECT_EQ(instrument->value("input"), nullptr) << name;
        hostsim::HostMixerObject* part = instrument->part("MidiChannel");
        ASSERT_NE(part, nullptr) << name;
        EXPECT_STREQ(part->getTypeName(), "MidiChannel");
        EXPECT_EQ(part->value("output"), nullptr);
        OPtr<IHostMidiPortConnection> connection
            = adoptRef(queryInterfaceOf<IHostMidiPortConnection>(static_cast<TrackMixer::IMixerObject*>(part)));
        ASSERT_TRUE(connection);
        // Port 1 is a good MIDI port, and a MIDI channel of its own would take it. The part has no
        // output side, so it refuses.
        EXPECT_EQ(connection->connectPort(host.ports().port(1)), kInvalidArgument) << "no output";
        // Emptied for each instrument, so the second round does not see the lines of the first.
        host.record().clear();
        EXPECT_EQ(connection->connectPort(host.ports().port(0)), kResultOk);
        // Port 0 plus one, since 0 means not connected.
        EXPECT_EQ(part->value("input")->getValue(), 1);
        EXPECT_EQ(host.record().lines(),
            (std::vector<std::string> { std::string(name) + " midi input = 0",
                "value Mixer/" + std::string(name) + "/MidiChannel/input = Keys In" }));
    }
    EXPECT_EQ(host.mixer().findChannel("Kick")->part("MidiChannel"), nullptr) << "an audio channel has no MIDI";
}

TEST(HostControl, AnswersEachLineWithOneReplyOrABlock)
{
    Host host;
    hostsim::HostControl control(host);
    struct Case {
        const char* line;
        const char* reply;
    };
    // The lines run in order against one host, so later replies depend on earlier lines: "dump"
    // shows the rate 96000 and the stored setting, and its Record part lists just the two writes
    // that succeeded. A one-line reply ends with its line break, while the dump ends with an empty
    // line.
    const Case cases[] = {
        { "get Project/sampleRate", "48000\n" },
        { "set Settings/Rux ModalDialog/Rux ModalDialog Show 1", "ok\n" },
        { "set Settings/Rux/ModalDialog/Show 1", "error no such object\n" },
        { "set Project/sampleRate 96000", "ok\n" },
        { "get Project/sampleRate", "96000\n" },
        { "get Project/tempo", "error no such attribute\n" },
        { "set Nowhere/x 1", "error no such object\n" },
        { "set", "error set needs a path and a value\n" },
        { "pump", "ok\n" },
        { "pump 3", "ok\n" },
        { "pump -1", "error pump takes a count from 0 to 100000\n" },
        { "pump 3x", "error pump takes a count from 0 to 100000\n" },
        { "load", "error load needs a module's path\n" },
        { "load deskbridge.so", "error no module there: No such file or directory\n" },
        { "load /nowhere/deskbridge.so", "error no module there: No such file or directory\n" },
        { "dump", "Project\n  sampleRate = 96000\n  Objects\nAudioSystem\nSettings\n  Rux ModalDialog\n"
                  "    Rux ModalDialog Show = 1\nState\nMixer\nPLX Mixer\nPLX Control Room\n  Channels\n"
                  "    ControlRoomChannel\n    HeadphoneChannel\nRecord\n"
                  "  set Settings/Rux ModalDialog/Rux ModalDialog Show = 1\n  set Project/sampleRate = 96000\n\n" },
        { "launch", "error unknown command\n" },
        { "dump all", "error unknown command\n" },
        { "record all", "error unknown command\n" },
    };
    for (const Case& entry : cases)
        EXPECT_EQ(control.execute(entry.line), entry.reply) << entry.line;
    EXPECT_FALSE(control.quitRequested());
    // record: the lines added since the last record, each after its time on the monotonic
    // clock.
    const std::regex stamped("[0-9]+\\.[0-9]{6} set Settings/Rux ModalDialog/Rux ModalDialog Show = 1\n"
                             "[0-9]+\\.[0-9]{6} set Project/sampleRate = 96000\n\n");
    // Both writes are still unread: "dump" showed them without moving the reading place, and
    // "record all" was refused.
    EXPECT_TRUE(std::regex_match(control.execute("record"), stamped));
    const double before = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    control.execute("set Project/sampleRate 44100");
    const std::string reply = control.execute("record");
    // std::stod stops at the blank after the time. The stamp must come from the same clock as the
    // reading above, in seconds; one second of difference is allowed for a slow run.
    EXPECT_NEAR(std::stod(reply), before, 1.0);
    EXPECT_EQ(reply.substr(reply.find(' ')), " set Project/sampleRate = 44100\n\n");
    // Nothing was added since the last reading, so only the empty line that ends a block is left.
    EXPECT_EQ(control.execute("record"), "\n");
    // quit is answered like other commands and only sets a flag, so the caller can still send the
    // reply before it stops.
    EXPECT_EQ(control.execute("quit"), "ok\n");
    EXPECT_TRUE(control.quitRequested());
}

// The record keeps its newest lines, numbered from its start, and "record" goes on from the
// oldest kept line when the lines it had not answered yet were dropped.
TEST(HostRecord, KeepsTheNewestLinesNumberedFromItsStart)
{
    hostsim::Host host;
    hostsim::HostControl control(host);
    hostsim::HostRecord& record = host.record();
    record.clear();
    for (std::size_t number = 0; number < hostsim::HostRecord::kKeptLines + 2; ++number)
        record.add("line " + std::to_string(number));
    // Counts the dropped lines as well. Numbers therefore stay with their lines: line() below
    // takes the number from the start and not a position among the kept ones.
    EXPECT_EQ(record.added(), hostsim::HostRecord::kKeptLines + 2);
    EXPECT_EQ(record.firstKept(), 2u);
    ASSERT_EQ(record.lines().size(), hostsim::HostRecord::kKeptLines);
    EXPECT_EQ(record.lines().front(), "line 2");
    EXPECT_EQ(record.line(hostsim::HostRecord::kKeptLines + 1), "line " + std::to_string(hostsim::HostRecord::kKeptLines + 1));
    EXPECT_FALSE(record.contains("line 1")) << "dropped";
    EXPECT_TRUE(record.contains("line 2"));

    // A reply's lines without the time before the first.
    const auto untimed = [&control] {
        // Cuts off only what stands before the first blank, so it suits replies that hold a single
        // record line.
        const std::string reply = control.execute("record");
        return reply.substr(reply.find(' ') + 1);
    };
    const std::string reply = control.execute("record");
    EXPECT_EQ(std::count(reply.begin(), reply.end(), '\n'), std::ptrdiff_t(hostsim::HostRecord::kKeptLines + 1));
    EXPECT_EQ(reply.substr(reply.find(' '), 8), " line 2\n");
    record.add("after");
    EXPECT_EQ(untimed(), "after\n\n") << "read on from its place";

    record.clear();
    record.add("anew");
    EXPECT_EQ(record.lines(), std::vector<std::string> { "anew" });
    // clear() also starts the numbering anew.
    EXPECT_EQ(record.firstKept(), 0u);
    // The control's reading place lies far beyond the one line there is now. It must notice this
    // and begin again, or the new line would be missed.
    EXPECT_EQ(untimed(), "anew\n\n") << "a cleared record from its start";
}

// stored reads the store's UTF-16 texts and, through get, its integers and 8-bit texts; value
// with a path alone and type need a window's value.
TEST(HostControl, ReadsTheStoresEntriesAndTheWindowsValues)
{
    Host host;
    hostsim::HostControl control(host);
    // Three entries of one section in the three forms the store can hold. The command answers each
    // as plain text, so its user need not know the form.
    host.values().setString16("Rux700 AttDelay", "Mon 2 Att1", u"-6.0");
    host.values().setInt("Rux700 AttDelay", "Mon 2 Spk 2", 0);
    host.values().setString("Rux700 AttDelay", "Mon 2 Port1", "Out 3");
    // Sections and keys may contain blanks, so the slash alone separates them; a line without one,
    // or with nothing before it, is refused. No window is open, so well-formed value and type
    // lines fail for their target, while incomplete ones are told what they need.
    const std::pair<const char*, const char*> cases[] = {
        { "stored Rux700 AttDelay/Mon 2 Att1", "-6.0\n" },
        { "stored Rux700 AttDelay/Mon 2 Spk 2", "0\n" },
        { "stored Rux700 AttDelay/Mon 2 Port1", "Out 3\n" },
        { "stored Rux700 AttDelay/Mon 3 Att1", "error no such attribute\n" },
        { "stored Rux700 AttDelay", "error stored takes a section and a key (SECTION/KEY)\n" },
        { "stored /Mon 2 Att1", "error stored takes a section and a key (SECTION/KEY)\n" },
        { "value RUX_AttDelayViewController/att1", "error no such window value\n" },
        { "value", "error value takes a path and whole numbers\n" },
        { "type RUX_AttDelayViewController/att1 -6.0", "error no such window value\n" },
        { "type att1", "error type takes a path and a text\n" },
    };
    for (const auto& [line, reply] : cases)
        EXPECT_EQ(control.execute(line), reply) << line;
}

TEST(HostControl, ReadsTheStageBoxesTheHeadAmpAccessorPublishes)
{
    Host host;
    hostsim::HostControl control(host);
    // Without an accessor the reply is an error. Once there is one, an input without a stage box
    // answers "none", so the two states can be told apart.
    EXPECT_EQ(control.execute("stagebox 0"), "error the host has no head-amp module\n");
    // The accessor among the objects the host made, as the module has the host make it.
    OPtr<hostsim::TestPramAccessor> headAmps = hostsim::TestPramAccessor::offer(host.classes(), host.updates());
    // The command finds the accessor among the host's objects, so offering the class alone is not
    // enough. The cast chooses one of the interface bases as the face to store.
    host.tree().addChild(PRAM::IPRAM_PrmAccessor::kClassName, static_cast<PRAM::IPRAM_PrmAccessor3*>(headAmps.get()));
    headAmps->addStageBox(hostsim::TestPramAccessor::kVoaFamily, 1, 1);
    headAmps->addStageBox(hostsim::TestPramAccessor::kQvmFamily, 2, 1);
    // One value is changed in each family; the others keep 0 and so appear as 0 in the replies.
    headAmps->change(headAmps->getVoaParamValue(1, PRAM::kVoaGain), 30);
    headAmps->change(headAmps->getQVMParamValue(2, PRAM::kQvmPhantomPower), 1);
    // Input 0 has no box, 1 is in the first family and 2 in the second. The reply names the family
    // and then its own values: the second has no frequency, so that word is missing from its line.
    const std::pair<const char*, const char*> cases[] = {
        { "stagebox 0", "none\n" },
        { "stagebox 1", "voa gain 30 phantom 0 highpass 0 frequency 0 compensation 0 compensation-gain 0\n" },
        { "stagebox 2", "qvm gain 0 phantom 1 highpass 0 compensation 0 compensation-gain 0\n" },
        { "stagebox", "error stagebox takes an input's number from 0\n" },
        { "stagebox -1", "error stagebox takes an input's number from 0\n" },
    };
    for (const auto& [line, reply] : cases)
        EXPECT_EQ(control.execute(line), reply) << line;
}

} // namespace
