#pragma once

#include "host/windows/HostAlerts.h"
#include "host/objects/HostRecord.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

#include <memory>
#include <string>
#include <vector>

namespace Quillmark {
class FUnknown;
class IIdleClock;
class HostValueFactory;
class UpdateHandler;
} // namespace Quillmark

namespace hostsim {

class HostADRController;
class HostAttributeAccess;
class HostAudioSystem;
class HostClassService;
class HostCommandTable;
class HostConsoleDeviceService;
class HostContext;
class HostDeviceDependencies;
class HostDeviceMenu;
class HostFileSelector;
class HostGainConverter;
class HostIdleService;
class HostInputState;
class HostLog;
class HostMatrixValueFactory;
class HostMenuFactory;
class HostMeterScale;
class HostMixer;
class HostMixerObject;
class HostModalMode;
class HostObject;
class HostPortList;
class HostTranslation;
class HostProject;
class HostProjectRegistry;
class HostProjectServices;
class HostDirectMonitorDriver;
class HostDriverReset;
class HostTiming;
class HostShutdownGate;
class HostSoloModes;
class HostValueStore;

// The simulated host: loads modules, creates and initializes their "Service" classes with its
// context, answers their requests through its services, calls their idle handlers and ends
// them again. Its object tree holds "Project" (the project, whose object list's root is
// "Project/Objects", the track list), "AudioSystem", the mixer's objects (HostMixer), "Settings" (the stored settings by section and key),
// "State" (the stored state of the private instances, by class name) and the private
// instances the modules asked for, by class name. Its update handler is the process's current
// one, made before anything else asks for one, so that the changes of the host's values reach
// the dependents that modules add through the context. Main thread only.
class Host {
public:
    static constexpr const char* kProject = "Project";
    static constexpr const char* kAudioSystem = "AudioSystem";
    static constexpr const char* kSettings = "Settings";
    static constexpr const char* kState = "State";
    // runUntilQuiet gives up after this many passes.
    static constexpr int kMaximumQuietPasses = 1000;
    // The host product that has an ADR controller.
    static constexpr const char* kADRApplication = "Tessly";

    Host();
    // Ends the modules' services, the shutdown gate notwithstanding, and unloads them.
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Loads the module at path (a relative one from the current folder), creates its "Service" class (when it has one)
    // and initializes the service with the context. False with the reason in error when the
    // module cannot be loaded or its service cannot be made or refuses to start; a module
    // whose service refused stays loaded without it.
    bool load(const std::string& path, std::string& error);
    int countServices() const { return static_cast<int>(m_services.size()); }

    // Serves the run loop once, then calls every idle handler once, then delivers the changes
    // deferred to the host's update handler (those of the values of the windows the host
    // builds with its own framework among them), then moves the lines the modules wrote to
    // the host's log (HostLog) into the record; answers the number of handlers called.
    int pump();
    // Pumps until a pass leaves the record as it was, at most maxPasses times; answers the
    // passes made.
    int runUntilQuiet(int maxPasses = kMaximumQuietPasses);

    // Tells the dependents of object of a change through the host's update handler.
    void changed(Quillmark::FUnknown* object, Quillmark::int32 message);
    // The audio system tells its dependents that it changed.
    void signalAudioSystemChange();
    // The current audio device becomes the driver of that name, and the audio system tells
    // its dependents.
    void setAudioDevice(const std::u16string& driverName);
    // The current audio device's sample rate (0: none), and the audio system tells its
    // dependents.
    void setSampleRate(double rate);

    // The audio driver's direct monitoring (HostDirectMonitorDriver) over the first loaded
    // module that makes an object of a "ZEVO3" class, started (HostDirectMonitorDriver::
    // start, its info in the record); false when none does. Made once: a second call answers
    // true. It goes first when the host ends.
    bool startDirectMonitorDriver();
    // The driver, or null before startDirectMonitorDriver made it.
    HostDirectMonitorDriver* directMonitorDriver() const { return m_directMonitorDriver.get(); }

    // The host product this host plays from now on, its name and version as the context
    // answers them (HostContext::setApplication); the product that has ADR (kADRApplication)
    // gets the ADR controller (HostADRController), made once and offered as the host's
    // controller instances. Before the modules load, which read the product as they start.
    void setApplication(const std::string& name, const std::string& version);
    // The ADR controller, or null while the host plays a product without one. It closes
    // before the modules end.
    HostADRController* adrController() const { return m_adrController.get(); }

    void setMouseButtons(Quillmark::int32 buttons);
    // clock must outlive the host.
    void setClock(Quillmark::IIdleClock& clock);

    // Terminates every service; one that refuses stays. True when none is left.
    bool terminate();

    // Every private instance that offers IPlugDevice saves its state into, or loads it from,
    // its container "State/<class name>".
    void saveStates();
    void loadStates();

    // Sets the attribute at path ("<object>/.../<attribute>" from the root, or the root's own
    // "<attribute>") and tells the
    // object's dependents (HostObject::kChanged); a stored setting's section
    // ("Settings/<section>/<key>") is made when it is new. False when no object is at the
    // path.
    bool setValue(const std::string& path, const std::string& text);
    // The attribute at path, or a mixer object's value by the name the record gives it
    // ("Mixer/Kick/volume"); false when there is neither.
    bool getValue(const std::string& path, std::string& text) const;
    // The object tree, one name or attribute per line, indented by level.
    std::string dumpTree() const;

