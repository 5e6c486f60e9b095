/*
 * Runs one I/O rack as a device of the host and keeps its direct-monitor buses, monitor list,
 * speaker ports and Dante device list in step with the project, the mixer, the ports and the Dante
 * module. Several notifications only raise m_projectPending or m_routingPending, and onIdle then
 * does the work in order: reach the Dante module, load the global buses, attach the project,
 * update the routing. Bus lists are kept per project, with a default list for when the active
 * project has none. Much of the bus work is done by short-lived helper objects that are given this
 * rack. The destructor takes back the registrations made along the way, and its order matters.
 */
#include "extension/iounit/TQ16D.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/iounit/BusCapacity.h"
#include "extension/iounit/BusListHelpers.h"
#include "extension/iounit/IDirectMonitorPage.h"
#include "extension/iounit/BusListOperations.h"
#include "extension/iounit/ChannelPorts.h"
#include "extension/iounit/DanteDevices.h"
#include "extension/iounit/DirectMonitorCandidates.h"
#include "extension/iounit/DirectMonitorStore.h"
#include "extension/iounit/IoUnits.h"
#include "extension/iounit/MonitorSetup.h"
#include "extension/iounit/MonitorStore.h"
#include "extension/iounit/OutputPatches.h"
#include "extension/iounit/ProjectNotificationLink.h"
#include "extension/iounit/RuxZVDM.h"
#include "extension/iounit/SpeakerOutput.h"
#include "extension/iounit/TQ16D_EncodeOpenProperty.h"
#include "extension/iounit/TQ16D_EncodeZVDM.h"
#include "extension/model/MixerChildLookup.h"
#include "extension/settings/DanteModuleLookup.h"
#include "extension/setup/TQ16D_MainWindowManager.h"
#include "extension/settings/unit/SetupDeviceTQ16D.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/headamp/IHandler2.h"
#include "base/modules/headamp/IModuleAccessor.h"
#include "base/modules/host/IHostInputState.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostProjectStorage.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostShutdownGate.h"
#include "base/modules/host/IHostTiming.h"
#include "base/modules/host/IHostValueStore.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IRoutingList.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <cstdlib>

using namespace Quillmark;

namespace RUX {

KIV_DeviceFactory TQ16D::deviceFactory()
{
    KIV_DeviceFactory factory { &create, &ITQ16D_Device::iid, &IoUnits::createShared, &IoUnits::destroyShared };
    factory.attachRegistry = &IoUnits::attachRegistry;
    factory.driverDeviceName = &driverDeviceName;
    // The same two constants bound the check in create, so a change of the key range takes effect
    // in both places.
    factory.roles = { IoUnits::kFirstDeviceKey, IoUnits::kLastDeviceKey };
    factory.unitKinds = { IoUnits::kFirstRackUnitKind, IoUnits::kLastRackUnitKind };
    factory.remotePortBits = IoUnits::kRemotePortBits;
    factory.monitorPortBits = IoUnits::kMonitorPortBits;
    factory.createSetupWindow = &SetupWindowManager::create<TQ16D_HardwareSetup::MainWindowManager>;
    return factory;
}

OPtr<KIV_Device> TQ16D::create(IHostServiceDirectory* hostContext, IUnitCommunication* communication, int32 unitId,
    int32 deviceKey, uint64 unitDescriptor)
{
    const bool rackKey = deviceKey >= IoUnits::kFirstDeviceKey && deviceKey <= IoUnits::kLastDeviceKey;
    // Only the low 16 bits of the descriptor name the unit kind: 0x00050012 is compared as 0x12. A
    // unit of the excluded kind gets no object even when its device key lies in the rack range.
    if (!rackKey || int32(unitDescriptor & 0xFFFF) == IoUnits::kMadiDanteUnitKind)
        return nullptr;
    return adoptRef<KIV_Device>(new TQ16D(hostContext, communication, unitId, deviceKey, unitDescriptor));
}

// The host services are looked up once here, and one that the host does not offer leaves its
// member null, which is why the methods below test these members before calling through them.
// Nothing is registered yet; that is left to initialize.
TQ16D::TQ16D(IHostServiceDirectory* hostContext, IUnitCommunication* communication, int32 unitId, int32 deviceKey,
    uint64 unitDescriptor)
    : KIV_Device(hostContext, communication, unitId, deviceKey, unitDescriptor)
    , m_controlRoomAccess(hostContext)
    , m_hostStore(lookupHostService<IHostValueStore>(hostContext))
    , m_projectRegistry(lookupHostService<IHostProjectRegistry>(hostContext))
    , m_updateHandler(lookupHostService<IUpdateHandler>(hostContext))
{
}

TQ16D::~TQ16D()
{
    // A rack that goes while the host keeps running changes what the companion routes.
    const OPtr<IHostShutdownGate> gate = lookupHostService<IHostShutdownGate>(hostContext());
    // Without a shutdown gate the companion is not told either, because it is then unknown whether
    // the host is going down.
    if (RuxZVDM* companion = RuxZVDM::current(); companion && gate && !gate->mayTerminate())
        companion->noteRackGone();
    // The buses are stored first, since detachProject deletes the project's bus list.
    if (m_attachedProject) {
        DirectMonitorStore(*this).storeProjectBuses(m_attachedProject, true);
        detachProject(m_attachedProject);
    }
    BusListOperations(*this).unwatchBusNames(DirectMonitorInfo::kProjectOutput, false);
    BusListOperations(*this).unwatchBusNames(DirectMonitorInfo::kOtherChannel, false);
    clearDefaultBusList();
    deleteProjectBusLists();
    // Once the module has announced its end, notify has already cleared both pointers, so this
    // block is skipped and the departed module is not called.
    if (m_danteHandler) {
        releaseDanteHandler(m_danteHandler2, true);
        m_danteHandler->removeListener(this);
    }
    m_danteHandler = nullptr;
    m_danteHandler2 = nullptr;
    // The close command goes while the device list still opens the driver gate: without
    // the list the gate is closed and the command would never leave.
    sendDirectMonitorClose();
    clearDanteDevices();
    // The link exists only if initialize found a project registry, so a rack that was never
    // initialized has nothing to take back here.
    if (m_projectLink) {
        m_projectLink->forget();
        if (m_projectRegistry)
            m_projectRegistry->removeProjectNotification(m_projectLink.get());
    }
    unwatchControlRoom();
}

tresult TQ16D::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IProjectNotification>(iid, this, obj) || answerInterface<IProjectStorageNotification>(iid, this, obj)
        || answerInterface<IPortRegistryNotification>(iid, this, obj)
        || answerInterface<ITQ16D_Device>(iid, this, obj))
        return kResultOk;
    return KIV_Device::queryInterface(iid, obj);
}

