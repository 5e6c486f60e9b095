/*
 * Turns the state of the control room into setup items for the racks, with one MonitorPush object
 * per syncMonitorSetup call. Its constructor settles the monitor, its speaker-out channel, the
 * value store and the carrying racks, and run then chooses between noting the channel, a full
 * push, patches alone and a neutral reset. Item names count by speaker number, while stored values
 * are keyed by the slot in the channel plus 1; the speaker table links the two. The rack's current
 * speaker channel is set last, because switchOffUnusedSpeakers still reads the former one from it.
 */
#include "extension/iounit/MonitorSetup.h"

#include "extension/iounit/BassManagement.h"
#include "extension/iounit/ChannelPorts.h"
#include "extension/iounit/DanteDevices.h"
#include "extension/iounit/IoUnits.h"
#include "extension/iounit/MonitorStore.h"
#include "extension/iounit/OutputPatches.h"
#include "extension/iounit/SpeakerOutput.h"
#include "extension/iounit/ITQ16D_Device.h"
#include "extension/model/CR_Device.h"

#include "base/core/templates/TArray.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostValueStore.h"
#include "base/modules/trackmixer/IRoutingList.h"

#include <array>
#include <map>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace RUX {

namespace {

constexpr int32 kMonitorSpeakers = SpeakerPositions::kMostPositions;
constexpr int32 kMonitorOutputs = ITQ16D_Device::kMonitorCapacity;
constexpr const char8* kSwitchOn = "on";
constexpr const char8* kSwitchOff = "off";
constexpr const char8* kNoAlignment = "0";
constexpr const char8* kAttenuationItem = "surround_monitor/monitor_alignment/att";
constexpr const char8* kDelayItem = "surround_monitor/monitor_alignment/delay";

struct SurroundModeWord {
    const char8* format;
    const char8* mode;
};
// The match is on the whole format name, so similar words do not mean the same mode: the host's
// "5.1" gives "7.1", while "LRC+LFE" gives "5.1". A format without a row has no mode word.
constexpr SurroundModeWord kModeWords[] = {
    { "LRC", "3-1" },
    { "LRC+LFE", "5.1" },
    { "LRS", "6.1" },
    { "LRS+LFE", "6.1" },
    { "LRCS", "6.1" },
    { "LRCS+LFE", "6.1" },
    { "Quadro", "7.1" },
    { "Quadro+LFE", "7.1" },
    { "5.0", "7.1" },
    { "5.1", "7.1" },
    { "6.0 Cine", "7.1" },
    { "6.0 Music", "7.1" },
    { "6.1 Cine", "7.1" },
    { "6.1 Music", "7.1" },
    { "7.0 Cine (SDDS)", "7.1" },
    { "7.0 Music (Dolby)", "7.1" },
    { "7.1 Cine (SDDS)", "7.1" },
    { "7.1 Music (Dolby)", "7.1" },
};

std::string monitorItem(const char8* prefix, int32 number)
{
    // Numbers count from 1 and are appended directly: kSpeakerItem with 3 gives
    // "surround_monitor/speaker_setup/speaker3".
    return prefix + std::to_string(number);
}

void setItem(ITQ16D_Device* rack, const std::string& item, const String& value, bool send, const char8* unit = "")
{
    rack->setSetupValue(item.c_str(), value, String(unit), send);
}

OPtr<IHostValueStore> monitorValueStore()
{
    return lookupHostService<IHostValueStore>(IoUnits::extensionHostContext());
}

// The racks that carry a rack receive channel fed by the visible audio port index.
template<class Visit>
void forEachCarrierOf(ITQ16D_Device* asking, int32 index, Visit visit)
{
    // The route objects belong to this function once they are collected. Visitors get only the
    // carrier and the receive channel number, which counts from 0.
    TxPortList routes;
    asking->collectDanteChannels(index, routes, nullptr);
    for (TxPortObject* route : routes) {
        if (ITQ16D_Device* carrier = findRackByDanteName(route->name))
            visit(carrier, route->number);
        // This runs for a route without a matching rack too, so it must stay outside the condition
        // above.
        delete route;
    }
}

// One push of the selected monitor, as the asking rack sees the host.
class MonitorPush {
public:
    explicit MonitorPush(ITQ16D_Device& rack)
        : m_rack(rack)
        , m_controlRoom(IoUnits::extensionHostContext())
        , m_monitor(m_controlRoom.getOutputSelect())
        , m_speakerChannel(selectedSpeakerChannel(m_controlRoom))
        , m_store(monitorValueStore())
    {
        findRackForSpeakerOutput(&m_controlRoom, m_racks);
    }

