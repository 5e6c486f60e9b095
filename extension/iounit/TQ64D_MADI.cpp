/*
 * Drives one MADI and Dante unit: it follows the host's active project, the port registry and the
 * Dante module, and turns their reports into setup items and direct-monitoring commands. The Dante
 * device list and the selected card name are the state that most paths share; together they decide
 * whether the gate is open, and a closed gate holds back all setup values but the forced ones.
 * Project activation and routing events only set flags, which a later onIdle call works off.
 */
#include "extension/iounit/TQ64D_MADI.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/iounit/DanteDevices.h"
#include "extension/iounit/IoUnits.h"
#include "extension/iounit/OutputPatches.h"
#include "extension/iounit/ProjectNotificationLink.h"
#include "extension/iounit/RuxZVDM.h"
#include "extension/iounit/SpeakerOutput.h"
#include "extension/iounit/ITQ16D_Device.h"
#include "extension/iounit/TQ64D_MADI_EncodeZVDM.h"
#include "extension/model/MixerChildLookup.h"
#include "extension/settings/unit/SetupDeviceTQ64D.h"
#include "extension/setup/TQ64D_MainWindowManager.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/headamp/IHandler2.h"
#include "base/modules/host/IHostPort.h"
#include "base/modules/host/IHostPortList.h"
#include "base/modules/host/IHostPortOwner.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostValueStore.h"
#include "base/runtime/valueobjects/UValue.h"

#include <string>

using namespace Quillmark;
using RUX::DanteDeviceInfo;
using RUX::TxPortList;
using RUX::TxPortObject;

namespace VAMO {

KIV_DeviceFactory TQ64D_MADI::deviceFactory()
{
    KIV_DeviceFactory factory { &create, &ITQ64D_MADI_Device::iid };
    factory.roles = { RUX::IoUnits::kFirstDeviceKey, RUX::IoUnits::kLastDeviceKey };
    // First and last kind are equal, so the range holds this one kind, while the device keys span
    // the same range as the I/O racks.
    factory.unitKinds = { RUX::IoUnits::kMadiDanteUnitKind, RUX::IoUnits::kMadiDanteUnitKind };
    factory.remotePortBits = RUX::IoUnits::kRemotePortBits;
    factory.monitorPortBits = RUX::IoUnits::kMonitorPortBits;
    factory.createSetupWindow = &SetupWindowManager::create<TQ64D_HardwareSetup::MainWindowManager>;
    return factory;
}

OPtr<KIV_Device> TQ64D_MADI::create(IHostServiceDirectory* hostContext, IUnitCommunication* communication,
    int32 unitId, int32 deviceKey, uint64 unitDescriptor)
{
    const bool unitKey = deviceKey >= RUX::IoUnits::kFirstDeviceKey && deviceKey <= RUX::IoUnits::kLastDeviceKey;
    // The kind is read from the low 16 bits alone: a descriptor 0x12340050 is judged as 0x50,
    // whatever stands above. A key outside the range gives null for any kind.
    if (!unitKey || int32(unitDescriptor & 0xFFFF) != RUX::IoUnits::kMadiDanteUnitKind)
        return nullptr;
    return adoptRef<KIV_Device>(new TQ64D_MADI(hostContext, communication, unitId, deviceKey, unitDescriptor));
}

TQ64D_MADI::TQ64D_MADI(IHostServiceDirectory* hostContext, IUnitCommunication* communication, int32 unitId,
    int32 deviceKey, uint64 unitDescriptor)
    : KIV_Device(hostContext, communication, unitId, deviceKey, unitDescriptor)
    , m_controlRoom(hostContext)
    , m_hostStore(lookupHostService<IHostValueStore>(hostContext))
    , m_projectRegistry(lookupHostService<IHostProjectRegistry>(hostContext))
    , m_updateHandler(lookupHostService<IUpdateHandler>(hostContext))
{
}

TQ64D_MADI::~TQ64D_MADI()
{
    if (m_hostStore) {
        // The narrowing works on a copy, so the member keeps its own form. Section and key are
        // those of ITQ16D_Device, so units that use them share one stored name and the last write
        // wins.
        String narrow(m_selectedCard);
        narrow.toMultiByte();
        m_hostStore->setString(RUX::ITQ16D_Device::kStoreSection, RUX::ITQ16D_Device::kSelectedCardKey, narrow.narrowText());
    }
    if (m_updateHandler && m_watchedProject)
        m_updateHandler->removeDependent(m_watchedProject, this);
    m_watchedProject = nullptr;
    if (m_danteHandler) {
        RUX::releaseDanteHandler(m_danteHandler2, true);
        // The device leaves as listener while the handler pointer is still set; both pointers are
        // cleared afterwards.
        m_danteHandler->removeListener(this);
    }
    m_danteHandler = nullptr;
    m_danteHandler2 = nullptr;
    if (m_projectLink) {
        // The link is cut from this device before the host is asked to drop it, as the link is an
        // object of its own that the host may still hold.
        m_projectLink->forget();
        if (m_projectRegistry)
            m_projectRegistry->removeProjectNotification(m_projectLink.get());
    }
    if (m_updateHandler && m_controlRoom.portRegistry())
        m_updateHandler->removeDependent(m_controlRoom.portRegistry(), this);
    clearDanteDevices();
}

tresult TQ64D_MADI::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IProjectNotification>(iid, this, obj) || answerInterface<IPortRegistryNotification>(iid, this, obj)
        || answerInterface<ITQ64D_MADI_Device>(iid, this, obj))
        return kResultOk;
    return KIV_Device::queryInterface(iid, obj);
}