bool TQ16D::initialize()
{
    m_selectedCardName.assign("");
    // The buffer starts zeroed and its length goes with it. Without a store, or when the read
    // fails, the card name stays empty.
    char8 stored[kStoredTextLength] {};
    if (m_hostStore && m_hostStore->getString(kStoreSection, kSelectedCardKey, stored, kStoredTextLength) == kResultOk)
        m_selectedCardName.assign(stored);
    setSetupDevice(adoptRef(new SetupDeviceTQ16D(hostContext(), communication(), uint32(deviceId()))).get());
    watchControlRoom();
    rebuildMonitorList();
    m_resyncRequested = true;
    // Cleared before the rate is applied below, not after, so that a rate kept by applySampleRate
    // is not wiped again.
    m_sampleRate = 0;
    OPtr<IHostProjectRegistry> extensionProjects
        = lookupHostService<IHostProjectRegistry>(IoUnits::extensionHostContext());
    OPtr<IHostProject> active
        = adoptRef(queryInterfaceOf<IHostProject>(extensionProjects ? extensionProjects->getActiveProject() : nullptr));
    if (active)
        applySampleRate(active->sampleRate());
    if (m_projectRegistry) {
        m_projectLink = adoptRef(new ProjectNotificationLink(this));
        m_projectRegistry->addProjectNotification(m_projectLink.get());
        // A project that is already active is marked here without waiting for projectActivated;
        // onIdle then attaches it.
        m_projectPending = m_projectRegistry->getActiveProject() != nullptr;
    }
    m_rackCount = IoUnits::countRacks();
    markInitialized();
    // A rack that joins brings its ports and buses to an open page.
    IDirectMonitorPage::rebuildOpenPage();
    return true;
}

// Registers this rack with up to four sources: the output selection, the control room, the port
// registry and the value that tells of I/O changes. They all report to update, which tells them
// apart by identity, so a source added here also needs a branch there and a removal in
// unwatchControlRoom. Without an update handler nothing is watched.
void TQ16D::watchControlRoom()
{
    TrackMixer::IMixerObject* controlRoom = m_controlRoomAccess.controlRoom();
    if (!m_updateHandler)
        return;
    m_outputSelectValue = controlRoom ? controlRoom->findValue("outputSelect") : nullptr;
    if (m_outputSelectValue)
        m_updateHandler->addDependent(m_outputSelectValue.get(), this);
    if (controlRoom)
        m_updateHandler->addDependent(controlRoom, this);
    if (IHostPortList* ports = m_controlRoomAccess.portRegistry())
        m_updateHandler->addDependent(ports, this);
    m_ioChangedValue = ioChangedValue();
    if (m_ioChangedValue)
        m_updateHandler->addDependent(m_ioChangedValue.get(), this);
}

// The two values are removed through the pointers kept by watchControlRoom, while the control room
// and the port registry are asked for again. The kept pointers are dropped only after the removal,
// which still needs them.
void TQ16D::unwatchControlRoom()
{
    if (!m_updateHandler)
        return;
    m_updateHandler->removeDependent(m_controlRoomAccess.portRegistry(), this);
    m_updateHandler->removeDependent(m_outputSelectValue.get(), this);
    m_updateHandler->removeDependent(m_controlRoomAccess.controlRoom(), this);
    m_updateHandler->removeDependent(m_ioChangedValue.get(), this);
    m_outputSelectValue = nullptr;
    m_ioChangedValue = nullptr;
}

void TQ16D::onIdle()
{
    KIV_Device::onIdle();
    // While the module is out of reach every idle round tries again and carries on with the rest.
    // The round that reaches it stops here, so attaching and routing wait for the next round.
    if (!m_danteHandler && reachDanteModule())
        return;
    loadGlobalBusesOnceKnown();
    if (m_projectPending)
        attachProject();
    recountRacks();
    if (!m_routingPending)
        return;
    // Lowered before the work, so that a request raised while the routing is being updated is
    // served in the next idle round and not lost.
    m_routingPending = false;
    syncSystemLinkSource(*this);
    updateMonitorRouting();
}

