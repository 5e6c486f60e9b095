/*
 * Builds the parts of the test host on demand and makes them available to the code under test.
 * Most accessors go through made, which creates a part once, keeps it in its member and offers it
 * under one interface; later calls return the same object. The mixer goes into the object tree
 * instead, and the application info and run loop go on the context. Some parts share state: the
 * class service, command table and window factory are given the same m_calls.
 */
#include "extension/tests/support/TestHost.h"

#include "base/core/runtime/UpdateHandler.h"

namespace ExtensionTest {

TestHost::TestHost() = default;
// Members are destroyed in reverse order of declaration, so the pump goes before the idle service
// it was built on, and m_calls goes last.
TestHost::~TestHost() = default;

// Service is named by the caller, Part is deduced from the member. Arguments are taken as lvalue
// references, so a part can be handed shared objects such as m_calls.
template<class Service, class Part, class... Arguments>
Part& TestHost::made(OPtr<Part>& part, Arguments&... arguments)
{
    if (!part) {
        part = adoptRef(new Part(arguments...));
        offer<Service>(part.get());
    }
    return *part;
}

ObjectTree& TestHost::objectTree()
{
    return made<IHostObjectTree>(m_objectTree);
}

Mixer& TestHost::mixer()
{
    if (!m_mixer) {
        m_mixer = adoptRef(new Mixer);
        // Going through objectTree() means that asking for the mixer also offers the object tree.
        objectTree().add(Mixer::kName, m_mixer->face());
    }
    return *m_mixer;
}

ModalMode& TestHost::modalMode()
{
    return made<IHostModalMode>(m_modalMode);
}

IdleService& TestHost::idleService()
{
    return made<IHostIdleService>(m_idleService);
}

IdlePump& TestHost::pump()
{
    if (!m_pump)
        m_pump = std::make_unique<IdlePump>(idleService());
    return *m_pump;
}

ProjectRegistry& TestHost::projects()
{
    return made<IHostProjectRegistry>(m_projects);
}

DependentTable& TestHost::dependents()
{
    return made<IUpdateHandler>(m_dependents);
}

void TestHost::offerFrameworkUpdates()
{
    // This is the interface that dependents() offers too, so a test chooses one of the two.
    offer<IUpdateHandler>(UpdateHandler::instance());
}

void TestHost::offerHostValues()
{
    if (!m_hostValues)
        m_hostValues = adoptRef(new HostValueFactory);
    // Set again on every call, but with the same factory.
    setFallback(m_hostValues.get());
}

ValueStore& TestHost::valueStore()
{
    return made<IHostValueStore>(m_valueStore);
}

ClassService& TestHost::classService()
{
    return made<IHostClassService>(m_classService, m_calls);
}

ShutdownGate& TestHost::shutdownGate()
{
    return made<IHostShutdownGate>(m_shutdownGate);
}

AttributeAccess& TestHost::attributeAccess()
{
    return made<IHostAttributeAccess>(m_attributeAccess);
}

AudioSystem& TestHost::audioSystem()
{
    return made<IHostAudioSystem>(m_audioSystem);
}

CommandTable& TestHost::commandTable()
{
    return made<IHostCommandTable>(m_commandTable, m_calls);
}

WindowFactory& TestHost::windowFactory()
{
    return made<IHostWindowFactory>(m_windowFactory, m_calls);
}

MeterScale& TestHost::meterScale()
{
    return made<TrackMixer::IMeterScale>(m_meterScale);
}

DeviceDependents& TestHost::deviceDependents()
{
    return made<IDeviceDependencyService>(m_deviceDependents);
}

TimeConversion& TestHost::timeConversion()
{
    // One object serves three interfaces; the outer test keeps the two extra offers to the first
    // call.
    if (!m_timeConversion) {
        made<IHostTimeText>(m_timeConversion);
        offer<IHostTimeFormatSetting>(m_timeConversion.get());
        offer<IHostTimeDisplaySelector>(m_timeConversion.get());
    }
    return *m_timeConversion;
}

Transport& TestHost::transport()
{
    TimeConversion& conversion = timeConversion();
    return made<IHostTransport>(m_transport, conversion);
}

ApplicationInfo& TestHost::applicationInfo()
{
    if (!m_applicationInfo) {
        m_applicationInfo = adoptRef(new ApplicationInfo);
        // The cast picks the interface pointer that belongs to the iid passed with it.
        offerOnContext(IHostApplicationInfo::iid, static_cast<IHostApplicationInfo*>(m_applicationInfo.get()));
    }
    return *m_applicationInfo;
}

RunLoop& TestHost::runLoop()
{
    if (!m_runLoop) {
        m_runLoop = adoptRef(new RunLoop);
        offerOnContext(IHostRunLoop::iid, static_cast<IHostRunLoop*>(m_runLoop.get()));
    }
    return *m_runLoop;
}

void TestHost::offerExtensionObjectServices()
{
    // Called only for their side effect; parts that the test has already made are kept.
    applicationInfo();
    runLoop();
    audioSystem();
    projects();
    idleService();
    classService();
    shutdownGate();
    dependents();
    valueStore();
    attributeAccess();
}

} // namespace ExtensionTest
