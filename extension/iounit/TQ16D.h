#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/modules/host/IPortRegistryNotification.h"
#include "base/modules/host/IProjectNotification.h"
#include "base/modules/host/IProjectStorageNotification.h"
#include "dante/wrapper/INotification.h"
#include "extension/device/KIV_Device.h"
#include "extension/device/KIV_DeviceFactory.h"
#include "extension/iounit/DanteDeviceInfo.h"
#include "extension/iounit/ITQ16D_Device.h"
#include "extension/iounit/MonitorInfo.h"
#include "extension/model/CR_Device.h"

#include <utility>
#include <vector>

namespace Quillmark {
class IHostProjectRegistry;
class IHostValueStore;
class IUpdateHandler;
class IValue;
}

namespace Dante {
class IHandler2;
}

namespace RUX {

class ProjectNotificationLink;

// The device of one connected I/O rack (a RUX700 under device key 96 to 103 whose unit
// descriptor does not mark the MADI and Dante interface): the top of the I/O unit logic,
// whose helpers read and change what it keeps through ITQ16D_Device alone.
// It mirrors the host's control room and the Dante routes between the computer and the
// racks, keeps the direct-monitoring bus lists (the default list and one per project it
// has seen, owning their records), and pushes setup items to the rack. Other parts reach it
// through ITQ16D_Device, queried from the device registry; operations that concern every
// rack walk the device keys 96 to 103 (IoUnits). Main thread only, apart from the count of
// references.
class TQ16D final : public KIV_Device,
                    public Quillmark::IProjectNotification,
                    public Quillmark::IProjectStorageNotification,
                    public Quillmark::IPortRegistryNotification,
                    public ITQ16D_Device,
                    public Dante::INotification {
    QM_CLASS(TQ16D, KIV_Device)
    QM_REFCOUNT_METHODS(KIV_Device)
public:
    // The I/O rack kind's row of the device registry's factory table: create, the device
    // interface ITQ16D_Device, the record of the I/O units (IoUnits), the device keys 96 to
    // 103, the racks' unit-key kinds 0x50 to 0x52 with their ports, and the rack's setup
    // window.
    static KIV_DeviceFactory deviceFactory();
    // Makes the device of a rack; null for a device key outside 96 to 103 or a unit
    // descriptor of the MADI and Dante interface.
    static Quillmark::OPtr<KIV_Device> create(Quillmark::IHostServiceDirectory* hostContext,
        IUnitCommunication* communication, Quillmark::int32 unitId, Quillmark::int32 deviceKey,
        Quillmark::uint64 unitDescriptor);

    TQ16D(Quillmark::IHostServiceDirectory* hostContext, IUnitCommunication* communication, Quillmark::int32 unitId,
        Quillmark::int32 deviceKey, Quillmark::uint64 unitDescriptor);
    // Detaches the attached project, drops the bus lists with their records, the Dante
    // device list and the Dante module's listener, sends the rack the direct-monitoring
    // close command, and leaves every host registration.
    ~TQ16D() override;

    // IProjectNotification, IProjectStorageNotification, IPortRegistryNotification and
    // ITQ16D_Device, each with a reference; the base's ids as the base answers them.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    Quillmark::int32 deviceKind() override { return kIoRack; }
    // Reads the selected card, makes the setup data, watches the control room, sends every
    // rack the active project's sample rate, takes the project notifications and marks an
    // active project for attaching on the next idle call. Always true.
    bool initialize() override;
    // The rack answers no item of the unit.
    bool onMessage(const Quillmark::uint8*, Quillmark::int32, bool) override { return false; }
    // The queued control events, then the rack's own idle work: while the Dante module
    // has not been reached, a try to reach it (which ends the call when it succeeds);
    // otherwise the pending project is attached, the racks are counted again at most every
    // kRackCountInterval ms of the host's time (a time that goes back restarts the
    // interval), and a flagged routing change is handled once.
    void onIdle() override;
    static constexpr Quillmark::int32 kRackCountInterval = 200;

    // IProjectNotification: an activated project is attached on the next idle call; a
    // deactivated or closing one closes the setup window, and the deactivated active one
    // takes the bus-name watches with it.
    void projectActivated(Quillmark::FUnknown* project) override;
    void projectDeactivated(Quillmark::FUnknown* project) override;
    void projectChanged(Quillmark::FUnknown*) override { }
    void projectClosed(Quillmark::FUnknown* project) override;
    Quillmark::tresult canCloseProject(Quillmark::FUnknown*) override { return Quillmark::kResultOk; }

    // A change of the control room's "outputSelect" pushes the selected monitor to the racks
    // (syncMonitorSetup). The port registry's kPortsChanged re-reads the monitor routing
    // under a Dante driver (and has the card follow the units' network), else lets the
    // Dante configuration go; its kPortNamed re-sends the system-link source once after
    // "Synclane Out" appeared, else re-reads the routing. A change of the control room re-reads the monitor routing while
    // it has its "ControlRoomChannel", else every rack gets its bass-management switches off
    // and its neutral speaker setup; a change of "ioChanged" fits the mixer bus again and
    // re-reads the buses; a change of the attached project checks its rate. A watched "name" value of a bus channel: changed, the channel's
    // records take its name; destroyed, the rack drops the name watches of both lists.
    // Anything else goes to the base.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;

    // IProjectStorageNotification, told by the attached project: the active project stored
    // under a Dante driver takes its output buses along.
    void onProjectStored(Quillmark::FUnknown* project) override;

    // IPortRegistryNotification: a port named "Synclane Out" (attribute kPortNamed) is
    // noted once, so that the registry's next kPortNamed re-sends the system-link source.
    void onPortRegistered(Quillmark::IHostPortList* registry, Quillmark::int32 attribute, Quillmark::IHostPort* port) override;
    bool hasSeenSynclaneOut() const { return m_synclaneOutSeen; }

    // Dante::INotification: the Dante module's events. A sample-rate report of the host's
    // audio driver sends the rate to the racks; a change of the computer's interfaces
    // empties the device list; the module's end forgets its handlers; every other device
    // event rebuilds the list and chooses the selected card again.
    void notify(const char* text, std::int32_t code, std::int64_t value1, std::int64_t value2) override;

    // ITQ16D_Device. The operations whose parts are not built yet answer their none value:
    // false, 0, null or nothing.
    // The driver gate: open while the rack's device list holds the host's audio driver
    // (driverDeviceEntry). Closed, the route batch answers false, the close command true and
    // setSetupValue false, and nothing is sent.
    bool isDriverGateOpen();
    bool sendDirectMonitorCommand(const Quillmark::uint8* bytes, Quillmark::uint32 length) override;
    bool sendDirectMonitorClose() override;
    bool setSetupValue(const Quillmark::char8* item, const Quillmark::String& value, const Quillmark::String& unit,
        bool send) override;
    bool forceSetupValue(const Quillmark::char8* item, const Quillmark::String& value, const Quillmark::String& unit,
        bool send) override;
    bool openPropertyPage() override;
    // The monitors follow the host's (this rack's records, every other rack's list), the
    // speaker ports go when the selected speaker output is gone, the selected monitor is
    // pushed and the bus names are watched again.
    void updateMonitorRouting() override;
    Quillmark::int32 directMonitorCount() override;
    DirectMonitorInfo* directMonitorAt(Quillmark::int32 n) override;
    // The bus list operations of BusListOperations.
    bool setDirectMonitorState(Quillmark::TrackMixer::IMixerObject* channel, bool notify,
        Quillmark::int32 added) override;
    void assignSpeakerOutBus(Quillmark::TrackMixer::IMixerObject* channel, DirectMonitorInfo* record) override;
    bool removeDirectMonitor(DirectMonitorInfo* record, BusList* list) override;
    void markDirectMonitorRemoved(Quillmark::TrackMixer::IMixerObject* channel) override;
    void refreshDirectMonitorChannel(Quillmark::TrackMixer::IMixerObject* channel) override;
    // Takes a copy of the patch and of the speaker ports, unless they are the rack's own.
    void assignOutputPatch(const OutputPatch& patch, const SpeakerPorts& speakerPorts) override;
    void adoptMonitorPorts(DirectMonitorInfo* speaker, DirectMonitorInfo* mixer) override;
    void rebuildMonitorList() override;
    void getSelectedCardName(Quillmark::String& name) override;
    void setSelectedCardName(const Quillmark::String& name) override;
    // Applies the rack's stored output patch, then sends every rack its cascade items
    // (OutputPatches).
    void syncCascadePatch(bool flag) override;
    // The rack's transmit channel that the driver's card receives on its receive channel
    // portIndex; false when that channel is fed by another device or not at all.
    bool danteChannelForPort(Quillmark::int32 portIndex, Quillmark::int32* channel) override;
    // For every entry of the Dante device list that is an active rack's device (only
    // rack's, when given), each receive channel fed by the transmit channel of the
    // computer's own Dante device: a new source (the receive channel, the entry's name).
    void collectDanteChannels(Quillmark::int32 transmitChannel, TxPortList& list, ITQ16D_Device* rack) override;
    // Whether the rack monitors: a speaker output by its own ports, any other channel when
    // a speaker output reaches the rack; count gets the channel's own ports on the rack.
    bool feedsMonitor(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32* count) override;
    // Whether a visible audio port of the channel has a Dante route from the host's audio
    // driver; count gets the number of such ports.
    bool isChannelOnRack(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32* count) override;
    // 16 less the channels that the active list's buses use, by their live ports and by
    // their stored port counts; the widest speaker output counts once. May be negative.
    Quillmark::int32 freeMonitorChannels() override;
    Quillmark::int32 freeMonitorChannelsOfRecords() override;
    IUnitCommunication* getSession() override { return communication(); }
    Quillmark::uint64 getUnitDescriptor() override { return unitKey(); }
    void watchDirectMonitorNames() override;
    void replaceProjectBusList(ITQ16D_Device* otherRack, Quillmark::FUnknown* project, BusList* source) override;
    void copyBusList(BusList* source, BusList* destination) override;
    void clearDefaultBusList() override;
    // Fits the output patch to the active buses' ports and hands it to every rack
    // (OutputPatches).
    void applyOutputPatch(OutputPatch& patch, SpeakerPorts& speakerPorts, bool flag) override;
    // The capacity fitting of the speaker-output and mixer buses (BusCapacity).
    Quillmark::int32 fitBusRecordToCapacity(DirectMonitorInfo& record);
    void refitMixerBusRecord();
    void addDriverBuses(bool flag, const ChannelList& channels) override;
    void driverBusesCleared() override;
    Quillmark::FUnknown* refreshDirectMonitorBuses() override;
    void reactivateProjectBuses(Quillmark::FUnknown* project) override;
    void clearProjectDirectMonitor() override;
    void restartOpenProjectBuses() override;
    void loadProjectBuses(Quillmark::FUnknown* project) override;
    // Binds the project's records to the project's channels (BusListHelpers).
    void resolveProjectBuses(Quillmark::FUnknown* project) override;
    KIV_Device* getDevice() override { return this; }
    // The routing of the control-room output that the mixer hands out, while the control
    // room holds a "ControlRoomChannel"; null for an early host. The host keeps it.
    Quillmark::TrackMixer::IChannelRouting* controlRoomPorts() override;

    // The rack behind its interface.
    static TQ16D& of(ITQ16D_Device* rack);

    // Rebuilds the Dante device list from the Dante module's handler; empty without one.
    void refreshDanteDevices();
    void clearDanteDevices();
    // Whether name differs, ignoring case, from the rack's own Dante name.
    bool danteNameDiffers(const Quillmark::String& name);
    // Takes the selected card name without flagging the routing.
    void takeSelectedCardName(const Quillmark::String& name) override { m_selectedCardName.assign(name); }
    void setSampleRate(double rate) override { m_sampleRate = rate; }
    // When a rack's rate differs from the project's (NaN differs from any), gives the host
    // kSampleRateWait ms through its timing, keeps the rate and sends it to every rack.
    void checkSampleRate(Quillmark::FUnknown* project);
    static constexpr Quillmark::int32 kSampleRateWait = 400;
    // Whether the global bus records were read from the host store: until then they are
    // not written, so that a rack that never read them keeps them.
    bool globalBusesLoaded() const override { return m_globalBusesLoaded; }
    void markGlobalBusesLoaded() override { m_globalBusesLoaded = true; }
    // The Dante module's handlers, null until the module was reached on an idle call.
    Dante::IHandler2* danteHandler() const { return m_danteHandler; }

    // What the rack keeps, as ITQ16D_Device hands it to the helpers of the I/O unit logic.
    NameWatches& nameWatches(Quillmark::int32 type) override { return type == 1 ? m_defaultWatches : m_projectWatches; }
    Quillmark::IUpdateHandler* updateHandler() const override { return m_updateHandler.get(); }
    // The rack as the dependent of what it watches.
    Quillmark::IDependent* dependent() override { return this; }
    void flagRoutingChange() override { m_routingPending = true; }
    // Whether the direct-monitoring routes are to be sent to the rack in full, zero gains
    // included; set at creation and whenever the Dante module is reached, cleared once a
    // full resend went.
    bool isResendPending() const override { return m_resendPending; }
    void clearResendPending() override { m_resendPending = false; }
    // A new empty list for the project in place of the one it had (deleted with its
    // records).
    BusList& enterProjectList(Quillmark::FUnknown* project) override;
    // The project's list out of the dictionary, for the caller to delete; null for none.
    BusList* takeProjectList(Quillmark::FUnknown* project) override;
    bool hasProjectBusLists() const override { return !m_projectBusLists.isEmpty(); }

    // What the rack keeps, for the helpers of the I/O unit logic.
    // Rack output index (0 to 15) -> visible audio-port index, and the outputs that carry
    // the speaker output.
    const OutputPatch& outputPatch() const override { return m_outputPatch; }
    const SpeakerPorts& speakerPorts() const { return m_speakerPorts; }
    // The speaker output of the last monitor push (MonitorSetup), or null; compared with
    // the host's channels before it is reached through, as it may have gone.
    Quillmark::TrackMixer::IMixerObject* currentSpeakerChannel() const override { return m_currentSpeakerChannel; }
    void setCurrentSpeakerChannel(Quillmark::TrackMixer::IMixerObject* channel) override { m_currentSpeakerChannel = channel; }
    // Whether a full monitor push was requested (at initialize and by a monitor change);
    // the request is taken.
    bool takeResyncRequest() override { return std::exchange(m_resyncRequested, false); }
    // The push of the selected monitor to the racks (MonitorSetup).
    void syncMonitorSetup();
    DanteDeviceList& deviceEntries() override { return m_deviceEntries; }
    const Quillmark::String& selectedCardName() const override { return m_selectedCardName; }
    Quillmark::FUnknown* attachedProject() const override { return m_attachedProject; }
    bool isProjectPending() const override { return m_projectPending; }
    bool isRoutingPending() const { return m_routingPending; }
    Quillmark::int32 rackCount() const { return m_rackCount; }
    double sampleRate() const { return m_sampleRate; }
    CR_Device& controlRoomAccess() override { return m_controlRoomAccess; }
    // The four monitors' speaker values; empty before the first rebuild.
    const std::vector<MonitorInfo>& monitorList() const { return m_monitorList; }
    // Keeps the monitor records and their stored values with the host's monitors as they
    // change (MonitorStore::followMonitorList).
    void followMonitorList();
    BusList& defaultBusList() override { return m_defaultBusList; }
    // The project's list, or null when the rack has none for it.
    BusList* projectBusList(Quillmark::FUnknown* project) override;
    // The host's active project, or null.
    Quillmark::FUnknown* activeProject() const override;
    // The active project's list when it has one, else the default list.
    BusList& activeBusList() override;

private:
    // The rack's own host registrations of initialize and their undoing.
    void watchControlRoom();
    void unwatchControlRoom();
    // Attaches the active project: the rack follows it and builds or rebuilds its list;
    // nothing while no project is active.
    void attachProject();
    // Lets the attached project go.
    void detachProject(Quillmark::FUnknown* project);
    // Starts or stops being told when the host stores the project.
    void followProjectStorage(Quillmark::FUnknown* project, bool follow);
    // Closes the I/O rack's setup window when it is open.
    static void closeSetupWindow();
    // The control room changed: the routing follows, or without its "ControlRoomChannel"
    // every rack is set neutral.
    void controlRoomChanged();
    // The port registry's message (IPortRegistryNotification::kPortsChanged, kPortNamed).
    void portRegistryChanged(Quillmark::int32 message);
    // Counts the racks again when the interval passed on the host's clock.
    void recountRacks();
    // Reaches the Dante module and listens to it; false while it cannot be reached.
    bool reachDanteModule();
    // Whether the Dante device list shows the rack, active, receiving a channel of the
    // computer's card.
    bool isFedByComputer();
    // Once the Dante module is reached and its device list shows the rack fed by the
    // computer: the stored global records are loaded (once) and the attached project's list
    // is built again with them.
    void loadGlobalBusesOnceKnown();
    // The attached project's list, built again as at its attachment.
    void rebuildAttachedProjectBuses();
    // Drops every project's list with its records.
    void deleteProjectBusLists();

    CR_Device m_controlRoomAccess;
    Quillmark::OPtr<Quillmark::IHostValueStore> m_hostStore;
    Quillmark::OPtr<Quillmark::IHostProjectRegistry> m_projectRegistry;
    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updateHandler;
    Quillmark::OPtr<ProjectNotificationLink> m_projectLink;
    Quillmark::IPtr<Quillmark::IValue> m_outputSelectValue;
    Quillmark::IPtr<Quillmark::IValue> m_ioChangedValue;
    Quillmark::int32 m_lastCountTime { 0 };
    double m_sampleRate { 0 };
    BusList m_defaultBusList;
    std::vector<MonitorInfo> m_monitorList;
    Quillmark::TDictionary<Quillmark::FUnknown*, BusList*> m_projectBusLists;
    Quillmark::String m_selectedCardName;
    bool m_resendPending { true };
    bool m_controlRoomRegistered { false };
    bool m_synclaneOutSeen { false };
    // Held while attached, so that the rack can leave its notifications when it goes.
    Quillmark::IPtr<Quillmark::FUnknown> m_attachedProject;
    bool m_routingPending { false };
    bool m_projectPending { false };
    bool m_resyncRequested { false };
    Quillmark::int32 m_rackCount { 0 };
    Dante::IHandler2* m_danteHandler { nullptr };
    Dante::IHandler2* m_danteHandler2 { nullptr };
    DanteDeviceList m_deviceEntries;
    bool m_globalBusesLoaded { false };
    NameWatches m_defaultWatches;
    NameWatches m_projectWatches;
    OutputPatch m_outputPatch;
    SpeakerPorts m_speakerPorts;
    Quillmark::TrackMixer::IMixerObject* m_currentSpeakerChannel { nullptr };
};

} // namespace RUX