void TQ16D::recountRacks()
{
    OPtr<IHostInputState> clock = lookupHostService<IHostInputState>(hostContext());
    if (!clock)
        return;
    const int32 now = clock->getMilliseconds();
    // A stored time of 0 starts the first interval, and one that lies ahead of the clock starts a
    // new one. With 5000 stored and a clock that now reads 200, the difference would be -4800 and
    // no count would happen until the clock had passed 5000 again; after the reset only the normal
    // interval has to pass.
    if (m_lastCountTime == 0 || m_lastCountTime > now)
        m_lastCountTime = now;
    if (now - m_lastCountTime <= kRackCountInterval)
        return;
    m_rackCount = IoUnits::countRacks();
    m_lastCountTime = now;
}

// Brings the monitor lists of all racks up to date before this rack's speaker setup and name
// watches are renewed. This rack follows its existing list, whereas the others build theirs anew,
// so it is left out of the loop to keep its own list from being replaced.
void TQ16D::updateMonitorRouting()
{
    followMonitorList();
    IoUnits::forEachRack([this](ITQ16D_Device* rack) {
        if (rack != static_cast<ITQ16D_Device*>(this))
            rack->rebuildMonitorList();
    });
    // With no speaker output selected, the ports remembered from an earlier choice no longer apply
    // and are dropped before the monitor setup is synchronised.
    if (!selectedSpeakerChannel(m_controlRoomAccess))
        m_speakerPorts.removeAll();
    syncMonitorSetup();
    watchDirectMonitorNames();
}

void TQ16D::onPortRegistered(IHostPortList* registry, int32 attribute, IHostPort* port)
{
    // The flag latches: once the wanted port name has been seen, further names are ignored until
    // portRegistryChanged has handled a naming message and lowered it. A port whose name cannot be
    // read leaves it false.
    if (attribute != kPortNamed || m_synclaneOutSeen)
        return;
    OPtr<IHostPortNames> names = adoptRef(queryInterfaceOf<IHostPortNames>(registry));
    const char16* name = names && port ? names->getPortName(port) : nullptr;
    m_synclaneOutSeen = name && JLU::textEquals(name, kSynclaneOutPort);
}

void TQ16D::portRegistryChanged(int32 message)
{
    if (message == kPortsChanged) {
        // Routing follows a change of ports only when the host runs on one of the recognised audio
        // drivers. With another driver the rack just unlocks the configuration through the Dante
        // handler, if it has one.
        if (audioDriverKind() != kOtherDriver) {
            updateMonitorRouting();
            connectCardAddress(communication(), m_danteHandler2);
        } else if (m_danteHandler2) {
            m_danteHandler2->unlockConfig();
        }
    } else if (message == kPortNamed) {
        // The flag set by onPortRegistered picks the work for this one message: an ordinary name
        // updates the whole routing, the special port only the system link source. It is lowered
        // afterwards so that the next name counts as ordinary again.
        if (!m_synclaneOutSeen) {
            updateMonitorRouting();
            return;
        }
        syncSystemLinkSource(*this);
        m_synclaneOutSeen = false;
    }
}

void TQ16D::controlRoomChanged()
{
    if (findMixerChannel(m_controlRoomAccess.controlRoom(), kControlRoomChannel)) {
        updateMonitorRouting();
        return;
    }
    // With the control room channel gone, the switches are turned off on every rack, not just on
    // this one. setSetupValue goes through the driver gate of the rack it is called on, so a rack
    // whose gate is closed is not given the three "off" values.
    IoUnits::forEachRack([](ITQ16D_Device* rack) {
        for (const char8* item : { kBassSwitchItem, kAttenuationSwitchItem, kDelaySwitchItem })
            rack->setSetupValue(item, String("off"), String(""), false);
        resetSpeakerSetup(rack);
    });
    m_currentSpeakerChannel = nullptr;
}

bool TQ16D::reachDanteModule()
{
    // False means that nothing below has run; onIdle calls again in its next round because
    // m_danteHandler is tested there.
    if (!findDanteHandlers(hostContext(), m_danteHandler, m_danteHandler2))
        return false;
    m_danteHandler->addListener(this);
    IoUnits::forEachRack([](ITQ16D_Device* rack) { TQ16D::of(rack).m_resendPending = true; });
    connectCardAddress(communication(), m_danteHandler2);
    // The device list has to be filled before the next two calls: autoSelectCard is given its
    // entries, and loading the global buses depends on isFedByComputer, which searches them.
    refreshDanteDevices();
    autoSelectCard(m_selectedCardName, m_danteHandler, m_deviceEntries);
    loadGlobalBusesOnceKnown();
    return true;
}

// Searches the rack's own entry in the Dante device list for a receive channel whose source
// carries the computer's Dante name, ignoring case. An empty name on either side ends the search
// early, as two empty names would otherwise compare equal and pass for a connection.
bool TQ16D::isFedByComputer()
{
    String computer;
    driverDeviceName(computer);
    const String name = unitDanteName(this);
    if (computer.isEmpty() || name.isEmpty())
        return false;
    for (DanteDeviceInfo* entry : m_deviceEntries) {
        if (!entry->active || entry->type != DanteDeviceInfo::kOtherDevice
            || entry->name.compare(name, String::kIgnoreCase) != 0)
            continue;
        for (auto& receive : entry->channels) {
            if (receive.value->name.compare(computer, String::kIgnoreCase) == 0)
                return true;
        }
    }
    return false;
}

void TQ16D::loadGlobalBusesOnceKnown()
{
    // A stored record resolves only to a channel that reaches the rack, which the Dante
    // device list tells: until it shows the rack receiving the computer's channels, loading
    // would drop every record, and the next store would lose them.
    if (m_globalBusesLoaded || !m_danteHandler || !isFedByComputer())
        return;
    DirectMonitorStore(*this).loadGlobalBuses();
    rebuildAttachedProjectBuses();
}

