#include "host/core/Host.h"

#include "host/core/HostADRController.h"
#include "host/objects/HostAttributeAccess.h"
#include "host/audio/HostAudioSystem.h"
#include "host/modules/HostClassService.h"
#include "host/windows/HostCommandTable.h"
#include "host/windows/HostDeviceMenu.h"
#include "host/windows/HostFileSelector.h"
#include "host/core/HostContext.h"
#include "host/audio/HostDirectMonitorDriver.h"
#include "host/runtime/HostIdleService.h"
#include "host/runtime/HostInputState.h"
#include "host/runtime/HostLog.h"
#include "host/windows/HostModalMode.h"
#include "host/modules/HostModule.h"
#include "host/objects/HostObject.h"
#include "host/audio/HostPortList.h"
#include "host/values/HostTranslation.h"
#include "host/mixer/routing/HostMidiPortConnection.h"
#include "host/mixer/routing/HostMidiPortValue.h"
#include "host/project/HostProject.h"
#include "host/project/HostProjectRegistry.h"
#include "host/core/HostProjectServices.h"
#include "host/runtime/HostShutdownGate.h"
#include "host/audio/HostDriverReset.h"
#include "host/runtime/HostTiming.h"
#include "host/values/HostMatrixValueFactory.h"
#include "host/values/HostMenuFactory.h"
#include "host/values/HostValueStore.h"
#include "host/mixer/consoles/HostConsoleDeviceService.h"
#include "host/mixer/channels/HostDeviceDependencies.h"
#include "host/mixer/faders/HostGainConverter.h"
#include "host/mixer/meters/HostMeterScale.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/parameters/HostMixerObject.h"
#include "host/mixer/controlroom/HostSoloModes.h"
#include "host/mixer/channels/HostMixerChannels.h"

#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/components/IPluginBase.h"
#include "base/modules/host/HostValueFactory.h"
#include "base/modules/host/IPlugDevice.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"
#include "platform/files/FileSystem.h"
#include "platform/system/SystemError.h"

#include <initializer_list>

using namespace Quillmark;