    void run()
    {
        // The resync request stands left of the && so that it is taken on the primary rack as
        // well; with the operands swapped, the first rack would never make that call. A rack
        // passes if it had a request or is the first one.
        if (!m_rack.takeResyncRequest() && &m_rack != IoUnits::firstRack()) {
            m_rack.setCurrentSpeakerChannel(m_racks.isEmpty() ? nullptr : m_speakerChannel);
            return;
        }
        // The table stays null when the channel has no known speaker layout; the methods below
        // test it before they call speakerAt.
        m_speakerTable = speakerPositions(m_speakerChannel);
        OPtr<IRoutingList> ports = channelPorts(m_speakerChannel);
        // A full push needs both a routing list and at least one carrying rack. The patches go
        // first, since they end by switching speakers off and pushTo then switches the selected
        // ones on.
        if (ports && !m_racks.isEmpty()) {
            syncPatches();
            for (ITQ16D_Device* rack : m_racks)
                pushTo(rack);
            m_rack.setCurrentSpeakerChannel(m_speakerChannel);
            return;
        }
        // Nothing carries the output here. While the control room channel exists the patches are
        // still brought up to date, and the null noted below means that the next run finds no
        // former speaker channel.
        if (findMixerChannel(m_controlRoom.controlRoom(), kControlRoomChannel))
            syncPatches();
        else
            resetMonitorSetup();
        m_rack.setCurrentSpeakerChannel(nullptr);
    }

private:
    void syncPatches()
    {
        syncOutputPatch(m_rack, m_speakerChannel);
        syncSystemLinkSource(m_rack);
        m_rack.syncCascadePatch(false);
        // This has to come before the caller replaces the rack's current speaker channel,
        // otherwise the former and the new monitor would look the same.
        switchOffUnusedSpeakers();
    }

    void pushTo(ITQ16D_Device* rack)
    {
        // Mode, bass management, alignment and input patch go out before the speaker switches. The
        // first two are called even when the channel has no speaker table or no ports.
        sendSurroundMode(rack);
        sendBassManagement(rack);
        sendMonitorAlignment(rack);
        sendInputPatch(rack);
        OPtr<IRoutingList> ports = channelPorts(m_speakerChannel);
        if (!m_speakerTable || !ports)
            return;
        const int32 count = ports->countEntries();
        for (int32 slot = 0; slot < kMonitorSpeakers && slot < count && slot < m_speakerTable->count; ++slot) {
            // The switch is read by slot and sent by speaker. If slot 2 holds speaker 5, the value
            // stored for position 3 decides the item "speaker5". A switch that was never stored
            // counts as on.
            const bool on = MonitorStore(m_store.get()).speakerSwitch(m_monitor, slot + 1) != 0;
            setItem(rack, monitorItem(kSpeakerItem, speakerAt(slot)), String(on ? kSwitchOn : kSwitchOff), slot + 1 == count);
        }
    }

    // Gives a speaker number counted from 1. The caller must have checked that the table is there
    // and that the slot is below its count.
    int32 speakerAt(int32 slot) const { return m_speakerTable->positions[size_t(slot)]; }

    void sendSurroundMode(ITQ16D_Device* rack)
    {
        String format;
        // Without a speaker channel the format stays empty, which yields an empty mode word.
        if (m_speakerChannel)
            format = selectedSpeakerArrangement(m_controlRoom);
        if (m_store) {
            // toWideString changes the string it is called on, so a copy is widened and the format
            // itself stays as it is for the mode lookup.
            String wide(format);
            wide.toWideString();
            m_store->setString16(kBassManagementSection, kSurroundFormatKey, wide.wideText());
        }
        setItem(rack, kSurroundModeItem, String(surroundModeWord(format)), false);
    }