void TQ16D::rebuildAttachedProjectBuses()
{
    FUnknown* project = m_attachedProject;
    // Before the first attachment there is nothing to rebuild, because attachProject loads the
    // list itself.
    if (!project || !projectBusList(project))
        return;
    // Built before the Dante devices listed the rack, the list resolved no bus and took none
    // of the stored global records: it is built again as at the attachment, with the output
    // buses it took from the default list given back first.
    BusListHelpers(*this).carryProjectBuses(project);
    BusListHelpers::deleteBusList(takeProjectList(project));
    // The list is loaded with the flag raised, as it is when attachProject does it. The earlier
    // value is put back afterwards, so a project that is really waiting stays waiting and none is
    // attached without cause.
    const bool pending = m_projectPending;
    m_projectPending = true;
    loadProjectBuses(project);
    m_projectPending = pending;
    m_routingPending = true;
    if (RuxZVDM* companion = RuxZVDM::current())
        companion->requestRefresh(true);
}

// The cast itself checks nothing at run time. It holds only as long as a device of the kind
// kIoRack is a TQ16D, and the rack must not be null.
TQ16D& TQ16D::of(ITQ16D_Device* rack)
{
    QM_ASSERT(rack && rack->getDevice()->deviceKind() == kIoRack, "an I/O rack's interface");
    return *static_cast<TQ16D*>(rack->getDevice());
}

void TQ16D::refreshDanteDevices()
{
    clearDanteDevices();
    readDanteDevices(m_danteHandler, m_deviceEntries);
}

// The list owns its entries, so a DanteDeviceInfo pointer taken from it is dangling after this
// call. Since notify comes here too, such a pointer must not be kept from one Dante announcement
// to the next.
void TQ16D::clearDanteDevices()
{
    for (DanteDeviceInfo* entry : m_deviceEntries)
        delete entry;
    m_deviceEntries.removeAll();
}

bool TQ16D::danteNameDiffers(const String& name)
{
    return name.compare(unitDanteName(this), String::kIgnoreCase) != 0;
}

// Tells whether the source that the card's entry lists for this port is the present rack, and
// which of the source's channels it is. The channel is written only on success, and it may be null
// when a yes or no is enough.
bool TQ16D::danteChannelForPort(int32 portIndex, int32* channel)
{
    DanteDeviceInfo* card = findIoUnitDeviceInfo();
    TxPortObject* source = card ? card->source(portIndex) : nullptr;
    if (!source || danteNameDiffers(source->name))
        return false;
    if (channel)
        *channel = source->number;
    return true;
}

// Finds the rack inputs that a transmit channel of the computer feeds, on one rack or, with a null
// rack, on all of them. If a rack receives the computer's channel 12 at key 4, a call for 12 adds
// an entry with the number 4 and that rack's name. The entries come from new and the list does not
// free them, so whoever holds the list must delete them.
void TQ16D::collectDanteChannels(int32 transmitChannel, TxPortList& list, ITQ16D_Device* rack)
{
    String computer;
    driverDeviceName(computer);
    if (computer.isEmpty())
        return;
    const String onlyName = rack ? unitDanteName(rack->getDevice()) : String();
    for (DanteDeviceInfo* entry : m_deviceEntries) {
        if (!entry->active || entry->type != DanteDeviceInfo::kOtherDevice || !findRackByDanteName(entry->name))
            continue;
        if (rack && entry->name.compare(onlyName, String::kIgnoreCase) != 0)
            continue;
        for (auto& receive : entry->channels) {
            const TxPortObject* source = receive.value;
            // Keys from channelCount upwards are passed over: with 16 channels, key 15 still
            // counts and key 16 does not.
            if (receive.key < entry->channelCount && source->number == transmitChannel
                && source->name.compare(computer, String::kIgnoreCase) == 0)
                list.add(new TxPortObject { receive.key, entry->name, false });
        }
    }
}

FUnknown* TQ16D::activeProject() const
{
    return m_projectRegistry ? m_projectRegistry->getActiveProject() : nullptr;
}

BusList* TQ16D::projectBusList(FUnknown* project)
{
    // Null stands both for a missing project and for one without a list. The lookup is reached
    // only for a key that is known to be present.
    return project && m_projectBusLists.contains(project) ? m_projectBusLists.lookup(project).value : nullptr;
}

void TQ16D::attachProject()
{
    FUnknown* project = activeProject();
    // m_projectPending stays raised on this way out, so onIdle tries again until the registry has
    // an active project.
    if (!project)
        return;
    checkSampleRate(project);
    syncSystemLinkSource(*this);
    if (m_updateHandler)
        m_updateHandler->addDependent(project, this);
    // A change of project may arrive without a detach. The earlier project's bus list stays in
    // m_projectBusLists, so coming back to it takes the reactivation branch below and not a fresh
    // load.
    if (m_attachedProject && m_attachedProject != project)
        followProjectStorage(m_attachedProject, false);
    m_attachedProject = project;
    followProjectStorage(project, true);
    if (projectBusList(project))
        reactivateProjectBuses(project);
    else
        loadProjectBuses(project);
    m_routingPending = true;
    if (RuxZVDM* companion = RuxZVDM::current())
        companion->requestRefresh(true);
    // Lowered last, because the bus lists are loaded with the flag still raised;
    // rebuildAttachedProjectBuses imitates this state.
    m_projectPending = false;
}