bool TQ64D_MADI::initialize()
{
    // The name starts empty, so a missing store or a failed read leaves no card selected rather
    // than an old one.
    m_selectedCard.assign("");
    char8 stored[RUX::ITQ16D_Device::kStoredTextLength] {};
    if (m_hostStore
        && m_hostStore->getString(RUX::ITQ16D_Device::kStoreSection, RUX::ITQ16D_Device::kSelectedCardKey, stored,
               RUX::ITQ16D_Device::kStoredTextLength)
            == kResultOk)
        m_selectedCard.assign(stored);
    setSetupDevice(adoptRef(new SetupDeviceTQ64D(hostContext(), communication(), uint32(deviceId()))).get());
    if (m_updateHandler && m_controlRoom.portRegistry())
        m_updateHandler->addDependent(m_controlRoom.portRegistry(), this);
    updateSystemLinkSource();
    if (m_projectRegistry) {
        m_projectLink = adoptRef(new RUX::ProjectNotificationLink(this));
        m_projectRegistry->addProjectNotification(m_projectLink.get());
        // A project that became active before the registration above is announced by hand, so that
        // the next idle call attaches it too.
        if (FUnknown* active = m_projectRegistry->getActiveProject())
            projectActivated(active);
    }
    markInitialized();
    return true;
}

void TQ64D_MADI::onIdle()
{
    KIV_Device::onIdle();
    // Reaching the module ends this idle call, and the project waits for the next one. While the
    // module stays out of reach, the project is attached without it.
    if (!m_danteHandler && reachDanteModule())
        return;
    attachActiveProject();
    if (m_systemLinkRefresh) {
        // Cleared before the update runs, so that a request raised meanwhile is kept for the next
        // idle call.
        m_systemLinkRefresh = false;
        updateSystemLinkSource();
    }
}

bool TQ64D_MADI::reachDanteModule()
{
    if (!RUX::findDanteHandlers(hostContext(), m_danteHandler, m_danteHandler2))
        return false;
    m_danteHandler->addListener(this);
    RUX::connectCardAddress(communication(), m_danteHandler2);
    // The list has to be read before the card is chosen, because autoSelectCard picks with its
    // help.
    rebuildDanteDevices();
    RUX::autoSelectCard(m_selectedCard, m_danteHandler, m_danteDevices);
    m_fullResend = true;
    return true;
}

