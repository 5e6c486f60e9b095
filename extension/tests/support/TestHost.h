#pragma once

#include "extension/tests/support/ApplicationInfo.h"
#include "extension/tests/support/AttributeAccess.h"
#include "extension/tests/support/AudioSystem.h"
#include "extension/tests/support/ClassService.h"
#include "extension/tests/support/CommandTable.h"
#include "extension/tests/support/DependentTable.h"
#include "extension/tests/support/DeviceDependents.h"
#include "extension/tests/support/HostCallRecord.h"
#include "extension/tests/support/IdlePump.h"
#include "extension/tests/support/IdleService.h"
#include "extension/tests/support/MeterScale.h"
#include "extension/tests/support/Mixer.h"
#include "extension/tests/support/ModalMode.h"
#include "extension/tests/support/ObjectTree.h"
#include "extension/tests/support/ProjectRegistry.h"
#include "extension/tests/support/RunLoop.h"
#include "extension/tests/support/ServiceDirectory.h"
#include "extension/tests/support/ShutdownGate.h"
#include "extension/tests/support/TimeConversion.h"
#include "extension/tests/support/Transport.h"
#include "extension/tests/support/ValueStore.h"
#include "extension/tests/support/WindowFactory.h"

#include "base/core/object/OPtr.h"
#include "base/modules/host/HostValueFactory.h"

#include <memory>

namespace ExtensionTest {

using namespace Quillmark;

// The host that the extension's tests run against: a host context with its service
// directory that offers only what the test asks for. Each part below is made on the first
// call and from then on offered under its interface (on the context itself for the
// application's name and the run loop); the test keeps talking to it through the same call.
// Services are held by the host and live as long as it does; what they are given
// (notifications, handlers, objects of the tree) the test keeps alive. The calls that leave
// only a trace are in calls(). A test holds the host on its stack or by OPtr; code under
// test gets the host's directory face (an IHostServiceDirectory*) or context(). A test that
// reads or writes settings holds a SettingsFile of its own, made before the host's users.
//
//   ExtensionTest::TestHost host;
//   host.modalMode().set(true);              // IHostModalMode
//   host.mixer().addChannel("Vocals");       // "Mixer" in IHostObjectTree
//   host.pump().idleCall();                   // the idle handlers registered
class TestHost : public ServiceDirectory {
public:
    TestHost();
    ~TestHost() override;

    HostCallRecord& calls() { return m_calls; }

    ObjectTree& objectTree();
    // The mixer, in the object tree as "Mixer".
    Mixer& mixer();
    ModalMode& modalMode();
    IdleService& idleService();
    // Runs the idle service's handlers and the framework's idle tail.
    IdlePump& pump();
    ProjectRegistry& projects();
    // IUpdateHandler as a table of dependents the test reads, with updates delivered at once.
    DependentTable& dependents();
    // IUpdateHandler as the framework's own update handler.
    void offerFrameworkUpdates();
    // The host's values (IHostIntValue, IHostBoolValue, IHostStringValue, IHostListValue),
    // new framework values for every lookup.
    void offerHostValues();
    ValueStore& valueStore();
    ClassService& classService();
    ShutdownGate& shutdownGate();
    AttributeAccess& attributeAccess();
    AudioSystem& audioSystem();
    CommandTable& commandTable();
    WindowFactory& windowFactory();
    MeterScale& meterScale();
    DeviceDependents& deviceDependents();
    // The time format setting, the format selector and the time text with its position and
    // field faces.
    TimeConversion& timeConversion();
    // The transport, whose "timeFormat" is the time conversion's setting.
    Transport& transport();
    // On the context: the application's name and version, and the run loop.
    ApplicationInfo& applicationInfo();
    RunLoop& runLoop();

    // Every service the extension object looks up when it starts: the application's name,
    // the run loop, the audio system, projects, idle calls, private instances, the shutdown
    // gate, the dependents' table, the value store and the attributes of containers.
    void offerExtensionObjectServices();

private:
    template<class Service, class Part, class... Arguments>
    Part& made(OPtr<Part>& part, Arguments&... arguments);

    HostCallRecord m_calls;
    OPtr<ObjectTree> m_objectTree;
    OPtr<Mixer> m_mixer;
    OPtr<ModalMode> m_modalMode;
    OPtr<IdleService> m_idleService;
    std::unique_ptr<IdlePump> m_pump;
    OPtr<ProjectRegistry> m_projects;
    OPtr<DependentTable> m_dependents;
    OPtr<HostValueFactory> m_hostValues;
    OPtr<ValueStore> m_valueStore;
    OPtr<ClassService> m_classService;
    OPtr<ShutdownGate> m_shutdownGate;
    OPtr<AttributeAccess> m_attributeAccess;
    OPtr<AudioSystem> m_audioSystem;
    OPtr<CommandTable> m_commandTable;
    OPtr<WindowFactory> m_windowFactory;
    OPtr<MeterScale> m_meterScale;
    OPtr<DeviceDependents> m_deviceDependents;
    OPtr<TimeConversion> m_timeConversion;
    OPtr<Transport> m_transport;
    OPtr<ApplicationInfo> m_applicationInfo;
    OPtr<RunLoop> m_runLoop;
};

} // namespace ExtensionTest