// One rack with another rate is enough to push the project's rate to all of them. With the project
// at 48000 and two racks at 48000 and 44100, both get 48000 again; if both already had it, nothing
// would be sent.
void TQ16D::checkSampleRate(FUnknown* project)
{
    OPtr<IHostProject> source = adoptRef(queryInterfaceOf<IHostProject>(project));
    if (!source)
        return;
    const double rate = source->sampleRate();
    bool differs = false;
    // A NaN compares unequal to every rate, so it differs.
    IoUnits::forEachRack([rate, &differs](ITQ16D_Device* rack) { differs = differs || !(TQ16D::of(rack).sampleRate() == rate); });
    if (!differs)
        return;
    OPtr<IHostTiming> timing = lookupHostService<IHostTiming>(hostContext());
    // Without the timing service no rate is applied, and the next check finds the same difference
    // again.
    if (!timing)
        return;
    timing->wait(kSampleRateWait);
    m_sampleRate = rate;
    applySampleRate(rate);
}

// Does nothing unless the project is the attached one. The global buses are stored while the
// project's list and m_attachedProject still exist, as both are gone at the end. Storing or
// dropping the project's own records is up to the caller, which has to do it beforehand.
void TQ16D::detachProject(FUnknown* project)
{
    if (!project || project != m_attachedProject)
        return;
    if (m_updateHandler)
        m_updateHandler->removeDependent(project, this);
    followProjectStorage(project, false);
    DirectMonitorStore(*this).storeGlobalBuses();
    BusListHelpers::deleteBusList(takeProjectList(project));
    m_attachedProject = nullptr;
}

void TQ16D::update(FUnknown* changed, int32 message)
{
    // The same object can arrive through different interface pointers with different addresses, so
    // both sides of each comparison below are reduced to their identity first.
    changed = identityOf(changed);
    // The port registry is served for every message, because it sends its own message numbers; the
    // sources below react to kChanged alone.
    if (changed && changed == identityOf(m_controlRoomAccess.portRegistry())) {
        portRegistryChanged(message);
        return;
    }
    if (changed && message == UValue::kChanged) {
        if (changed == identityOf(m_outputSelectValue.get())) {
            syncMonitorSetup();
            return;
        }
        if (changed == identityOf(m_controlRoomAccess.controlRoom())) {
            controlRoomChanged();
            return;
        }
        if (changed == identityOf(m_ioChangedValue.get())) {
            refitMixerBusRecord();
            refreshDirectMonitorBuses();
            m_routingPending = true;
            if (RuxZVDM* companion = RuxZVDM::current())
                companion->requestRefresh();
            return;
        }
        if (m_attachedProject && changed == identityOf(m_attachedProject)) {
            checkSampleRate(m_attachedProject);
            return;
        }
    }
    for (int32 type : { DirectMonitorInfo::kProjectOutput, DirectMonitorInfo::kOtherChannel }) {
        NameWatches& watches = nameWatches(type);
        for (int32 index = 0; index < watches.names.count(); ++index) {
            // The names and channels of a watch list run in parallel, so the index of the changed
            // name value also finds the channel it belongs to.
            if (!changed || identityOf(watches.names.at(index)) != changed)
                continue;
            if (message == UValue::kDestroyed) {
                // One destroyed name value ends the watches of both types. These calls can change
                // the very list the loop is walking, so the return after them must stay;
                // updateMonitorRouting sets up watches again.
                BusListOperations(*this).unwatchBusNames(DirectMonitorInfo::kProjectOutput, true);
                BusListOperations(*this).unwatchBusNames(DirectMonitorInfo::kOtherChannel, true);
            } else if (message == UValue::kChanged) {
                refreshDirectMonitorChannel(watches.channels.at(index));
                IDirectMonitorPage::rebuildOpenPage();
            }
            return;
        }
    }
    KIV_Device::update(changed, message);
}

void TQ16D::syncMonitorSetup()
{
    // The qualified name reaches the free function. Without it, name lookup would stop at this
    // method, which takes no argument, and the call would not compile. The other RUX:: calls below
    // are qualified for the same reason.
    RUX::syncMonitorSetup(*this);
}

void TQ16D::projectActivated(FUnknown*)
{
    // Only a mark is left here. The attachment happens in onIdle and takes the project that is
    // active by then, not the one passed in.
    m_projectPending = true;
}

// The project's bus list is left in m_projectBusLists, unlike at projectClosed, so a later
// activation finds its buses again.
void TQ16D::projectDeactivated(FUnknown* project)
{
    closeSetupWindow();
    if (m_updateHandler && project)
        m_updateHandler->removeDependent(project, this);
    followProjectStorage(project, false);
    if (project == m_attachedProject)
        m_attachedProject = nullptr;
    if (!project || project != activeProject())
        return;
    // The watches of the bus channels that are still the mixer's go with the project.
    BusListOperations(*this).unwatchBusNames(DirectMonitorInfo::kProjectOutput, false);
    BusListOperations(*this).unwatchBusNames(DirectMonitorInfo::kOtherChannel, false);
}

void TQ16D::onProjectStored(FUnknown* project)
{
    // The argument may be another interface of the active project, hence the comparison by
    // identity. What is passed on is the registry's own pointer, because attachProject filed the
    // bus list under that one and the map looks it up by pointer.
    if (project && identityOf(project) == identityOf(activeProject()) && audioDriverKind() != kOtherDriver)
        DirectMonitorStore(*this).storeProjectBuses(activeProject(), false);
}