void TQ64D_MADI::attachActiveProject()
{
    FUnknown* active = m_projectRegistry ? m_projectRegistry->getActiveProject() : nullptr;
    // The pending flag survives while no project is active, so the attachment is tried again on
    // each idle call.
    if (!m_projectPending || !active)
        return;
    OPtr<IHostProject> project = adoptRef(queryInterfaceOf<IHostProject>(active));
    const double rate = project ? project->sampleRate() : 0;
    // projectActivated sets the last rate to 0, so the first attachment at 48000 sends it; a later
    // report of 48000 sends nothing.
    if (project && rate != m_lastSampleRate) {
        sendSampleRate(rate);
        m_lastSampleRate = rate;
    }
    updateSystemLinkSource();
    m_watchedProject = active;
    if (m_updateHandler)
        m_updateHandler->addDependent(active, this);
    refreshSystemLinkAndRouting();
    m_projectPending = false;
}

void TQ64D_MADI::projectActivated(FUnknown*)
{
    m_projectPending = true;
    m_lastSampleRate = 0;
}

void TQ64D_MADI::projectDeactivated(FUnknown* project)
{
    if (m_updateHandler && project)
        m_updateHandler->removeDependent(project, this);
    // With no watched project left, neither projectClosed nor the destructor removes the same
    // dependency a second time.
    m_watchedProject = nullptr;
}

void TQ64D_MADI::projectClosed(FUnknown* project)
{
    if (project && project == m_watchedProject)
        projectDeactivated(project);
}

void TQ64D_MADI::onPortRegistered(IHostPortList* registry, int32 attribute, IHostPort* port)
{
    if (attribute != kPortNamed || m_synclaneOutSeen)
        return;
    OPtr<IHostPortNames> names = adoptRef(queryInterfaceOf<IHostPortNames>(registry));
    const char16* name = names && port ? names->getPortName(port) : nullptr;
    // The name is only noted here. The registry's next kPortNamed message, handled in update,
    // sends the source again and clears the flag, so a later registration can set it anew.
    m_synclaneOutSeen = name && JLU::textEquals(name, RUX::kSynclaneOutPort);
}

void TQ64D_MADI::update(FUnknown* changed, int32 message)
{
    // One object may be reached through different interface pointers, so both sides are reduced to
    // their identity before they are compared.
    changed = identityOf(changed);
    if (changed && changed == identityOf(m_controlRoom.portRegistry())) {
        if (message == kPortsChanged) {
            if (RUX::audioDriverKind() == RUX::kOtherDriver) {
                if (m_danteHandler2)
                    m_danteHandler2->unlockConfig();
            } else {
                RUX::connectCardAddress(communication(), m_danteHandler2);
            }
        } else if (message == kPortNamed && m_synclaneOutSeen) {
            updateSystemLinkSource();
            m_synclaneOutSeen = false;
        }
        return;
    }
    // Whether the sender is a project is found by asking for the interface, not by comparing it
    // with the watched project.
    OPtr<IHostProject> project = adoptRef(queryInterfaceOf<IHostProject>(changed));
    if (message == UValue::kChanged && project) {
        const double rate = project->sampleRate();
        if (rate != m_lastSampleRate) {
            sendSampleRate(rate);
            m_lastSampleRate = rate;
        }
        return;
    }
    KIV_Device::update(changed, message);
}

