/*
 * Keeps the speaker values of the control room's monitors in the host's value store and mirrors
 * them in MonitorInfo records. buildMonitorList fills the records once, and followMonitorList
 * later compares channel pointers to see which monitors went, came or moved up, and carries the
 * stored values along. Callers pass an index from 0 and the keys use index + 1, while positions
 * count from 1 throughout. Failed reads leave the caller's variable alone, so defaults are set
 * before reading; without a store, writes do nothing.
 */
#include "extension/iounit/MonitorStore.h"

#include "extension/iounit/ChannelPorts.h"
#include "extension/iounit/DirectMonitorInfo.h"
#include "extension/iounit/SpeakerOutput.h"
#include "extension/model/CR_Device.h"

#include "base/modules/host/IHostValueStore.h"
#include "base/modules/trackmixer/IRoutingList.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace Quillmark;

namespace RUX {

namespace {

constexpr int32 kMonitorKeyLength = 64;
// A stored text is read into this many units, terminator included.
constexpr int32 kMonitorTextLength = DirectMonitorInfo::kNameLength;
constexpr const char16* kZeroText = u"0.0";

// The key of a monitor number and, for the keys of a speaker, its position.
struct MonitorKey {
    MonitorKey(const char* format, int32 monitor, int32 position = 0)
    {
        // Both numbers are always passed. A format that names only the monitor ignores the second
        // one, so the same constructor serves both sorts of key. Longer keys are cut to the buffer
        // size, terminator included.
        std::snprintf(text, sizeof text, format, int(monitor), int(position));
    }
    // Used as MonitorKey(...).text, this buffer lives only until the end of the full expression.
    // Pass it straight to a call and do not keep the pointer.
    char8 text[kMonitorKeyLength];
};

// The leading decimal number of a UTF-16 text, as the C library reads it; 0 when there is
// none.
double parseDecimal(const char16* text)
{
    // strtod needs narrow text. Copying stops at the first unit outside ASCII, so "-3.5" gives
    // -3.5 and an empty text gives 0.
    std::string narrow;
    for (; *text && *text < 0x80; ++text)
        narrow.push_back(char(*text));
    return std::strtod(narrow.c_str(), nullptr);
}

TrackMixer::IMixerObject* speakerOutChannel(CR_Device& controlRoom, int32 index)
{
    return findNthMixerChannel(controlRoom.controlRoom(), kSpeakerOutChannel, index);
}

} // namespace

std::string MonitorStore::keyOf(const char8* format, int32 index, int32 position)
{
    // The text is copied into the returned string, so it outlives the temporary key. Index 0 with
    // position 3 names monitor 1, speaker position 3.
    return MonitorKey(format, index + 1, position).text;
}

std::vector<MonitorInfo> MonitorStore::buildMonitorList(CR_Device& controlRoom, IHostValueStore* store)
{
    // The list has kMonitorCount records even when the host has fewer monitors; a missing one
    // keeps a null channel and the default values, all speakers on and no alignment.
    std::vector<MonitorInfo> list(kMonitorCount);
    for (int32 index = 0; index < kMonitorCount; ++index) {
        MonitorInfo& record = list[size_t(index)];
        record.channel = speakerOutChannel(controlRoom, index);
        if (!record.channel)
            continue;
        MonitorStore(store).loadMonitorRecord(record, index);
        MonitorStore(store).followArrangement(index, record.channel);
    }
    return list;
}

void MonitorStore::followMonitorList(std::vector<MonitorInfo>& list, CR_Device& controlRoom, IHostValueStore* store)
{
    MonitorStore values(store);
    // The walk must go upwards, because each move reads the values of the next monitor before that
    // one is overwritten. If the second of four monitors is removed, monitor 2 takes the values of
    // 3, then 3 those of 4, and the last one, now without a channel, is cleared.
    for (int32 index = 0; index < kMonitorCount && size_t(index) < list.size(); ++index) {
        MonitorInfo& record = list[size_t(index)];
        TrackMixer::IMixerObject* channel = speakerOutChannel(controlRoom, index);
        if (!channel) {
            record.channel = nullptr;
            // This runs on each call while the channel is missing, not just when it disappears.
            // When a channel returns, the record is loaded from the store again.
            values.clearMonitorValues(index);
        } else if (channel != record.channel && record.channel && index < kMonitorCount - 1) {
            record.channel = channel;
            values.moveMonitorValuesUp(record, index);
        } else if (channel != record.channel) {
            // Reached for a channel that is new in an empty record, or for a change at the last
            // index, which has no following monitor to take values from. Both use the values
            // stored under their own number.
            values.loadMonitorRecord(record, index);
            record.channel = channel;
        }
        if (channel)
            values.followArrangement(index, channel);
    }
}

void MonitorStore::loadMonitorRecord(MonitorInfo& record, int32 index)
{
    const int32 monitor = index + 1;
    for (int32 position = 1; position <= MonitorInfo::kPositions; ++position) {
        const size_t slot = size_t(position - 1);
        // The defaults are set again before each read, so that nothing of an earlier monitor
        // remains in the record where the store has no value. The channel is left to the caller.
        record.speakerOn[slot] = 1;
        readInt(MonitorKey(kSpeakerKey, monitor, position).text, record.speakerOn[slot]);
        record.attenuation[slot] = 0;
        record.delay[slot] = 0;
        readNumber(MonitorKey(kAttenuationKey, monitor, position).text, record.attenuation[slot]);
        readNumber(MonitorKey(kDelayKey, monitor, position).text, record.delay[slot]);
    }
}

void MonitorStore::clearMonitorValues(int32 index)
{
    if (!m_store)
        return;
    const int32 monitor = index + 1;
    // Defaults are written over the old values instead of removing the keys. They match what
    // loadMonitorRecord assumes for missing ones: switch 1, numbers 0.
    m_store->setString16(kSection, MonitorKey(kSurroundTypeKey, monitor).text, u"");
    for (int32 position = 1; position <= MonitorInfo::kPositions; ++position) {
        m_store->setInt(kSection, MonitorKey(kSpeakerKey, monitor, position).text, 1);
        m_store->setString16(kSection, MonitorKey(kAttenuationKey, monitor, position).text, kZeroText);
        m_store->setString16(kSection, MonitorKey(kDelayKey, monitor, position).text, kZeroText);
    }
}

void MonitorStore::moveMonitorValuesUp(MonitorInfo& record, int32 index)
{
    if (!m_store)
        return;
    // For index 1 the values go from monitor 3 to monitor 2, so the index must lie below the last
    // one. The surround type is not moved; followArrangement derives it from the new channel
    // afterwards.
    const int32 to = index + 1;
    const int32 from = index + 2;
    int32 pins = 0;
    readInt(MonitorKey(kPinsKey, from).text, pins);
    m_store->setInt(kSection, MonitorKey(kPinsKey, to).text, pins);
    for (int32 position = 1; position <= MonitorInfo::kPositions; ++position) {
        const size_t slot = size_t(position - 1);
        char16 port[kMonitorTextLength] {};
        if (m_store->getString16(kSection, MonitorKey(kPortKey, from, position).text, port, kMonitorTextLength)
            != kResultOk)
            port[0] = 0;
        m_store->setString16(kSection, MonitorKey(kPortKey, to, position).text, port);
        // If the source has no stored switch, the record keeps its value and that one is written
        // to the target key.
        readInt(MonitorKey(kSpeakerKey, from, position).text, record.speakerOn[slot]);
        m_store->setInt(kSection, MonitorKey(kSpeakerKey, to, position).text, record.speakerOn[slot]);
        // The references point into the record, so setting number.value below updates the cached
        // attenuation or delay directly.
        const struct {
            const char* format;
            double& value;
        } numbers[] { { kAttenuationKey, record.attenuation[slot] }, { kDelayKey, record.delay[slot] } };
        for (const auto& number : numbers) {
            char16 text[kMonitorTextLength] {};
            if (m_store->getString16(kSection, MonitorKey(number.format, from, position).text, text, kMonitorTextLength)
                != kResultOk)
                continue;
            // The text is copied as it stands and only the cached number is parsed, so moving a
            // value does not change how it is written. A missing source text leaves the target's
            // text and cached number as they were.
            m_store->setString16(kSection, MonitorKey(number.format, to, position).text, text);
            number.value = parseDecimal(text);
        }
    }
}

int32 MonitorStore::speakerSwitch(int32 index, int32 position)
{
    // A missing entry counts as on. Use storedSpeakerSwitch where a stored 1 has to be told apart
    // from no entry.
    int32 on = 1;
    storedSpeakerSwitch(index, position, on);
    return on;
}

bool MonitorStore::storedSpeakerSwitch(int32 index, int32 position, int32& on)
{
    return readInt(MonitorKey(kSpeakerKey, index + 1, position).text, on);
}

bool MonitorStore::attenuationText(int32 index, int32 position, String& text)
{
    return readText(MonitorKey(kAttenuationKey, index + 1, position).text, text);
}

bool MonitorStore::delayText(int32 index, int32 position, String& text)
{
    return readText(MonitorKey(kDelayKey, index + 1, position).text, text);
}

bool MonitorStore::surroundType(int32 index, String& text)
{
    return readText(MonitorKey(kSurroundTypeKey, index + 1).text, text);
}

void MonitorStore::followArrangement(int32 index, TrackMixer::IMixerObject* channel)
{
    OPtr<TrackMixer::IRoutingList> ports = channelPorts(channel);
    if (!m_store || !ports)
        return;
    const String arrangement = speakerArrangementOfPorts(ports.get());
    String stored;
    // The store is written only when the arrangement differs or none is stored yet, so repeated
    // passes over an unchanged channel cause no write.
    if (surroundType(index, stored) && stored.compare(arrangement, String::kCaseSensitive) == 0)
        return;
    writeText(MonitorKey(kSurroundTypeKey, index + 1).text, arrangement);
}

void MonitorStore::setSpeakerSwitch(int32 index, int32 position, int32 on)
{
    if (m_store)
        m_store->setInt(kSection, MonitorKey(kSpeakerKey, index + 1, position).text, on);
}

void MonitorStore::setAttenuationText(int32 index, int32 position, const String& text)
{
    writeText(MonitorKey(kAttenuationKey, index + 1, position).text, text);
}

void MonitorStore::setDelayText(int32 index, int32 position, const String& text)
{
    writeText(MonitorKey(kDelayKey, index + 1, position).text, text);
}

void MonitorStore::resetSpeaker(int32 index, int32 position)
{
    // Only the store is changed; MonitorInfo records loaded earlier keep their numbers until they
    // are loaded again.
    setSpeakerSwitch(index, position, 1);
    writeText(MonitorKey(kAttenuationKey, index + 1, position).text, String(kZeroText));
    writeText(MonitorKey(kDelayKey, index + 1, position).text, String(kZeroText));
}

void MonitorStore::writeText(const char* key, const String& text)
{
    if (!m_store)
        return;
    String wide(text);
    wide.toWideString();
    // An empty text is written if the wide string gives no pointer, so the store is never handed
    // null.
    m_store->setString16(kSection, key, wide.wideText() ? wide.wideText() : u"");
}

bool MonitorStore::readText(const char* key, String& text)
{
    char16 stored[kMonitorTextLength] {};
    // On failure the text keeps what the caller put there, which sendMonitorAlignment relies on
    // for its "0".
    if (!m_store || m_store->getString16(kSection, key, stored, kMonitorTextLength) != kResultOk)
        return false;
    text.assign(stored);
    return true;
}

bool MonitorStore::readInt(const char* key, int32& value)
{
    // Reading into a local first keeps the caller's default intact even if a failing call has
    // written to its output.
    int32 stored = 0;
    if (!m_store || m_store->getInt(kSection, key, &stored) != kResultOk)
        return false;
    value = stored;
    return true;
}

bool MonitorStore::readNumber(const char* key, double& value)
{
    char16 text[kMonitorTextLength] {};
    if (!m_store || m_store->getString16(kSection, key, text, kMonitorTextLength) != kResultOk)
        return false;
    // A stored text that is not a number still counts as read and gives 0; only a missing store or
    // a failed read returns false and keeps the old value.
    value = parseDecimal(text);
    return true;
}

} // namespace RUX