void TQ16D::followProjectStorage(FUnknown* project, bool follow)
{
    OPtr<IHostProjectStorage> storage = adoptRef(queryInterfaceOf<IHostProjectStorage>(project));
    if (!storage)
        return;
    if (follow)
        storage->addStorageNotification(this);
    else
        storage->removeStorageNotification(this);
}

void TQ16D::closeSetupWindow()
{
    if (TQ16D_HardwareSetup::MainWindowManager* window = TQ16D_HardwareSetup::MainWindowManager::instance())
        window->closeWindow();
}

void TQ16D::projectClosed(FUnknown* project)
{
    if (!project || project != m_attachedProject)
        return;
    closeSetupWindow();
    // The cache is cleared before detachProject deletes the bus list and forgets the project.
    DirectMonitorStore(*this).clearProjectCache(project);
    detachProject(project);
}

// Sorts the announcements of the Dante module into three groups: some are ignored, some are dealt
// with inside the switch, and whatever breaks out of it reaches the common end, which reads the
// device list again and asks for new routing.
void TQ16D::notify(const char* text, std::int32_t code, std::int64_t value1, std::int64_t value2)
{
    switch (code) {
    case Dante::kRxFlowsChanged:
    case Dante::kTxFlowsChanged:
    case Dante::kPropertiesChanged:
    case Dante::kPullUpStatus:
        return;
    case Dante::kSampleRateStatus:
        onDanteSampleRate(m_danteHandler, text, value2);
        return;
    case Dante::kInterfacesChanged:
        // The entries are dropped but not read again here. Until a later announcement does that
        // the list is empty, which also closes the driver gate, so gated setup items are not sent
        // in the meantime.
        clearDanteDevices();
        m_routingPending = true;
        if (RuxZVDM* companion = RuxZVDM::current())
            companion->requestRefresh();
        return;
    case Dante::kModuleAnnouncement:
        if (value1 == Dante::kModuleTerminated) {
            // A terminated module must not be called any more. With m_danteHandler null, onIdle
            // starts looking for the module again.
            m_danteHandler = nullptr;
            m_danteHandler2 = nullptr;
        }
        if (value1 == Dante::kModuleReady)
            connectCardAddress(communication(), m_danteHandler2);
        if (value1 == Dante::kModuleTerminated || value1 == Dante::kModuleReady || value1 == Dante::kModuleStopping)
            return;
        break;
    default:
        break;
    }
    refreshDanteDevices();
    m_routingPending = true;
    if (RuxZVDM* companion = RuxZVDM::current())
        companion->requestRefresh(code == Dante::kRxChannelsChanged);
    autoSelectCard(m_selectedCardName, m_danteHandler, m_deviceEntries);
}

void TQ16D::rebuildMonitorList()
{
    m_monitorList = MonitorStore::buildMonitorList(m_controlRoomAccess, m_hostStore.get());
}

void TQ16D::followMonitorList()
{
    MonitorStore::followMonitorList(m_monitorList, m_controlRoomAccess, m_hostStore.get());
}

bool TQ16D::isDriverGateOpen()
{
    // The gate is not a stored state but is looked up for each send, so it opens and closes with
    // the driver's device entry without anyone having to switch it.
    return driverDeviceEntry(*this) != nullptr;
}

bool TQ16D::sendDirectMonitorCommand(const uint8* bytes, uint32 length)
{
    return sendThroughGate<TQ16D_EncodeZVDM>(isDriverGateOpen(), communication(), deviceId(), bytes, length);
}

bool TQ16D::sendDirectMonitorClose()
{
    return closeThroughGate<TQ16D_EncodeZVDM>(isDriverGateOpen(), communication(), deviceId());
}

bool TQ16D::setSetupValue(const char8* item, const String& value, const String& unit, bool send)
{
    // A closed gate ends the call before anything is handed on, so false can mean a closed gate as
    // well as a failed send. forceSetupValue is the way round the gate for values that must go out
    // regardless.
    return isDriverGateOpen() && forceSetupValue(item, value, unit, send);
}

bool TQ16D::forceSetupValue(const char8* item, const String& value, const String& unit, bool send)
{
    return sendSetupItem(item, value, unit, send);
}

bool TQ16D::openPropertyPage()
{
    TQ16D_EncodeOpenProperty request(unitKey());
    return request.send(communication(), deviceId(), 0);
}

// Counts the records that are not marked as removed, in the active project's list only.
// directMonitorAt, in contrast, indexes the whole active list with its removed records: of 5
// records with 2 removed this gives 3, while the indices 0 to 4 are all valid there.
int32 TQ16D::directMonitorCount()
{
    BusList* list = projectBusList(activeProject());
    int32 count = 0;
    if (!list)
        return count;
    for (const DirectMonitorInfo* record : *list)
        count += record->removed == 0 ? 1 : 0;
    return count;
}

DirectMonitorInfo* TQ16D::directMonitorAt(int32 n)
{
    BusList& walked = activeBusList();
    return n >= 0 && n < walked.count() ? walked.at(n) : nullptr;
}

// Falls back to the default list when there is no active project or it has no list yet. The
// reference ends with the project's list, so it must not be kept across a call that replaces or
// deletes that list.
BusList& TQ16D::activeBusList()
{
    BusList* list = projectBusList(activeProject());
    return list ? *list : m_defaultBusList;
}