void TQ64D_MADI::notify(const char* text, std::int32_t code, std::int64_t value1, std::int64_t)
{
    switch (code) {
    case Dante::kRxFlowsChanged:
    case Dante::kTxFlowsChanged:
    case Dante::kPropertiesChanged:
    case Dante::kPullUpStatus:
        // These events end here: the device list is not read again and the routing is not flagged.
        return;
    case Dante::kSampleRateStatus: {
        const int32 kind = m_danteHandler && text ? m_danteHandler->getDeviceKind(text) : 0;
        const DanteDeviceInfo* card = RUX::findIoUnitDeviceInfo();
        // A rate counts only when it comes from a card of the computer whose name equals, case
        // included, that of the entry found for the I/O units. Reports of other devices are
        // dropped.
        if ((kind == DanteDeviceInfo::kVirtualSoundcard || kind == DanteDeviceInfo::kMakersCard) && card
            && card->name.compare(String(text), String::kCaseSensitive) == 0)
            sendSampleRate(double(uint64(value1)));
        return;
    }
    case Dante::kInterfacesChanged:
        // An empty list also closes the gate, so setup values that pass through it are refused
        // until a later event fills the list again.
        clearDanteDevices();
        refreshSystemLinkAndRouting();
        return;
    case Dante::kModuleAnnouncement:
        if (value1 == Dante::kModuleTerminated) {
            // With the handler null, onIdle starts looking for the module again.
            m_danteHandler = nullptr;
            m_danteHandler2 = nullptr;
            return;
        }
        if (value1 == Dante::kModuleStopping)
            return;
        if (value1 == Dante::kModuleReady) {
            RUX::connectCardAddress(communication(), m_danteHandler2);
            return;
        }
        // Any other announcement is treated like an event not listed here and leads to the rebuild
        // below.
        break;
    default:
        break;
    }
    rebuildDanteDevices();
    refreshSystemLinkAndRouting();
    // autoSelectCard changes the name in place, so the old one is copied first; the close command
    // goes out only when the choice differs.
    const String before(m_selectedCard);
    RUX::autoSelectCard(m_selectedCard, m_danteHandler, m_danteDevices);
    if (m_selectedCard.compare(before, String::kCaseSensitive) != 0)
        sendDirectMonitorClose();
}

void TQ64D_MADI::refreshSystemLinkAndRouting()
{
    // Only a flag is set, so several events between two idle calls cost one update of the system
    // link.
    m_systemLinkRefresh = true;
    if (RUX::RuxZVDM* companion = RUX::RuxZVDM::current())
        companion->requestRefresh();
}

bool TQ64D_MADI::isGateOpen()
{
    // The entry is looked up on every call, so the gate follows each rebuild and each change of
    // card without a state of its own.
    return RUX::driverEntryOf(m_danteDevices, m_selectedCard) != nullptr;
}

bool TQ64D_MADI::sendDirectMonitorCommand(const uint8* bytes, uint32 length)
{
    return sendThroughGate<TQ64D_MADI_EncodeZVDM>(isGateOpen(), communication(), deviceId(), bytes, length);
}

bool TQ64D_MADI::sendDirectMonitorClose()
{
    return closeThroughGate<TQ64D_MADI_EncodeZVDM>(isGateOpen(), communication(), deviceId());
}

bool TQ64D_MADI::setSetupValue(const char8* item, const String& value, const String& unit, bool send)
{
    // A closed gate answers false before anything is sent.
    return isGateOpen() && forceSetupValue(item, value, unit, send);
}

bool TQ64D_MADI::forceSetupValue(const char8* item, const String& value, const String& unit, bool send)
{
    return sendSetupItem(item, value, unit, send);
}

void TQ64D_MADI::setSelectedCardName(const String& name)
{
    if (name.compare(m_selectedCard, String::kCaseSensitive) == 0)
        return;
    // The close command must go before the name changes, because the gate is judged by the
    // selected card: afterwards it would be tested against the new one.
    sendDirectMonitorClose();
    m_selectedCard.assign(name);
    refreshSystemLinkAndRouting();
}

bool TQ64D_MADI::isOwnName(const String& name)
{
    return name.compare(RUX::unitDanteName(this), String::kIgnoreCase) == 0;
}

bool TQ64D_MADI::danteChannelForPort(int32 port, int32* channel)
{
    DanteDeviceInfo* card = RUX::driverEntryOf(m_danteDevices, m_selectedCard);
    TxPortObject* source = card ? card->source(port) : nullptr;
    // With the card's receive channel 3 fed by this unit's transmit channel 7, port 3 gives 7.
    // Without a source, or with another device as source, the result is false and channel stays
    // untouched.
    if (!source || !isOwnName(source->name))
        return false;
    if (channel)
        *channel = source->number;
    return true;
}

