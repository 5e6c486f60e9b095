/*
 * Turns speaker indexes of a monitor into setup items of the racks that feed the control room's
 * output, and sets them there. Single edits go through sendSpeakerSwitch and flushLevels, where
 * each value is sent at once; sendAll writes a whole monitor and lets only the final value trigger
 * the sending. All three number the items through outputChannel and reach the racks through
 * forEachRack. The sender keeps no state besides the borrowed control room; pending texts belong
 * to the caller.
 */
#include "extension/iounit/setup/AttDelaySender.h"

#include "extension/iounit/ChannelPorts.h"
#include "extension/iounit/ITQ16D_Device.h"
#include "extension/iounit/MonitorStore.h"
#include "extension/iounit/SpeakerOutput.h"
#include "extension/iounit/setup/AttDelayTexts.h"
#include "extension/model/CR_Device.h"

#include "base/modules/trackmixer/IRoutingList.h"

#include <algorithm>
#include <string>

using namespace Quillmark;

namespace RUX_HardwareSetup {

namespace {

constexpr const char8* kOnText = "on";
constexpr const char8* kOffText = "off";
constexpr const char8* kDecibelUnit = "dB";
constexpr const char8* kMillisecondUnit = "ms";

// The channel number is appended without a separator: the speaker item and channel 3 give
// "surround_monitor/speaker_setup/speaker3".
std::string itemOf(const char8* item, int32 channel)
{
    return std::string(item) + std::to_string(channel);
}

} // namespace

// Looks the racks up anew for each call, so no rack pointer is kept between sends. Without racks,
// send is not run.
template<class Send>
void AttDelaySender::forEachRack(Send send)
{
    TArray<RUX::ITQ16D_Device*> racks;
    RUX::findRackForSpeakerOutput(&m_controlRoom, racks);
    for (RUX::ITQ16D_Device* rack : racks)
        send(*rack);
}

// Without a position table the channels follow the speakers, index 0 giving channel 1. With a
// table, an index past its end gives 0, which callers must treat as "no channel".
int32 AttDelaySender::outputChannel(TrackMixer::IMixerObject* monitor, int32 speakerIndex)
{
    const RUX::SpeakerPositions* positions = RUX::speakerPositions(monitor);
    if (!positions)
        return speakerIndex + 1;
    return speakerIndex < positions->count ? positions->positions[size_t(speakerIndex)] : 0;
}

void AttDelaySender::sendSpeakerSwitch(TrackMixer::IMixerObject* monitor, int32 speakerIndex, bool on)
{
    const int32 channel = outputChannel(monitor, speakerIndex);
    if (channel <= 0)
        return;
    forEachRack([&](RUX::ITQ16D_Device& rack) {
        rack.setSetupValue(itemOf(kSpeakerItem, channel).c_str(), String(on ? kOnText : kOffText), String(""), true);
    });
}

void AttDelaySender::flushLevels(TrackMixer::IMixerObject* monitor, PendingTexts& attenuations, PendingTexts& delays)
{
    if (attenuations.empty() && delays.empty())
        return;
    forEachRack([&](RUX::ITQ16D_Device& rack) {
        for (int32 speaker = 0; speaker < kMostSpeakers; ++speaker) {
            const int32 channel = outputChannel(monitor, speaker);
            if (channel <= 0)
                continue;
            // Only speakers with a pending entry are sent; the others keep what the rack has.
            if (auto found = attenuations.find(speaker); found != attenuations.end())
                rack.setSetupValue(itemOf(kAttenuationItem, channel).c_str(), found->second, String(kDecibelUnit), true);
            if (auto found = delays.find(speaker); found != delays.end())
                rack.setSetupValue(itemOf(kDelayItem, channel).c_str(), found->second, String(kMillisecondUnit), true);
        }
    });
    // Cleared after the loop over the racks, not inside it, because every rack needs the same
    // texts.
    attenuations.clear();
    delays.clear();
}

bool AttDelaySender::sendAll(const std::vector<SpeakerRow>& rows)
{
    const int32 played = m_controlRoom.getOutputSelect();
    if (played < 0 || played >= RUX::MonitorStore::kMonitorCount)
        return false;
    TrackMixer::IMixerObject* monitor = findNthMixerChannel(m_controlRoom.controlRoom(), RUX::kSpeakerOutChannel, played);
    OPtr<TrackMixer::IRoutingList> ports = RUX::channelPorts(monitor);
    if (!monitor || !ports || m_controlRoom.spansPortBlocks(monitor))
        return false;
    // Clipped to the rows given as well, since the loop below indexes rows without a further
    // check.
    const int32 count = std::min({ ports->countEntries(), kMostSpeakers, int32(rows.size()) });
    // The last speaker must have a channel: its delay carries the flag that sends the batch, and
    // skipping it in the loop would leave the earlier values unsent.
    if (count <= 0 || outputChannel(monitor, count - 1) <= 0)
        return false;
    forEachRack([&](RUX::ITQ16D_Device& rack) {
        for (int32 speaker = 0; speaker < count; ++speaker) {
            const int32 channel = outputChannel(monitor, speaker);
            if (channel <= 0)
                continue;
            const SpeakerRow& row = rows[size_t(speaker)];
            const bool last = speaker == count - 1;
            rack.setSetupValue(itemOf(kSpeakerItem, channel).c_str(), String(row.on ? kOnText : kOffText), String(""), false);
            // The muted level goes out as the number text "-12.1" here, not as "-oo".
            rack.setSetupValue(itemOf(kAttenuationItem, channel).c_str(), AttDelayTexts::numberText(row.attenuation),
                String(kDecibelUnit), false);
            rack.setSetupValue(itemOf(kDelayItem, channel).c_str(), AttDelayTexts::numberText(row.delayMilliseconds),
                String(kMillisecondUnit), last);
        }
    });
    return true;
}

} // namespace RUX_HardwareSetup
