#pragma once

#include "base/core/object/Types.h"
#include "base/core/string/String.h"

#include <map>
#include <vector>

namespace Quillmark::TrackMixer {
class IMixerObject;
}

class CR_Device;

namespace RUX_HardwareSetup {

// What the attenuation and delay page sends to the I/O racks that feed the monitor the
// control room plays (findRackForSpeakerOutput): a speaker's switch, its attenuation and
// its delay, under the rack's output channel of the speaker (its entry of the monitor
// format's speaker positions, else the speaker number; nothing for channel 0). The
// control room is lent for the sender's life. Main thread only.
class AttDelaySender {
public:
    static constexpr const Quillmark::char8* kSpeakerItem = "surround_monitor/speaker_setup/speaker";
    static constexpr const Quillmark::char8* kAttenuationItem = "surround_monitor/monitor_alignment/att";
    static constexpr const Quillmark::char8* kDelayItem = "surround_monitor/monitor_alignment/delay";
    static constexpr Quillmark::int32 kMostSpeakers = 8;

    // Speaker index (0 to 7) -> the text to send.
    using PendingTexts = std::map<Quillmark::int32, Quillmark::String>;
    // One speaker's row as sendAll takes it: the attenuation and delay are numbers
    // (AttDelayTexts' levels), written as number texts.
    struct SpeakerRow {
        bool on = true;
        double attenuation = 0;
        double delayMilliseconds = 0;
    };

    explicit AttDelaySender(CR_Device& controlRoom)
        : m_controlRoom(controlRoom)
    {
    }

    // The rack's output channel of the speaker of the monitor channel.
    static Quillmark::int32 outputChannel(Quillmark::TrackMixer::IMixerObject* monitor, Quillmark::int32 speakerIndex);

    // The speaker switch of the monitor channel, sent at once to every rack.
    void sendSpeakerSwitch(Quillmark::TrackMixer::IMixerObject* monitor, Quillmark::int32 speakerIndex, bool on);
    // The pending texts of the monitor channel, each sent at once to every rack; the lists
    // are emptied even when no rack is found.
    void flushLevels(Quillmark::TrackMixer::IMixerObject* monitor, PendingTexts& attenuations, PendingTexts& delays);
    // The rows of the played monitor (its first kMostSpeakers speakers) to every rack in
    // one batch, which the last speaker's delay sends. Nothing when the monitor's speakers
    // do not lie in one block of the racks' ports, when its format cannot be read or when
    // the played monitor is not one of the four. False when nothing was sent.
    bool sendAll(const std::vector<SpeakerRow>& rows);

private:
    template<class Send>
    void forEachRack(Send send);

    CR_Device& m_controlRoom;
};

} // namespace RUX_HardwareSetup