void TQ64D_MADI::collectDanteChannels(int32 transmitChannel, TxPortList& list)
{
    DanteDeviceInfo* card = RUX::driverEntryOf(m_danteDevices, m_selectedCard);
    if (!card || card->name.isEmpty())
        return;
    for (DanteDeviceInfo* entry : m_danteDevices) {
        if (!entry->active || entry->type != DanteDeviceInfo::kOtherDevice || !isOwnName(entry->name))
            continue;
        for (auto& receive : entry->channels) {
            const TxPortObject* source = receive.value;
            // This is the opposite direction to danteChannelForPort: when the unit's receive
            // channel 5 is fed by the card's channel 2, asking for 2 adds a record with number 5.
            // The caller has to delete the records.
            if (receive.key < entry->channelCount && source->number == transmitChannel
                && source->name.compare(card->name, String::kIgnoreCase) == 0)
                list.add(new TxPortObject { receive.key, entry->name, false });
        }
        // The first active entry with the unit's name settles the search, even when it added
        // nothing.
        return;
    }
}

void TQ64D_MADI::sendSampleRate(double rate)
{
    // The forced form is used so that the rate reaches the unit while the gate is closed.
    forceSetupValue(RUX::kSampleRateItem, String(RUX::sampleRateText(rate)), String(RUX::kSampleRateUnit), true);
}

void TQ64D_MADI::updateSystemLinkSource()
{
    // The link is switched off first, so it stays off when no route is found below.
    setSetupValue(RUX::kSystemLinkItem, String("off"), String(""), true);
    bool applied = false;
    OPtr<IHostPortOwner> synclane = RUX::synclaneObject();
    IHostPortList* ports = m_controlRoom.portRegistry();
    int32 others = 0;
    for (int32 index = 0; synclane && ports && index < ports->countPorts(); ++index) {
        IHostPort* port = ports->getPort(index);
        if (!port || !port->isKind(IHostPort::kAudioKind) || port->isHidden())
            continue;
        if (!synclane->ownsPort(port)) {
            // Counts the visible audio ports ahead of the Synclane port; that count is then used
            // as the card's transmit channel. Hidden ports and other kinds do not count.
            ++others;
            continue;
        }
        TxPortList routes;
        collectDanteChannels(others, routes);
        for (TxPortObject* route : routes) {
            // Channels count from 0 inside and from 1 in the item. With two other ports ahead,
            // channel 2 is searched; if it feeds receive channel 5, "6" is sent and 5 is kept.
            // With several routes the last one stands.
            setSetupValue(RUX::kSystemLinkItem, String(std::to_string(route->number + 1).c_str()), String(""), true);
            m_systemLinkChannel = route->number;
            applied = true;
            delete route;
        }
        // Only the first visible Synclane port is looked at, whether or not it had a route.
        break;
    }
    if (!applied)
        m_systemLinkChannel = -1;
}

void TQ64D_MADI::rebuildDanteDevices()
{
    // Cleared before the handler is tested, so without a handler the list ends empty instead of
    // out of date.
    clearDanteDevices();
    if (!m_danteHandler)
        return;
    RUX::readDanteDevices(m_danteHandler, m_danteDevices);
    fillMappings();
}

// The first rebuild fills both mappings of this unit's receive channels, every later one
// only the current mapping, so that the changes since the first show.
void TQ64D_MADI::fillMappings()
{
    for (DanteDeviceInfo* entry : m_danteDevices) {
        if (!entry->active || !isOwnName(entry->name))
            continue;
        const bool both = m_previousMapping.empty();
        if (!both)
            m_currentMapping.clear();
        for (int32 receive = 0; receive < entry->channelCount; ++receive) {
            const TxPortObject* source = entry->source(receive);
            // A receive channel without a source is entered as -1, so a lost route shows as a
            // change, for example from 4 to -1.
            const int32 number = source ? source->number : -1;
            m_currentMapping.emplace(receive, number);
            if (both)
                m_previousMapping.emplace(receive, number);
        }
    }
}

void TQ64D_MADI::clearDanteDevices()
{
    // The list holds plain pointers and this device owns the entries. A pointer got from
    // driverEntryOf ends here, so it must not be kept across a rebuild.
    for (DanteDeviceInfo* entry : m_danteDevices)
        delete entry;
    m_danteDevices.removeAll();
}

} // namespace VAMO
