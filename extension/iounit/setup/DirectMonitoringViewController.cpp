/*
 * Runs the direct-monitoring page on host change messages, Dante events, value changes and menu
 * choices. Much of the resulting work is only marked in dirty flags, which onIdle carries out on
 * the ticker's calls, a bus rebuild ahead of the rest. initialize creates the values and connects
 * everything; value changes are refused until an idle pass has run to its end and set m_ready. The
 * bus list in the shared registry follows the first rack's records, and the matrix rows are built
 * from it. close undoes the connections and takes effect once.
 */
#include "extension/iounit/setup/DirectMonitoringViewController.h"

#include "extension/iounit/ChannelPorts.h"
#include "extension/iounit/DirectMonitorCandidates.h"
#include "extension/iounit/IoUnits.h"
#include "extension/iounit/ITQ16D_Device.h"
#include "extension/iounit/RuxZVDM.h"
#include "extension/iounit/setup/PageTicker.h"
#include "extension/iounit/setup/ChannelMenuTarget.h"
#include "extension/iounit/setup/DirectMonitorBusRegistry.h"
#include "extension/iounit/setup/DirectMonitoringMatrixDef.h"
#include "extension/model/SpeakerArrangementNames.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/headamp/IHandler2.h"
#include "base/modules/host/IHostInputState.h"
#include "base/modules/host/IHostPort.h"
#include "base/modules/host/IPortRegistryNotification.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IRoutingList.h"
#include "base/runtime/valueobjects/IValue.h"
#include "ui/application/menus/IMenuEntry.h"
#include "ui/views/matrix/IMatrixValue.h"

#include <cstdio>

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;
using RUX_HardwareSetup::DirectMonitoring::MatrixDef;
using RUX_HardwareSetup::DirectMonitoring::MatrixRow;

