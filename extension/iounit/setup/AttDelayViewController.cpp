/*
 * Runs the attenuation and delay page: its tabs, its preset controls and the row controllers of
 * the monitors. Host notifications arrive in update, which for most changes only marks a refresh
 * as pending; the ticker then calls onIdle, which does the work in stages over several ticks.
 * Settings pass through restoreSettings into the rows, from the host store when the page starts
 * and from a preset later, and sendAllToDevices hands the played monitor's rows to the racks. The
 * values must exist before anything sets them, and close takes down the ticker before what its
 * ticks use.
 */
#include "extension/iounit/setup/AttDelayViewController.h"

#include "extension/iounit/ChannelPorts.h"
#include "extension/iounit/MonitorStore.h"
#include "extension/iounit/SpeakerOutput.h"
#include "extension/iounit/setup/AttDelayMonitorViewController.h"
#include "extension/iounit/setup/PagePresets.h"
#include "extension/iounit/setup/PageTicker.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostValueStore.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IRoutingList.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/runtime/valueobjects/IValue.h"

#include <cstring>

using namespace Quillmark;

namespace RUX_HardwareSetup {

namespace {

// The tabs take the four tags from kFirstTabTag on, so monitor index and tab tag differ by a
// constant: monitor 2 has tag 5. kEditMonitorTag follows as 7.
enum Tag : int32 { kPresetTag,
    kRemoveTag,
    kStoreTag,
    kFirstTabTag,
    kEditMonitorTag = kFirstTabTag + 4,
    kTagCount };

constexpr const char8* kTabNames[AttDelayViewController::kMonitorCount] { "tab_monitorA", "tab_monitorB",
    "tab_monitorC", "tab_monitorD" };
// In monitor order, because findSubController returns the monitor at the index of the matching
// name.
constexpr const char8* kMonitorControllerNames[AttDelayViewController::kMonitorCount] {
    "RUX_AttDelayMonitorViewController_MONITORA", "RUX_AttDelayMonitorViewController_MONITORB",
    "RUX_AttDelayMonitorViewController_MONITORC", "RUX_AttDelayMonitorViewController_MONITORD"
};

} // namespace

AttDelayViewController::AttDelayViewController(IHostServiceDirectory* hostContext, IHostWindowFactory* windows)
    : SetupController(hostContext, true)
    , m_controlRoom(hostContext)
    , m_store(lookupHostService<IHostValueStore>(hostContext))
    , m_updates(lookupHostService<IUpdateHandler>(hostContext))
    , m_sender(m_controlRoom)
    , m_windows(windows)
{
}

// close can run before this as well; a second call finds the members null and m_watching false and
// does nothing more.
AttDelayViewController::~AttDelayViewController()
{
    close();
}

tresult AttDelayViewController::initialize()
{
    values().addListValue(kPresetTag, "preset_edit", nullptr, u"");
    values().addBoolValue(kRemoveTag, "fileminus_btn", false);
    values().addBoolValue(kStoreTag, "fileplus_btn", false);
    for (int32 index = 0; index < kMonitorCount; ++index)
        values().addBoolValue(kFirstTabTag + index, kTabNames[index], index == 0);
    values().addIntValue(kEditMonitorTag, "editmonitor", 0, kMonitorCount - 1, 0);
    for (int32 index = 0; index < kMonitorCount; ++index) {
        // Monitors already made are kept when initialize runs again. One that fails to initialize
        // leaves its slot null, which is why users of m_monitors test the pointer.
        if (m_monitors[size_t(index)])
            continue;
        OPtr<AttDelayMonitorViewController> rows = adoptRef(new AttDelayMonitorViewController(hostContext(), index));
        if (rows->initialize() == kResultOk)
            m_monitors[size_t(index)] = std::move(rows);
    }
    if (m_updates) {
        // Set only when the update handler exists, so close can use m_updates without testing it.
        m_watching = true;
        watchOutputSelect();
        m_updates->addDependent(m_controlRoom.controlRoom(), this);
        m_updates->addDependent(m_controlRoom.portRegistry(), this);
        bindMonitorNames();
    }
    m_presets = adoptRef(new PagePresets(*this, m_presetContent, AttDelayPresets::kListName,
        { kPresetTag, kRemoveTag, kStoreTag }, m_windows.get()));
    m_presets->fillMenu();
    // Needs the monitors made above: the stored settings go straight into their rows.
    restoreSettings(nullptr);
    // Lets the first ticks run a full pass, as if the host had reported a change.
    m_refreshPending = true;
    m_ticker = adoptRef(new PageTicker(kTickMs, [this] { onIdle(); }));
    return kResultOk;
}

void AttDelayViewController::close()
{
    // The tick holds a plain pointer to this page, so the ticker goes before the rest is taken
    // apart.
    m_ticker = nullptr;
    if (m_presets)
        m_presets->close();
    m_presets = nullptr;
    if (!m_watching)
        return;
    m_watching = false;
    dropMonitorNames();
    m_updates->removeDependent(m_outputSelect.get(), this);
    m_updates->removeDependent(m_controlRoom.controlRoom(), this);
    m_updates->removeDependent(m_controlRoom.portRegistry(), this);
    m_outputSelect = nullptr;
}

void AttDelayViewController::watchOutputSelect()
{
    // The old value is unregistered before m_outputSelect is replaced; afterwards its pointer
    // would be gone and the registration would stay.
    if (m_outputSelect)
        m_updates->removeDependent(m_outputSelect.get(), this);
    TrackMixer::IMixerObject* controlRoom = m_controlRoom.controlRoom();
    m_outputSelect = controlRoom ? controlRoom->findValue("outputSelect") : nullptr;
    if (m_outputSelect)
        m_updates->addDependent(m_outputSelect.get(), this);
    else
        setValue(kEditMonitorTag, 0, false);
}

void AttDelayViewController::bindMonitorNames()
{
    if (!m_updates)
        return;
    for (int32 index = 0; index < kMonitorCount; ++index) {
        TrackMixer::IMixerObject* channel = monitorChannel(index);
        IValue* name = channel ? channel->findValue("name") : nullptr;
        // A name already held is skipped, so repeated calls register the page once per monitor. To
        // pick up a changed channel, dropMonitorNames has to run first.
        if (!name || m_monitorNames.count(index))
            continue;
        m_monitorNames[index] = name;
        m_updates->addDependent(name, this);
    }
}

void AttDelayViewController::dropMonitorNames()
{
    if (!m_updates)
        return;
    // The page is unregistered from the names before the map gives them up.
    for (auto& [index, name] : m_monitorNames)
        m_updates->removeDependent(name.get(), this);
    m_monitorNames.clear();
}

void AttDelayViewController::update(FUnknown* changed, int32 message)
{
    // One object can be reached through several interface pointers, so both sides of each
    // comparison below are reduced to their identity.
    changed = identityOf(changed);
    if (!changed || changed == identityOf(m_controlRoom.portRegistry()))
        return;
    // The control room's channels may have changed, so the names are bound anew at once, while the
    // rows wait for the ticks.
    if (message == IDependent::kChanged && changed == identityOf(m_controlRoom.controlRoom())) {
        dropMonitorNames();
        bindMonitorNames();
        m_refreshPending = true;
        return;
    }
    // A change of the played monitor only asks for a refresh; the tab shown stays, since onIdle
    // follows the output select just once.
    if (message == IDependent::kChanged && m_outputSelect && changed == identityOf(m_outputSelect.get())) {
        m_refreshPending = true;
        return;
    }
    for (auto& [index, name] : m_monitorNames) {
        if (changed != identityOf(name.get()))
            continue;
        // A changed name refreshes its monitor's rows directly instead of waiting for a tick.
        if (message == IDependent::kChanged && m_monitors[size_t(index)])
            m_monitors[size_t(index)]->refreshChannels();
        else if (message == IDependent::kDestroyed) {
            // Dropping the names empties the map this loop walks, so the return below must follow
            // without another step of the loop.
            dropMonitorNames();
            bindMonitorNames();
        }
        return;
    }
    if (message == kRefreshMessage)
        m_refreshPending = true;
}

// Tags outside the page's range are refused with kResultFalse. The preset controls get each value
// first, and a refresh follows when they report it as handled.
tresult AttDelayViewController::onValueChanged(int32 tag, IValue& value)
{
    if (tag < 0 || tag >= kTagCount)
        return kResultFalse;
    if (m_presets && m_presets->onValueChanged(tag, value.getValue()))
        m_refreshPending = true;
    return kResultOk;
}

IPlugController* AttDelayViewController::findSubController(const char8* name)
{
    for (int32 index = 0; index < kMonitorCount; ++index) {
        if (name && std::strcmp(name, kMonitorControllerNames[index]) == 0)
            return m_monitors[size_t(index)].get();
    }
    return nullptr;
}

// Null for an index out of range, so an output select that names none of the monitors can be
// passed in directly.
AttDelayMonitorViewController* AttDelayViewController::monitor(int32 index) const
{
    return index >= 0 && index < kMonitorCount ? m_monitors[size_t(index)].get() : nullptr;
}

void AttDelayViewController::onIdle()
{
    // Once, on the first tick, the page opens the tab of the monitor being played.
    if (!m_firstIdleDone) {
        if (m_outputSelect)
            setValue(kEditMonitorTag, m_outputSelect->getValue(), true);
        m_firstIdleDone = true;
    }
    if (!m_refreshPending)
        return;
    // A refresh takes two ticks: availability on the first, rows and preset menu on the second.
    // When the shown monitor has gone, a tick between them switches to monitor A, making three.
    // m_refreshPending stays set until the last stage, which keeps the ticks going.
    if (!m_availabilityDone) {
        m_availabilityDone = true;
        checkAvailability();
        return;
    }
    if (m_tabLost) {
        setValue(kEditMonitorTag, 0, true);
        // Cleared so that the next tick goes on to the rows; m_availabilityDone is still true and
        // keeps the availability check from running again.
        m_tabLost = false;
        for (auto& rows : m_monitors) {
            if (rows)
                rows->updateAvailability();
        }
        return;
    }
    for (auto& rows : m_monitors) {
        if (rows)
            rows->refreshChannels();
    }
    if (m_presets)
        m_presets->fillMenu();
    // Reset together with the pending flag, so the next refresh starts at the first stage again.
    m_availabilityDone = false;
    m_refreshPending = false;
}

// Presets need monitor A to exist, and the played monitor to have a connected port and a supported
// surround format.
bool AttDelayViewController::arePresetsUsable()
{
    if (!monitorChannel(0))
        return false;
    TrackMixer::IMixerObject* played = monitorChannel(m_controlRoom.getOutputSelect());
    if (!played || m_controlRoom.connectedPortCount(played) == 0)
        return false;
    return RUX::isSupportedSurroundFormat(RUX::speakerArrangementOfPorts(RUX::channelPorts(played).get()));
}

void AttDelayViewController::checkAvailability()
{
    const bool presets = arePresetsUsable();
    IValue* editMonitor = getValues().valueObjectByTag(kEditMonitorTag);
    const int32 shown = editMonitor ? editMonitor->getValue() : 0;
    if (m_presets)
        m_presets->enableControls(presets);
    for (int32 index = 0; index < kMonitorCount; ++index) {
        IValue* tab = getValues().valueObjectByTag(kFirstTabTag + index);
        const bool present = monitorChannel(index) != nullptr;
        // Only the shown monitor going makes the page switch to monitor A.
        if (!present && tab && tab->isEnabled() && shown == index)
            m_tabLost = true;
        enableValue(kFirstTabTag + index, present);
    }
}

void AttDelayViewController::sendAllToDevices()
{
    // Only the played monitor is sent; edits to the others stay in the rows and the host store.
    AttDelayMonitorViewController* rows = monitor(m_controlRoom.getOutputSelect());
    if (!rows)
        return;
    std::vector<AttDelaySender::SpeakerRow> set;
    // All rows are collected, even those without a speaker, because sendAll clips the set to the
    // monitor's ports.
    for (int32 speaker = 0; speaker < AttDelayMonitorViewController::kRows; ++speaker)
        set.push_back({ rows->speakerOn(speaker) != 0, rows->levelValue(true, speaker), rows->levelValue(false, speaker) });
    m_sender.sendAll(set);
}

TrackMixer::IMixerObject* AttDelayViewController::monitorChannel(int32 index)
{
    return findNthMixerChannel(m_controlRoom.controlRoom(), RUX::kSpeakerOutChannel, index);
}

// With a null preset the host store is the source and only the rows are set; with a preset the
// values are written to the store as well. Monitors without a channel have their stored speakers
// reset in both cases.
void AttDelayViewController::restoreSettings(FAttributes* preset)
{
    using RUX::MonitorStore;
    MonitorStore store(m_store.get());
    for (int32 index = 0; index < kMonitorCount; ++index) {
        AttDelayMonitorViewController* rows = m_monitors[size_t(index)].get();
        TrackMixer::IMixerObject* channel = monitorChannel(index);
        if (!channel) {
            for (int32 position = 1; position <= AttDelayMonitorViewController::kRows; ++position)
                store.resetSpeaker(index, position);
            continue;
        }
        OPtr<TrackMixer::IRoutingList> ports = RUX::channelPorts(channel);
        String savedType;
        if (preset)
            preset->getString(MonitorStore::keyOf(MonitorStore::kSurroundTypeKey, index).c_str(), savedType);
        else
            store.surroundType(index, savedType);
        // Settings of another format would land on the wrong speakers, so the monitor is passed
        // over and both its rows and its stored values stay as they are.
        if (!ports || !rows
            || savedType.compare(RUX::speakerArrangementOfPorts(ports.get()), String::kCaseSensitive) != 0)
            continue;
        const int32 count = std::min(ports->countEntries(), AttDelayMonitorViewController::kRows);
        for (int32 speaker = 0; speaker < AttDelayMonitorViewController::kRows; ++speaker) {
            const int32 position = speaker + 1;
            // With 6 ports, rows 6 and 7 (positions 7 and 8) are reset in the store, as is a
            // position whose port is missing.
            if (speaker >= count || !ports->getPort(speaker)) {
                store.resetSpeaker(index, position);
                continue;
            }
            if (!preset) {
                // Rows are set only for values the store really has; otherwise they keep what they
                // show.
                int32 on = 1;
                if (store.storedSpeakerSwitch(index, position, on))
                    rows->setSpeakerOn(speaker, on);
                String text;
                if (store.attenuationText(index, position, text))
                    rows->setAttText(speaker, text);
                if (store.delayText(index, position, text))
                    rows->setDelayText(speaker, text);
                continue;
            }
            int32 on = 1;
            if (preset->getInt32(MonitorStore::keyOf(MonitorStore::kSpeakerKey, index, position).c_str(), on)) {
                rows->setSpeakerOn(speaker, on);
                store.setSpeakerSwitch(index, position, on);
            }
            String text;
            const bool attenuation
                = preset->getString(MonitorStore::keyOf(MonitorStore::kAttenuationKey, index, position).c_str(), text);
            store.setAttenuationText(index, position, text);
            if (attenuation)
                rows->setAttText(speaker, text);
            // Emptied so that the attenuation's text cannot be stored as the delay when the preset
            // has no delay.
            text = String();
            const bool delay = preset->getString(MonitorStore::keyOf(MonitorStore::kDelayKey, index, position).c_str(), text);
            store.setDelayText(index, position, text);
            if (delay)
                rows->setDelayText(speaker, text);
        }
    }
}

} // namespace RUX_HardwareSetup