    void sendMonitorAlignment(ITQ16D_Device* rack)
    {
        // For an unsupported arrangement only the two switches are sent, and the second one closes
        // the batch. For a supported one this method leaves both switches alone and sends the
        // values.
        if (!isSelectedArrangementSupported(m_controlRoom)) {
            setItem(rack, kAttenuationSwitchItem, String(kSwitchOff), false);
            setItem(rack, kDelaySwitchItem, String(kSwitchOff), true);
            return;
        }
        OPtr<IRoutingList> ports = channelPorts(m_speakerChannel);
        if (!ports || !m_speakerTable)
            return;
        const int32 count = ports->countEntries();
        MonitorStore values(m_store.get());
        for (int32 slot = 0; slot < kMonitorSpeakers && slot < count && slot < m_speakerTable->count; ++slot) {
            const bool present = ports->getPort(slot) != nullptr;
            // "0" is the fallback for a slot without a port and also for a value that was never
            // stored, since attenuationText and delayText leave the text untouched when they fail.
            String attenuation(kNoAlignment);
            String delay(kNoAlignment);
            if (present) {
                values.attenuationText(m_monitor, slot + 1, attenuation);
                values.delayText(m_monitor, slot + 1, delay);
            }
            setItem(rack, monitorItem(kAttenuationItem, speakerAt(slot)), attenuation, false, "dB");
            setItem(rack, monitorItem(kDelayItem, speakerAt(slot)), delay, slot + 1 == count, "ms");
        }
    }

    void sendInputPatch(ITQ16D_Device* rack)
    {
        OPtr<IRoutingList> ports = channelPorts(m_speakerChannel);
        if (!ports || !m_speakerTable)
            return;
        // The routes are looked up from the given rack, but the items go to whichever racks carry
        // the port. For speaker 3 arriving on receive channel 11, input patch 3 becomes "12" and
        // output patch 12 becomes "sur3". The input item waits with a clear send flag and leaves
        // with the output item that follows it.
        for (int32 slot = 0; slot < ports->countEntries() && slot < m_speakerTable->count; ++slot) {
            const int32 index = m_controlRoom.audioPortIndex(ports->getPort(slot));
            // A port that has no visible audio-port index cannot be routed, so its speaker gets no
            // patch.
            if (index < 0)
                continue;
            const int32 speaker = speakerAt(slot);
            forEachCarrierOf(rack, index, [speaker](ITQ16D_Device* carrier, int32 receive) {
                setItem(carrier, monitorItem(kInputPatchItem, speaker), String(std::to_string(receive + 1).c_str()), false);
                setItem(carrier, monitorItem(kOutputPatchItem, receive + 1), String(("sur" + std::to_string(speaker)).c_str()),
                    true);
            });
        }
    }

    // The speakers of a channel's format: speaker slot (speaker number - 1) -> the visible
    // audio-port index of the channel's port there and its position (1..8) in the channel.
    struct SpeakerPortMap {
        std::array<int32, kMonitorOutputs> ports;
        std::array<int32, kMonitorOutputs> positions;
    };
    SpeakerPortMap speakerPortMap(IMixerObject* channel)
    {
        SpeakerPortMap map;
        // The port -1 marks a speaker that the channel does not have; its position 0 is then never
        // used as a key, because switchOffUnusedSpeakers skips negative ports first.
        map.ports.fill(-1);
        map.positions.fill(0);
        const SpeakerPositions* table = speakerPositions(channel);
        OPtr<IRoutingList> ports = channelPorts(channel);
        for (int32 slot = 0; table && ports && slot < ports->countEntries() && slot < table->count; ++slot) {
            // The result is indexed by speaker, not by slot: speaker 7 in slot 3 fills entry 6
            // with its port index and position 4. The table's speaker numbers must lie in
            // 1..kMonitorOutputs.
            const auto speaker = size_t(table->positions[size_t(slot)] - 1);
            map.ports[speaker] = m_controlRoom.audioPortIndex(ports->getPort(slot));
            map.positions[speaker] = slot + 1;
        }
        return map;
    }