// Counts the channel's ports that reach a rack by at least one route without the flag. Of 6 ports,
// one unknown to the port registry, one with flagged routes only and four with an unflagged route,
// 4 are counted and the result is true.
bool TQ16D::isChannelOnRack(TrackMixer::IMixerObject* channel, int32* count)
{
    OPtr<TrackMixer::IRoutingList> list = channelPorts(channel);
    int32 counted = 0;
    for (int32 slot = 0; list && slot < list->countEntries(); ++slot) {
        const int32 index = m_controlRoomAccess.audioPortIndex(list->getPort(slot));
        if (index < 0)
            continue;
        TxPortList routes;
        collectDriverRoutes(index, routes);
        bool routed = false;
        for (TxPortObject* route : routes) {
            // Each route is deleted in the same pass that examines it, so the loop must not stop
            // at the first hit: the remaining routes would leak.
            routed = routed || !route->flag;
            delete route;
        }
        counted += routed ? 1 : 0;
    }
    // Also written when no port was counted, so the caller's value is replaced by 0 in that case.
    if (count)
        *count = counted;
    return counted > 0;
}

void TQ16D::assignOutputPatch(const OutputPatch& patch, const SpeakerPorts& speakerPorts)
{
    // The lists passed in can be the members themselves, as syncCascadePatch hands them out by
    // reference. Clearing first would then empty the source before it is copied. Each list has its
    // own test, since one may be the member and the other not.
    if (&patch != &m_outputPatch) {
        m_outputPatch.removeAll();
        for (const auto& output : patch)
            m_outputPatch.add(output.key, output.value);
    }
    if (&speakerPorts != &m_speakerPorts) {
        m_speakerPorts.removeAll();
        for (int32 output : speakerPorts)
            m_speakerPorts.add(output);
    }
}

// Carries the values of the given records over to this rack's own records of the same channels.
// The active project's list is searched first and the default list only if that gave no copy. A
// record is never copied onto itself; if the project's list holds the given record, the search
// goes on in the default list.
void TQ16D::adoptMonitorPorts(DirectMonitorInfo* speaker, DirectMonitorInfo* mixer)
{
    for (DirectMonitorInfo* given : { speaker, mixer }) {
        if (!given || given->overCapacity != 0 || given->removed != 0 || !isChannelInMixer(m_controlRoomAccess, given->channel))
            continue;
        for (BusList* list : { projectBusList(activeProject()), &m_defaultBusList }) {
            DirectMonitorInfo* own = list ? findBusOfChannel(*list, given->channel) : nullptr;
            if (own && own != given) {
                DirectMonitorStore::copyBusRecord(*given, *own);
                break;
            }
        }
    }
}

void TQ16D::applyOutputPatch(OutputPatch& patch, SpeakerPorts& speakerPorts, bool flag)
{
    RUX::applyOutputPatch(*this, patch, speakerPorts, flag);
}

int32 TQ16D::fitBusRecordToCapacity(DirectMonitorInfo& record)
{
    return RUX::fitBusRecordToCapacity(*this, record);
}

void TQ16D::refitMixerBusRecord()
{
    RUX::refitMixerBusRecord(*this);
}

void TQ16D::syncCascadePatch(bool flag)
{
    applyOutputPatch(m_outputPatch, m_speakerPorts, flag);
    sendCascadePatches(*this);
}

TrackMixer::IChannelRouting* TQ16D::controlRoomPorts()
{
    if (isEarlyLumbra() || !findMixerChannel(m_controlRoomAccess.controlRoom(), kControlRoomChannel))
        return nullptr;
    // The output object keeps its routing facet alive: the reference of the query goes.
    OPtr<TrackMixer::IChannelRouting> routing
        = adoptRef(queryInterfaceOf<TrackMixer::IChannelRouting>(controlRoomOutput(m_controlRoomAccess)));
    // The caller gets a borrowed pointer: it must not release it, nor use it after the control
    // room's output object has gone.
    return routing.get();
}

// Except for a null channel, count receives the channel's own routed ports whatever the result is.
// The result means something else: a speaker output answers for itself, but for another channel it
// tells whether one of the control room's speaker outputs reaches the rack.
bool TQ16D::feedsMonitor(TrackMixer::IMixerObject* channel, int32* count)
{
    if (!channel)
        return false;
    const bool ownPorts = isChannelOnRack(channel, count);
    if (isChannelClass(channel, kSpeakerOutChannel))
        return ownPorts;
    for (int32 number = 0; number < kControlRoomChannelCount; ++number) {
        TrackMixer::IMixerObject* speakers
            = findNthMixerChannel(m_controlRoomAccess.controlRoom(), kSpeakerOutChannel, number);
        // The speaker outputs are numbered without gaps for this search, so the first missing
        // number ends it.
        if (!speakers)
            break;
        if (isChannelOnRack(speakers, nullptr))
            return true;
    }
    return false;
}

// Subtracts what the active buses occupy from the monitor capacity. Two buses with 2 and 6 routed
// ports take 8 off. The result is not clamped, so buses that need more than the capacity make it
// negative.
int32 TQ16D::freeMonitorChannels()
{
    int32 count = kMonitorCapacity;
    if (!lookupHostService<TrackMixer::IRoutingList>(hostContext()))
        return count;
    bool speakerOut = false;
    for (DirectMonitorInfo* record : activeBusList()) {
        if (!isDirectMonitorCandidate(record->channel, m_controlRoomAccess) || record->type < 0 || !record->channel
            || record->overCapacity != 0 || record->removed != 0)
            continue;
        if (isChannelClass(record->channel, kSpeakerOutChannel)) {
            speakerOut = true;
            continue;
        }
        int32 ports = 0;
        // Only the port count is wanted here; whether the channel feeds the monitor does not
        // affect the sum.
        feedsMonitor(record->channel, &ports);
        count -= ports;
    }
    // The width of the speaker output is taken off once, however many records belong to speaker
    // outputs.
    return speakerOut ? count - speakerOutputWidth(m_controlRoomAccess) : count;
}