    HostContext& context() const { return *m_context; }
    HostObject& tree() const { return *m_tree; }
    HostRecord& record() { return m_record; }
    HostAlerts& alerts() { return m_alerts; }
    HostProject& project() const { return *m_project; }
    HostProjectRegistry& projects() const { return *m_projects; }
    HostIdleService& idle() const { return *m_idle; }
    HostClassService& classes() const { return *m_classes; }
    HostShutdownGate& shutdownGate() const { return *m_gate; }
    HostValueStore& values() const { return *m_values; }
    HostTiming& timing() const { return *m_timing; }
    HostDriverReset& driverReset() const { return *m_driverReset; }
    HostAudioSystem& audioSystem() const { return *m_audioSystem; }
    HostCommandTable& commands() const { return *m_commands; }
    HostFileSelector& fileSelector() const { return *m_fileSelector; }
    HostDeviceMenu& deviceMenu() const { return *m_deviceMenu; }
    HostInputState& input() const { return *m_input; }
    HostModalMode& modalMode() const { return *m_modal; }
    HostPortList& ports() const { return *m_ports; }
    HostTranslation& translation() const { return *m_translation; }
    HostLog& log() const { return *m_log; }
    // Gives a MIDI channel its routing values "input" and "output" over the MIDI ports of the
    // port list, not connected, and its port connection (HostMidiPortConnection), which
    // connects them with recorded connections; an instrument ("Synth", "SamplerChannel") gets
    // them, "input" alone, on a new part "MidiChannel". Only for those channel types.
    void addMidiPorts(HostMixerObject& channel);
    HostMixer& mixer() const { return *m_mixer; }
    HostProjectServices& projectServices() const { return *m_projectServices; }
    HostConsoleDeviceService& consoleDevices() const { return *m_consoleDevices; }
    HostDeviceDependencies& deviceDependencies() const { return *m_deviceDependencies; }
    Quillmark::UpdateHandler& updates() const { return *m_updates; }

private:
    // Serves what is ready on the run loop, without waiting.
    void serveRunLoop();
    // Lets the registrations go that modules left behind, so that nothing of an unloaded
    // module is called or released later; each is recorded.
    void dropModuleRegistrations();
    // The new section of the stored settings that path ("Settings/<section>/<key>") names;
    // null for any other path.
    HostObject* newSettingsSection(const std::string& path);
    // The object that holds the attribute at path, and the attribute's name.
    HostObject* attributeOwner(const std::string& path, std::string& name) const;

    HostRecord m_record;
    HostAlerts m_alerts;
    Quillmark::OPtr<HostObject> m_tree;
    Quillmark::OPtr<HostContext> m_context;
    Quillmark::OPtr<HostProject> m_project;
    Quillmark::OPtr<HostAudioSystem> m_audioSystem;
    Quillmark::IPtr<HostObject> m_settings;
    Quillmark::IPtr<HostObject> m_state;
    Quillmark::OPtr<HostProjectRegistry> m_projects;
    Quillmark::OPtr<HostIdleService> m_idle;
    Quillmark::OPtr<HostClassService> m_classes;
    Quillmark::OPtr<HostShutdownGate> m_gate;
    Quillmark::OPtr<Quillmark::UpdateHandler> m_updates;
    Quillmark::OPtr<HostValueStore> m_values;
    Quillmark::OPtr<Quillmark::HostValueFactory> m_valueFactory;
    Quillmark::OPtr<HostMenuFactory> m_menuFactory;
    Quillmark::OPtr<HostMatrixValueFactory> m_matrixValueFactory;
    Quillmark::OPtr<HostTiming> m_timing;
    Quillmark::OPtr<HostDriverReset> m_driverReset;
    Quillmark::OPtr<HostAttributeAccess> m_attributes;
    Quillmark::OPtr<HostCommandTable> m_commands;
    Quillmark::OPtr<HostFileSelector> m_fileSelector;
    std::unique_ptr<HostDeviceMenu> m_deviceMenu;
    Quillmark::OPtr<HostInputState> m_input;
    Quillmark::OPtr<HostModalMode> m_modal;
    Quillmark::OPtr<HostPortList> m_ports;
    Quillmark::OPtr<HostTranslation> m_translation;
    Quillmark::OPtr<HostLog> m_log;
    Quillmark::OPtr<HostDeviceDependencies> m_deviceDependencies;
    Quillmark::OPtr<HostGainConverter> m_gainConverter;
    Quillmark::OPtr<HostMeterScale> m_meterScale;
    std::unique_ptr<HostMixer> m_mixer;
    std::unique_ptr<HostProjectServices> m_projectServices;
    Quillmark::OPtr<HostConsoleDeviceService> m_consoleDevices;
    Quillmark::OPtr<HostSoloModes> m_soloModes;
    // The modules' services, in the order their modules were loaded.
    std::vector<Quillmark::OPtr<Quillmark::FUnknown>> m_services;
    std::unique_ptr<HostDirectMonitorDriver> m_directMonitorDriver;
    Quillmark::OPtr<HostADRController> m_adrController;
};

} // namespace hostsim