    // The speakers of the racks that neither the monitor before nor the new one keeps on go
    // off.
    void switchOffUnusedSpeakers()
    {
        // Each rack starts with no speaker in use, so a rack that carries none of the kept
        // speakers has all of them switched off.
        std::map<ITQ16D_Device*, std::array<bool, kMonitorSpeakers>> used;
        IoUnits::forEachRack([&used](ITQ16D_Device* rack) { used[rack].fill(false); });
        const SpeakerPortMap before = speakerPortMap(m_rack.currentSpeakerChannel());
        const SpeakerPortMap now = speakerPortMap(m_speakerChannel);
        MonitorStore values(m_store.get());
        for (int32 slot = 0; slot < kMonitorSpeakers; ++slot) {
            // A speaker is kept only if it sits on the same port in both monitors and its stored
            // switch is on. Speaker 3 moving from port 12 to port 14 goes off here, and pushTo may
            // switch it on again on the racks that carry the new output.
            const int32 index = now.ports[size_t(slot)];
            // The switch is stored by the speaker's position in the channel, counted from 1,
            // as every writer keys it.
            if (index < 0 || index != before.ports[size_t(slot)]
                || values.speakerSwitch(m_monitor, now.positions[size_t(slot)]) == 0)
                continue;
            forEachCarrierOf(&m_rack, index, [&used, slot](ITQ16D_Device* carrier, int32) {
                // The test keeps operator[] from adding an entry for a carrier that forEachRack
                // did not visit.
                if (used.count(carrier))
                    used[carrier][size_t(slot)] = true;
            });
        }
        for (auto& [rack, slots] : used) {
            // Ends as the highest slot that goes off. With only slots 0 and 7 in use it is 6, so
            // "speaker7" carries the send flag; with all slots in use it stays -1 and nothing is
            // sent.
            int32 last = -1;
            for (int32 slot = 0; slot < kMonitorSpeakers; ++slot)
                last = slots[size_t(slot)] ? last : slot;
            // The batch leaves with its last item, whichever speaker that is.
            for (int32 slot = 0; slot < kMonitorSpeakers; ++slot) {
                if (!slots[size_t(slot)])
                    setItem(rack, monitorItem(kSpeakerItem, slot + 1), String(kSwitchOff), slot == last);
            }
        }
    }

    ITQ16D_Device& m_rack;
    // Members are initialised in the order of declaration, and the monitor and speaker channel
    // below are read from the control room, so it must stay ahead of them.
    CR_Device m_controlRoom;
    int32 m_monitor;
    IMixerObject* m_speakerChannel;
    OPtr<IHostValueStore> m_store;
    TArray<ITQ16D_Device*> m_racks;
    const SpeakerPositions* m_speakerTable { nullptr };
};

} // namespace

const char8* surroundModeWord(const String& format)
{
    for (const SurroundModeWord& word : kModeWords) {
        // The returned word is a string literal from the table, so callers may keep the pointer.
        if (format.compare(String(word.format), String::kCaseSensitive) == 0)
            return word.mode;
    }
    return "";
}

void syncMonitorSetup(ITQ16D_Device& rack)
{
    MonitorPush(rack).run();
}

void resetSpeakerSetup(ITQ16D_Device* rack)
{
    for (int32 number = 1; number <= kMonitorOutputs; ++number) {
        // There are more outputs than speakers to cover, so the speaker and input patch items stop
        // at kMonitorSpeakers while the output patches run on. The last output patch sends the
        // batch.
        if (number <= kMonitorSpeakers) {
            setItem(rack, monitorItem(kSpeakerItem, number), String(kSwitchOff), false);
            setItem(rack, monitorItem(kInputPatchItem, number), String(kSwitchOff), false);
        }
        setItem(rack, monitorItem(kOutputPatchItem, number), String(kSwitchOff), number == kMonitorOutputs);
    }
}

void resetMonitorSetup()
{
    IoUnits::forEachRack([](ITQ16D_Device* rack) {
        // The mode and the three switches are set with the send flag clear and leave with the
        // batch that resetSpeakerSetup closes. Placed after that call, they would wait for some
        // later send.
        setItem(rack, kSurroundModeItem, String(""), false);
        for (const char8* item : { kBassSwitchItem, kAttenuationSwitchItem, kDelaySwitchItem })
            setItem(rack, item, String(kSwitchOff), false);
        resetSpeakerSetup(rack);
    });
}

} // namespace RUX