// Gives the same kind of sum from what the records hold, so it also counts buses whose channel is
// not resolved. Speaker outputs are recognised by the recorded class name, since there may be no
// channel object to ask.
int32 TQ16D::freeMonitorChannelsOfRecords()
{
    int32 count = kMonitorCapacity;
    bool speakerOut = false;
    for (DirectMonitorInfo* record : activeBusList()) {
        if (record->type < 0 || record->overCapacity != 0 || record->removed != 0)
            continue;
        if (record->className.compare(kSpeakerOutChannel, String::kCaseSensitive) == 0) {
            speakerOut = true;
            continue;
        }
        int32 ports = record->portCount;
        // A resolved channel overrides the recorded count even with 0: a record with 2 ports whose
        // channel has no routed port now takes nothing off.
        if (record->channel)
            isChannelOnRack(record->channel, &ports);
        count -= ports;
    }
    return speakerOut ? count - speakerOutputWidth(m_controlRoomAccess) : count;
}

void TQ16D::getSelectedCardName(String& name)
{
    name.assign(m_selectedCardName);
}

void TQ16D::setSelectedCardName(const String& name)
{
    // The comparison respects case, so a name that differs only in case counts as a new card and
    // asks for new routing.
    if (name.compare(m_selectedCardName, String::kCaseSensitive) == 0)
        return;
    m_selectedCardName.assign(name);
    m_routingPending = true;
    if (RuxZVDM* companion = RuxZVDM::current())
        companion->requestRefresh();
}

// An earlier list of the project is deleted here, so pointers and references to it end with this
// call. The new list belongs to the map, and the caller only fills it.
BusList& TQ16D::enterProjectList(FUnknown* project)
{
    BusListHelpers::deleteBusList(takeProjectList(project));
    auto* list = new BusList;
    m_projectBusLists.add(project, list);
    return *list;
}

// Hands the list over together with its ownership: the map no longer knows it, and the caller has
// to delete it. Null when the project has none.
BusList* TQ16D::takeProjectList(FUnknown* project)
{
    BusList* list = projectBusList(project);
    if (list)
        m_projectBusLists.remove(project);
    return list;
}

bool TQ16D::setDirectMonitorState(TrackMixer::IMixerObject* channel, bool notify, int32 added)
{
    // The helper lives for this one call, here and in the methods that follow, so whatever must
    // outlast the call has to be kept in the rack.
    return BusListOperations(*this).setDirectMonitorState(channel, notify, added);
}

void TQ16D::assignSpeakerOutBus(TrackMixer::IMixerObject* channel, DirectMonitorInfo* record)
{
    BusListOperations(*this).assignSpeakerOutBus(channel, record);
}

bool TQ16D::removeDirectMonitor(DirectMonitorInfo* record, BusList* list)
{
    return BusListOperations(*this).removeDirectMonitor(record, list);
}

void TQ16D::markDirectMonitorRemoved(TrackMixer::IMixerObject* channel)
{
    BusListOperations(*this).markDirectMonitorRemoved(channel);
}

void TQ16D::refreshDirectMonitorChannel(TrackMixer::IMixerObject* channel)
{
    BusListOperations(*this).refreshDirectMonitorChannel(channel);
}

void TQ16D::watchDirectMonitorNames()
{
    BusListOperations(*this).watchDirectMonitorNames();
}

void TQ16D::replaceProjectBusList(ITQ16D_Device* otherRack, FUnknown* project, BusList* source)
{
    BusListOperations(*this).replaceProjectBusList(otherRack, project, source);
}

void TQ16D::copyBusList(BusList* source, BusList* destination)
{
    BusListOperations(*this).copyBusList(source, destination);
}

void TQ16D::addDriverBuses(bool, const ChannelList& channels)
{
    BusListOperations(*this).addDriverBuses(channels);
}

void TQ16D::driverBusesCleared()
{
    BusListOperations(*this).driverBusesCleared();
}

FUnknown* TQ16D::refreshDirectMonitorBuses()
{
    return BusListOperations(*this).refreshDirectMonitorBuses();
}

void TQ16D::reactivateProjectBuses(FUnknown* project)
{
    BusListOperations(*this).reactivateProjectBuses(project);
}

void TQ16D::clearProjectDirectMonitor()
{
    BusListOperations(*this).clearProjectDirectMonitor();
}

void TQ16D::restartOpenProjectBuses()
{
    BusListOperations(*this).restartOpenProjectBuses();
}

void TQ16D::loadProjectBuses(FUnknown* project)
{
    BusListOperations(*this).loadProjectBuses(project);
}

void TQ16D::resolveProjectBuses(FUnknown* project)
{
    BusListHelpers(*this).resolveProjectBuses(project);
}

void TQ16D::clearDefaultBusList()
{
    // The default list is a member and outlives its records, so only the records are deleted.
    // Project lists are created with new in enterProjectList and are deleted as a whole.
    deleteBusRecords(m_defaultBusList);
}

void TQ16D::deleteProjectBusLists()
{
    // Between this loop and removeAll the map holds pointers to deleted lists, so no project list
    // may be looked up in between.
    for (auto& entry : m_projectBusLists)
        BusListHelpers::deleteBusList(entry.value);
    m_projectBusLists.removeAll();
}

} // namespace RUX