namespace hostsim {

namespace {

// Keeps object in parent under its name and hands it back.
template<class Object>
OPtr<Object> makeChild(HostObject& parent, const char* name)
{
    OPtr<Object> child = adoptRef(new Object(name));
    parent.addChild(name, static_cast<IHostObjectTree*>(child.get()));
    return child;
}

} // namespace

Host::Host()
    : m_alerts(m_record)
    , m_tree(adoptRef(new HostObject("")))
    , m_context(adoptRef(new HostContext))
{
    m_tree->setRecord(&m_record);
    m_project = makeChild<HostProject>(*m_tree, kProject);
    m_audioSystem = makeChild<HostAudioSystem>(*m_tree, kAudioSystem);
    m_settings = &m_tree->childObject(kSettings);
    m_state = &m_tree->childObject(kState);
    m_projects = adoptRef(new HostProjectRegistry);
    m_idle = adoptRef(new HostIdleService);
    m_classes = adoptRef(new HostClassService(*m_tree, m_record));
    m_classes->setContext(static_cast<IHostServiceDirectory*>(m_context.get()));
    m_gate = adoptRef(new HostShutdownGate);
    m_updates = adoptRef(new UpdateHandler);
    m_values = adoptRef(new HostValueStore(*m_settings));
    m_attributes = adoptRef(new HostAttributeAccess);
    m_commands = adoptRef(new HostCommandTable(m_record));
    m_commands->addDefaultCommands();
    m_fileSelector = adoptRef(new HostFileSelector(m_record));
    m_input = adoptRef(new HostInputState);
    m_modal = adoptRef(new HostModalMode);
    m_ports = adoptRef(new HostPortList);
    m_translation = adoptRef(new HostTranslation);
    m_log = adoptRef(new HostLog);
    m_deviceDependencies = adoptRef(new HostDeviceDependencies);
    m_gainConverter = adoptRef(new HostGainConverter);
    m_meterScale = adoptRef(new HostMeterScale);
    m_mixer = std::make_unique<HostMixer>(*m_tree, *m_project, *m_updates, *m_deviceDependencies);
    m_consoleDevices = adoptRef(new HostConsoleDeviceService(*m_mixer, *m_updates, m_record));
    m_valueFactory = adoptRef(new HostValueFactory);
    m_menuFactory = adoptRef(new HostMenuFactory);
    m_matrixValueFactory = adoptRef(new HostMatrixValueFactory);
    m_timing = adoptRef(new HostTiming);
    m_soloModes = adoptRef(new HostSoloModes(m_record));
    m_mixer->channels().addValue("readAll", adoptRef(new UValue));
    m_driverReset = adoptRef(new HostDriverReset);
    for (FUnknown* service : std::initializer_list<FUnknown*> { static_cast<IHostObjectTree*>(m_tree.get()),
             static_cast<IHostProjectRegistry*>(m_projects.get()), static_cast<IHostIdleService*>(m_idle.get()),
             static_cast<IHostClassService*>(m_classes.get()), static_cast<IHostShutdownGate*>(m_gate.get()),
             static_cast<IUpdateHandler*>(m_updates.get()), static_cast<IHostValueStore*>(m_values.get()),
             static_cast<IHostAudioSystem*>(m_audioSystem.get()),
             static_cast<IHostAudioDevice*>(m_audioSystem.get()),
             static_cast<IHostAttributeAccess*>(m_attributes.get()),
             static_cast<IHostCommandTable*>(m_commands.get()), static_cast<IHostInputState*>(m_input.get()),
             static_cast<IHostFileSelector*>(m_fileSelector.get()),
             static_cast<IHostModalMode*>(m_modal.get()), static_cast<IHostPortList*>(m_ports.get()),
             static_cast<IHostTranslation*>(m_translation.get()), static_cast<IHostLog*>(m_log.get()),
             static_cast<IDeviceDependencyService*>(m_deviceDependencies.get()),
             static_cast<TrackMixer::IGainConverter*>(m_gainConverter.get()),
             static_cast<TrackMixer::IMeterScale*>(m_meterScale.get()),
             static_cast<TrackMixer::IConsoleDeviceService*>(m_consoleDevices.get()),
             m_valueFactory.get(), m_menuFactory.get(), m_matrixValueFactory.get(),
             static_cast<IHostTiming*>(m_timing.get()),
             static_cast<TrackMixer::IMixerSoloMode*>(m_soloModes.get()),
             static_cast<TrackMixer::IMixerListenMode*>(m_soloModes.get()),
             static_cast<IHostDriverReset*>(m_driverReset.get()) })
        m_context->addService(service);
    m_projectServices = std::make_unique<HostProjectServices>(*m_context, m_record, *m_project, *m_updates);
    m_deviceMenu = std::make_unique<HostDeviceMenu>(*m_classes, static_cast<IHostServiceDirectory&>(*m_context), m_record);
}

Host::~Host()
{
    m_directMonitorDriver.reset();
    if (m_adrController)
        m_adrController->close();
    m_deviceMenu->clear();
    m_gate->setMayTerminate(true);
    terminate();
    m_services.clear();
    dropModuleRegistrations();
    // What the modules kept with the project may hold the tree the project is part of.
    m_project->removeAllAttributes();
    m_context->getWindowService().forgetAllModules();
    m_classes->unloadModules();
    m_classes->setContext(nullptr);
    m_context->removeAllServices();
}

bool Host::load(const std::string& path, std::string& error)
{
    // A relative path is taken from the current folder: the host searches no folders.
    platform::ErrorOr<std::string> absolute = platform::canonicalPath(path.c_str());
    if (absolute.isError()) {
        error = "no module there: " + platform::errorText(absolute.error().code());
        return false;
    }
    std::unique_ptr<HostModule> loaded = HostModule::load(absolute.value());
    if (!loaded) {
        error = "not a module that can be loaded";
        return false;
    }
    HostModule& module = m_classes->addModule(std::move(loaded));
    const ClassInfoWideRecord* service = HostClassService::findCategory(module, "Service");
    if (!service)
        return true;
    OPtr<FUnknown> object = m_classes->createInstance(service->cid);
    OPtr<IPluginBase> base = adoptRef(queryInterfaceOf<IPluginBase>(object.get()));
    if (!base) {
        error = "its service cannot be made";
        return false;
    }
    if (base->initialize(static_cast<IHostServiceDirectory*>(m_context.get())) != kResultOk) {
        error = "its service refused to start";
        return false;
    }
    m_services.push_back(std::move(object));
    return true;
}

void Host::addMidiPorts(HostMixerObject& channel)
{
    const std::string type = channel.getTypeName();
    const bool instrument = type == HostMixer::kSynth || type == HostMixer::kSamplerChannel;
    QM_ASSERT(instrument || type == HostMixer::kMidiChannel, "MIDI ports are a MIDI channel's or an instrument's");
    HostMixerObject& source = instrument ? channel.addObject(HostMixer::kMidiChannel, HostMixer::kMidiChannel) : channel;
    OPtr<HostMidiPortValue> input = adoptRef(new HostMidiPortValue(*m_ports, IHostPort::kInput));
    OPtr<HostMidiPortValue> output
        = adoptRef(instrument ? nullptr : new HostMidiPortValue(*m_ports, IHostPort::kOutput));
    source.addFacet(static_cast<IHostMidiPortConnection*>(
        adoptRef(new HostMidiPortConnection(channel.name(), m_record, *input, output.get())).get()));
    source.addValue(HostMixer::kMidiInput, std::move(input));
    if (output)
        source.addValue(HostMixer::kMidiOutput, std::move(output));
}

void Host::serveRunLoop()
{
    m_context->runLoop().runOnce(0);
}

int Host::pump()
{
    serveRunLoop();
    const int called = m_idle->pump();
    // As an application's idle pass does: the host's windows are built with the host's own
    // framework, whose switches tell their radio groups and pages through deferred changes.
    m_updates->triggerDeferedUpdates(nullptr);
    m_context->getWindowService().idle();
    m_log->takeInto(m_record);
    return called;
}

int Host::runUntilQuiet(int maxPasses)
{
    int passes = 0;
    while (passes < maxPasses) {
        const std::size_t before = m_record.added();
        pump();
        ++passes;
        if (m_record.added() == before)
            break;
    }
    return passes;
}

void Host::changed(FUnknown* object, int32 message)
{
    m_updates->triggerUpdates(object, message);
}

void Host::setAudioDevice(const std::u16string& driverName)
{
    m_audioSystem->setDeviceName(driverName);
    signalAudioSystemChange();
    m_audioSystem->notifyDeviceChanged();
}

void Host::setSampleRate(double rate)
{
    m_audioSystem->setSampleRate(rate);
    signalAudioSystemChange();
}

void Host::signalAudioSystemChange()
{
    changed(static_cast<IHostAudioSystem*>(m_audioSystem.get()), IHostAudioSystem::kChanged);
}

bool Host::startDirectMonitorDriver()
{
    if (m_directMonitorDriver)
        return true;
    for (const std::unique_ptr<HostModule>& module : m_classes->modules()) {
        if (m_directMonitorDriver)
            break;
        auto driver = std::make_unique<HostDirectMonitorDriver>(module->factory());
        if (driver->count() > 0)
            m_directMonitorDriver = std::move(driver);
    }
    if (!m_directMonitorDriver)
        return false;
    const DirectMonitorDriverInfo info = m_directMonitorDriver->start();
    m_record.add("direct monitoring by " + std::to_string(m_directMonitorDriver->count()) + " objects, info "
        + std::to_string(info.field1) + " " + std::to_string(info.field2) + " " + std::to_string(info.field3));
    return true;
}

void Host::setApplication(const std::string& name, const std::string& version)
{
    m_context->setApplication(name, version);
    if (name != kADRApplication || m_adrController)
        return;
    m_adrController = adoptRef(new HostADRController(*m_tree));
    m_context->addService(static_cast<IHostControllerInstances*>(m_adrController.get()));
}

void Host::setMouseButtons(int32 buttons)
{
    m_input->setMouseButtons(buttons);
}

void Host::setClock(IIdleClock& clock)
{
    m_input->setClock(clock);
}

bool Host::terminate()
{
    for (auto service = m_services.begin(); service != m_services.end();) {
        OPtr<IPluginBase> base = adoptRef(queryInterfaceOf<IPluginBase>(service->get()));
        if (base && base->terminate() != kResultOk) {
            m_record.add("service terminate refused");
            ++service;
            continue;
        }
        service = m_services.erase(service);
    }
    return m_services.empty();
}

void Host::saveStates()
{
    for (const HostClassService::PrivateInstance& instance : m_classes->privateInstances()) {
        OPtr<IPlugDevice> device = adoptRef(queryInterfaceOf<IPlugDevice>(instance.object.get()));
        if (!device)
            continue;
        device->saveState(static_cast<IHostObjectTree*>(&m_state->childObject(instance.name)));
    }
}

void Host::loadStates()
{
    for (const HostClassService::PrivateInstance& instance : m_classes->privateInstances()) {
        OPtr<IPlugDevice> device = adoptRef(queryInterfaceOf<IPlugDevice>(instance.object.get()));
        HostObject* container = HostObject::cast(m_state->child(instance.name));
        if (device && container)
            device->loadState(static_cast<IHostObjectTree*>(container));
    }
}

HostObject* Host::attributeOwner(const std::string& path, std::string& name) const
{
    const std::size_t last = path.rfind(HostObject::kPathSeparator);
    name = last == std::string::npos ? path : path.substr(last + 1);
    if (name.empty())
        return nullptr;
    return last == std::string::npos ? m_tree.get() : m_tree->findObject(path.substr(0, last));
}

bool Host::setValue(const std::string& path, const std::string& text)
{
    std::string name;
    HostObject* owner = attributeOwner(path, name);
    if (!owner)
        owner = newSettingsSection(path);
    if (!owner)
        return false;
    owner->setAttributeText(name, text);
    changed(static_cast<IHostObjectTree*>(owner), HostObject::kChanged);
    return true;
}

bool Host::getValue(const std::string& path, std::string& text) const
{
    std::string name;
    HostObject* owner = attributeOwner(path, name);
    if (!owner)
        return false;
    // A mixer object's values are read by the names that the record gives them.
    const HostMixerObject* mixerObject = HostMixerObject::cast(static_cast<IHostObjectTree*>(owner));
    return owner->getAttributeText(name, text) || (mixerObject && mixerObject->valueText(name, text));
}

HostObject* Host::newSettingsSection(const std::string& path)
{
    const std::string prefix = std::string(kSettings) + HostObject::kPathSeparator;
    if (path.compare(0, prefix.size(), prefix) != 0)
        return nullptr;
    const std::size_t end = path.find(HostObject::kPathSeparator, prefix.size());
    if (end == std::string::npos || end == prefix.size()
        || path.find(HostObject::kPathSeparator, end + 1) != std::string::npos)
        return nullptr;
    return &m_values->section(path.substr(prefix.size(), end - prefix.size()));
}

std::string Host::dumpTree() const
{
    std::string out;
    m_tree->dump(out, 0);
    return out;
}

void Host::dropModuleRegistrations()
{
    if (int left = m_idle->removeAll())
        m_record.add("idle handlers left " + std::to_string(left));
    if (int left = m_projects->removeAll())
        m_record.add("project notifications left " + std::to_string(left));
    if (int left = m_modal->removeAll())
        m_record.add("modal-mode notifications left " + std::to_string(left));
    if (int left = m_deviceDependencies->removeAll())
        m_record.add("device dependents left " + std::to_string(left));
    if (int left = m_consoleDevices->removeRegistrations())
        m_record.add("console device registrations left " + std::to_string(left));
}

} // namespace hostsim