namespace RUX_HardwareSetup {

namespace {

enum Tag : int32 {
    // The strip's three values take the tags 0 to 2, so the page's own begin at 3. From
    // kFirstOptionalTag, 9, on, tags are given out in initialize.
    kStripTag,
    kShowTag = kStripTag + 3,
    kHideTag,
    kAddTag,
    kRemoveTag,
    kAvailableTag,
    kAvailableStateTag,
    kFirstOptionalTag,
};

// The port registry's messages and the host objects' change message.
constexpr int32 kPortsChanged = 100;
constexpr int32 kPortsRenumbered = 101;
constexpr int32 kPortNamed = 103;
constexpr int32 kObjectChanged = 1;

// Dante events: devices come and go, their channels change.
constexpr int32 kDeviceActive = 0;
constexpr int32 kDeviceRemoved = 1;
constexpr int32 kRxChannelsChanged = 3;
constexpr int32 kTxChannelsChanged = 4;

constexpr const char16* kNotConnected = u"Not Connected";
constexpr const char16* kSpeakerIndent = u"        ";
constexpr const char16* kMonitorBusType = u"Studio";
constexpr const char16* kOutputBusType = u"Output";
// A rack with every monitoring channel free has no bus to remove.
constexpr int32 kAllChannelsFree = RUX::ITQ16D_Device::kMonitorCapacity;
constexpr int32 kTextLength = 128;

String formatted(const char* pattern, int32 number, const String& name)
{
    // The pattern's %s needs narrow text, so a copy is converted; a name without narrow text
    // prints as nothing. Longer results are cut to 127 characters.
    String narrow(name);
    narrow.toMultiByte();
    char text[kTextLength] {};
    std::snprintf(text, sizeof text, pattern, int(number), narrow.narrowText() ? narrow.narrowText() : "");
    return String(text);
}

// "channel@device".
String connectionText(const char* channel, const String& device)
{
    String text(channel);
    text.append(u"@");
    text.append(device.text());
    return text;
}

// The handler's name of the rack's receive channel; null when it has none.
const char* channelName(Dante::IHandler2& handler, const RUX::TxPortObject& connection)
{
    // The local string must outlive the call below, because narrowText points into it.
    String device(connection.name);
    device.toMultiByte();
    return device.narrowText() ? handler.getRxChannelName(device.narrowText(), connection.number) : nullptr;
}

} // namespace

DirectMonitoringViewController::DirectMonitoringViewController(IHostServiceDirectory* hostContext)
    : SetupController(hostContext, false)
    , m_controlRoom(hostContext)
    , m_updates(lookupHostService<IUpdateHandler>(hostContext))
    , m_items(hostContext)
{
}

DirectMonitoringViewController::~DirectMonitoringViewController()
{
    // Covers a page that was not closed before; after an earlier close this returns at once.
    close();
}

tresult DirectMonitoringViewController::queryInterface(const FUID& iid, void** obj)
{
    if (obj && iid == kHostControllerId) {
        // Converted first so that the caller gets the address of the IPlugController part, which
        // can differ from this. The added reference is the caller's to release.
        IPlugController* controller = this;
        controller->addRef();
        *obj = controller;
        return kResultOk;
    }
    return SetupController::queryInterface(iid, obj);
}

tresult DirectMonitoringViewController::initialize()
{
    m_strip.addValues(values(), kStripTag);
    for (auto [tag, name] : { std::pair { kShowTag, "show_channels" }, std::pair { kHideTag, "hide_channels" },
             std::pair { kAddTag, "add_channel" }, std::pair { kRemoveTag, "remove_channel" } })
        values().addBoolValue(tag, name, false);
    values().addStringValue(kAvailableTag, "available_channels", u"16");
    values().addBoolValue(kAvailableStateTag, "available_channels_state", false);
    // A tag is used up only when its value could be made. With both menus and the matrix they get
    // 9, 10 and 11 and "reset" gets 12; without the matrix "reset" gets 11. "reset" comes last
    // because onValueChanged takes its tag as the upper bound.
    int32 next = kFirstOptionalTag;
    if (values().addMenuValue(next, "add_channel_menu"))
        m_addMenuTag = next++;
    if (values().addMenuValue(next, "remove_channel_menu"))
        m_removeMenuTag = next++;
    if (values().addMatrixValue(next, "myMatrixValue"))
        m_matrixTag = next++;
    m_resetTag = next;
    values().addBoolValue(m_resetTag, "reset", false);
    // Without a matrix value m_matrix stays null, and the methods that use it test for that.
    OPtr<IMatrixValue> matrix = adoptRef(queryInterfaceOf<IMatrixValue>(values().findValueByTag(m_matrixTag)));
    if (matrix)
        m_matrix = adoptRef(new MatrixDef(*matrix));
    // The functions capture this, so both targets must forget them in close before the page is
    // gone.
    m_addTarget = adoptRef(new ChannelMenuTarget([this](IMenuEntry& entry) { return chooseAdd(entry); }));
    m_removeTarget = adoptRef(new ChannelMenuTarget([this](IMenuEntry& entry) { return chooseRemove(entry); }));
    rebuildBuses();
    m_strip.connect(hostContext(), this);
    m_resetStateDirty = m_matrixDirty = m_interfaceListDirty = true;
    watchHost();
    IDirectMonitorPage::publish(*this);
    // Made last, so that the first idle call finds the values, the strip and the flags in place.
    m_ticker = adoptRef(new PageTicker(kTickMs, [this] { onIdle(); }));
    return kResultOk;
}

void DirectMonitoringViewController::close()
{
    if (m_closed)
        return;
    // Raised before anything is taken down, since onIdle tests it and a nested close must return.
    m_closed = true;
    m_ticker = nullptr;
    IDirectMonitorPage::withdraw(*this);
    DirectMonitorBusRegistry::shared().clear();
    // The matrix value gives up its provider before the page lets go of its own reference.
    if (m_matrix)
        m_matrix->detach();
    m_matrix = nullptr;
    m_items.clear();
    for (ChannelMenuTarget* target : { m_addTarget.get(), m_removeTarget.get() }) {
        if (target)
            target->forget();
    }
    unwatchHost();
    m_strip.disconnect(this);
}

void DirectMonitoringViewController::watchHost()
{
    if (!m_updates)
        return;
    // Records that dependents were added; when the update service is missing it stays false and
    // unwatchHost has nothing to undo.
    m_watching = true;
    IMixerObject* controlRoom = m_controlRoom.controlRoom();
    // Kept in members so that unwatchHost removes the page from the very objects it was added to.
    m_outputSelect = controlRoom ? controlRoom->findValue("outputSelect") : nullptr;
    m_ioChanged = RUX::ioChangedValue();
    for (FUnknown* watched : { static_cast<FUnknown*>(m_controlRoom.portRegistry()),
             static_cast<FUnknown*>(m_controlRoom.mixerObject()), static_cast<FUnknown*>(controlRoom),
             static_cast<FUnknown*>(m_outputSelect.get()), static_cast<FUnknown*>(m_ioChanged.get()) }) {
        if (watched)
            m_updates->addDependent(watched, this);
    }
}

void DirectMonitoringViewController::unwatchHost()
{
    if (!m_watching)
        return;
    m_watching = false;
    // Must name the same objects as the list in watchHost; one added only there would keep the
    // page as its dependent after close.
    for (FUnknown* watched : { static_cast<FUnknown*>(m_controlRoom.portRegistry()),
             static_cast<FUnknown*>(m_controlRoom.mixerObject()), static_cast<FUnknown*>(m_controlRoom.controlRoom()),
             static_cast<FUnknown*>(m_outputSelect.get()), static_cast<FUnknown*>(m_ioChanged.get()) }) {
        if (watched)
            m_updates->removeDependent(watched, this);
    }
    // Released only after the loop, which still needs both.
    m_outputSelect = nullptr;
    m_ioChanged = nullptr;
}

void DirectMonitoringViewController::update(FUnknown* changed, int32 message)
{
    // One object can be reached through different interface pointers, so both sides of each
    // comparison are brought to the object's identity first.
    changed = identityOf(changed);
    if (!changed)
        return;
    // The registry has message numbers of its own, so it is dealt with before the test for
    // kObjectChanged. Renumbered or renamed ports change the matrix's cells, not the set of buses.
    if (changed == identityOf(m_controlRoom.portRegistry())) {
        if (message == kPortsChanged)
            m_strip.refreshInterfaceList();
        if (message == kPortsRenumbered || message == kPortNamed)
            m_resetStateDirty = m_matrixDirty = true;
        return;
    }
    if (message != kObjectChanged)
        return;
    for (FUnknown* watched : { static_cast<FUnknown*>(m_controlRoom.mixerObject()),
             static_cast<FUnknown*>(m_controlRoom.controlRoom()), static_cast<FUnknown*>(m_outputSelect.get()),
             static_cast<FUnknown*>(m_ioChanged.get()) }) {
        // Only marked here, so a burst of messages leads to one rebuild at the next idle call.
        if (watched && changed == identityOf(watched))
            m_busesDirty = true;
    }
}

void DirectMonitoringViewController::notify(const char*, std::int32_t code, std::int64_t value1, std::int64_t)
{
    // Tested before the other codes, and nothing is refreshed, since from here on the module must
    // not be called. Rows built later show channel numbers in place of the module's names.
    if (DanteInterfaceSelector::isModuleStop(code, value1)) {
        m_strip.forgetHandler();
        return;
    }
    if (code == kDeviceActive || code == kDeviceRemoved) {
        m_strip.refreshInterfaceList();
        m_matrixDirty = true;
    }
    // The module's receive channel names appear in "Connected To", so the matrix has to be rebuilt
    // when channels change.
    if (code == kRxChannelsChanged || code == kTxChannelsChanged) {
        rebuildBuses();
        m_matrixDirty = true;
    }
}

tresult DirectMonitoringViewController::onValueChanged(int32 tag, IValue& value)
{
    // Until the first complete idle pass, changes come from the page setting itself up and must
    // not act as user input.
    if (!m_ready || tag < kStripTag || tag > m_resetTag)
        return kResultFalse;
    // The strip is offered every change first; its own tags match none of the tests below, so no
    // early return is needed.
    if (m_strip.valueChanged(tag, value) == DanteInterfaceSelector::kInterfaceChosen) {
        rebuildBuses();
        m_resetStateDirty = m_matrixDirty = true;
    }
    // The buttons act when pressed; the change back to 0 does nothing.
    const bool pressed = value.getValue() != 0;
    if (tag == kShowTag && pressed && m_matrix)
        m_matrix->expandAll(true);
    if (tag == kHideTag && pressed && m_matrix)
        m_matrix->expandAll(false);
    if (tag == kAddTag && pressed)
        openMenu(m_addMenuTag, true);
    if (tag == kRemoveTag && pressed)
        openMenu(m_removeMenuTag, false);
    // Without the module a reset is ignored. The first rack is the one whose records the bus list
    // mirrors.
    if (tag == m_resetTag && pressed && m_strip.handler()) {
        if (RUX::ITQ16D_Device* rack = RUX::IoUnits::firstRack())
            rack->clearProjectDirectMonitor();
        m_resetStateDirty = m_matrixDirty = true;
    }
    return kResultOk;
}

void DirectMonitoringViewController::openMenu(int32 menuTag, bool adding)
{
    // Emptied before each filling, so that an entry's tag is looked up only among the items of the
    // menu opened last.
    m_items.clear();
    if (adding)
        m_items.fillAddMenu(m_controlRoom, DirectMonitorBusRegistry::shared(), m_addTarget.get());
    else
        m_items.fillRemoveMenu(DirectMonitorBusRegistry::shared(), m_removeTarget.get());
    m_items.buildMenu(values().valueObjectByTag(menuTag));
}

tresult DirectMonitoringViewController::chooseAdd(IMenuEntry& entry)
{
    const PopupMenuCordinator::Item* item = m_items.findItem(entry.getTag());
    // The channel and the flag are taken out before m_items.clear(), after which item points to
    // nothing usable.
    IMixerObject* channel = item ? item->channel : nullptr;
    // The item's category tells the kind of bus: the studio category makes a monitor bus, another
    // one an output bus.
    const bool monitor = item && item->category.compare(String(PopupMenuCordinator::kStudioCategory), String::kCaseSensitive) == 0;
    m_items.clear();
    if (!channel)
        return kResultFalse;
    // This entry is provisional: the rebuild marked below replaces the list with what the first
    // rack's records then say.
    DirectMonitorBusRegistry::shared().registerBus(monitor, channel);
    RUX::IoUnits::forEachRack([channel](RUX::ITQ16D_Device* rack) {
        rack->setDirectMonitorState(channel, true, 1);
        rack->watchDirectMonitorNames();
    });
    m_busesDirty = true;
    return kResultOk;
}

tresult DirectMonitoringViewController::chooseRemove(IMenuEntry& entry)
{
    const PopupMenuCordinator::Item* item = m_items.findItem(entry.getTag());
    IMixerObject* channel = item ? item->channel : nullptr;
    // Copied for the same reason as the channel, as the item does not survive the clearing.
    const int32 id = item ? item->id : -1;
    m_items.clear();
    if (!channel)
        return kResultFalse;
    DirectMonitorBusRegistry::shared().unregisterBus(id);
    // Every rack is told, although the page reads only the first one's records.
    RUX::IoUnits::forEachRack([channel](RUX::ITQ16D_Device* rack) {
        rack->markDirectMonitorRemoved(channel);
        rack->watchDirectMonitorNames();
    });
    m_busesDirty = true;
    return kResultOk;
}

uint32 DirectMonitoringViewController::now() const
{
    OPtr<IHostInputState> clock = lookupHostService<IHostInputState>(hostContext());
    // Without the clock service the time is 0 on each call, and the strip's interval then never
    // passes.
    return clock ? uint32(clock->getMilliseconds()) : 0;
}

void DirectMonitoringViewController::onIdle()
{
    if (m_closed)
        return;
    if (m_busesDirty) {
        // Each flag is lowered before its work, so a change reported during the work is kept for
        // the next call.
        m_busesDirty = false;
        rebuildBuses();
        m_resetStateDirty = m_matrixDirty = true;
        // The matrix waits for the next call, which spreads the work; m_ready is not set in this
        // pass either.
        return;
    }
    if (m_matrixDirty) {
        m_matrixDirty = false;
        rebuildMatrix();
    }
    // The strip is polled on each full pass but answers true only when its interval has passed, so
    // the companion is looked at no more often than that.
    if (m_strip.poll(now()))
        takeDriverCompanionState();
    if (m_resetStateDirty) {
        m_resetStateDirty = false;
        refreshResetState();
    }
    if (m_interfaceListDirty) {
        m_interfaceListDirty = false;
        m_strip.fillList();
    }
    m_ready = true;
}

void DirectMonitoringViewController::takeDriverCompanionState()
{
    RUX::RuxZVDM* companion = RUX::RuxZVDM::current();
    if (!companion || !companion->isEnabledChanged())
        return;
    // Cleared whichever way the state changed, so each change is handled once; only switching on
    // leads to a rebuild.
    companion->clearEnabledChanged();
    // Passed off as a change of the control room, which marks the buses. This pass is already
    // beyond that flag, so the rebuild comes with the next call.
    if (companion->isEnabled())
        update(m_controlRoom.controlRoom(), kObjectChanged);
}

void DirectMonitoringViewController::refreshResetState()
{
    if (RUX::ITQ16D_Device* rack = RUX::IoUnits::firstRack())
        enableValue(m_resetTag, rack->directMonitorAt(0) != nullptr);
}

void DirectMonitoringViewController::rebuildBuses()
{
    DirectMonitorBusRegistry::shared().rebuildBusList(m_controlRoom);
}

void DirectMonitoringViewController::rebuildMatrix()
{
    if (!m_matrix || !hostContext())
        return;
    // Read before the rows are cleared, because an empty list always answers true and a collapsed
    // matrix would open at each rebuild.
    const bool expanded = m_matrix->firstBusExpanded();
    m_matrix->clear();
    DirectMonitorBusRegistry& registry = DirectMonitorBusRegistry::shared();
    registry.rebuildBusList(m_controlRoom);
    for (const DirectMonitorBusRegistry::Entry& entry : registry.entries()) {
        // A channel without a title gets no row but keeps its id, so row ids can jump, for example
        // from 0 to 256.
        if (!PopupMenuCordinator::hasTitle(entry.channel))
            continue;
        MatrixRow bus;
        bus.id = entry.id;
        bus.kind = MatrixRow::kBusRow;
        bus.busName = PopupMenuCordinator::busTitle(entry.channel, false);
        bus.busType = String(entry.monitor ? kMonitorBusType : kOutputBusType);
        bus.expanded = expanded;
        // The bus row goes in ahead of its speakers, whose visibility depends on the bus row
        // before them.
        m_matrix->addRow(std::move(bus));
        addBusRows(entry.id, entry.channel);
    }
    // Published once at the end, so the matrix is not told of half-built rows.
    m_matrix->publishRowCount();
    updateAvailableChannels();
}

void DirectMonitoringViewController::addBusRows(int32 busId, IMixerObject* channel)
{
    OPtr<TrackMixer::IRoutingList> ports = RUX::channelPorts(channel);
    int32 made = 0;
    const RowSink add = [&](MatrixRow row) {
        // Counts rows, not speakers, since a speaker gets one row per connection. For bus 128 with
        // two connections on the first speaker and one on the second, the ids are 129, 130 and
        // 131.
        row.id = busId + 1 + made++;
        row.kind = MatrixRow::kSpeakerRow;
        row.parent = busId;
        m_matrix->addRow(std::move(row));
    };
    for (int32 speaker = 0; ports && speaker < ports->countEntries(); ++speaker) {
        MatrixRow row;
        row.busName = String(kSpeakerIndent);
        row.busName.append(String(getSpeakerName(ports->getSpeakerMask(speaker), 0)));
        IHostPort* port = ports->getPort(speaker);
        // A speaker without a port still gets its row, with "Not Connected" as the device port and
        // an empty connection.
        if (!port) {
            row.devicePort = String(kNotConnected);
            row.connectedTo = String(u"");
            add(std::move(row));
            continue;
        }
        row.devicePort = portName(port);
        addConnectionRows(std::move(row), m_controlRoom.audioPortIndex(port), add);
    }
}

String DirectMonitoringViewController::portName(IHostPort* port) const
{
    OPtr<IHostPortNames> names = adoptRef(queryInterfaceOf<IHostPortNames>(m_controlRoom.portRegistry()));
    return String(names ? names->getPortName(port) : u"");
}

void DirectMonitoringViewController::addConnectionRows(MatrixRow row, int32 portIndex, const RowSink& add)
{
    row.connectedTo = String(kNotConnected);
    RUX::TxPortList connections;
    if (RUX::ITQ16D_Device* rack = RUX::IoUnits::firstRack())
        rack->collectDanteChannels(portIndex, connections, nullptr);
    // An unconnected port, or a missing rack, gives one row that keeps "Not Connected" and is not
    // available.
    if (connections.isEmpty())
        add(row);
    Dante::IHandler2* handler = m_strip.handler();
    for (RUX::TxPortObject* connection : connections) {
        // Without the module the channel shows by number, counted from 1 with at least two digits:
        // number 4 on device X reads "05@X".
        if (!handler)
            row.connectedTo = formatted("%02d@%s", connection->number + 1, connection->name);
        else if (const char* name = channelName(*handler, *connection))
            row.connectedTo = connectionText(name, connection->name);
        // A set flag on the connection means that it is not available. The same row object is
        // reused, so this is written for each connection.
        row.available = !connection->flag;
        add(row);
    }
    // The objects in the list belong to this method, which deletes them once the rows have their
    // own copies of the texts.
    for (RUX::TxPortObject* connection : connections)
        delete connection;
}

void DirectMonitoringViewController::updateAvailableChannels()
{
    // Without a rack the count shows as 0. A negative count would turn "available_channels_state"
    // off, while 0 leaves it on.
    const int32 free = RUX::IoUnits::firstRack() ? RUX::firstRackFreeMonitorChannels() : 0;
    setValue(kAvailableStateTag, free >= 0 ? 1 : 0, true);
    char text[kTextLength] {};
    std::snprintf(text, sizeof text, "%d", int(free));
    if (IValue* shown = values().valueObjectByTag(kAvailableTag))
        shown->setTextNotify(String(text).text(), false);
    const bool addable = RUX::canAddDirectMonitorBus();
    // The button and its menu are enabled together, so that neither offers what the other refuses.
    enableValue(kAddTag, addable);
    enableValue(m_addMenuTag, addable);
    enableValue(kRemoveTag, free != kAllChannelsFree);
    enableValue(m_removeMenuTag, free != kAllChannelsFree);
}

} // namespace RUX_HardwareSetup
