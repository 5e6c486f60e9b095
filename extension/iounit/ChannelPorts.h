#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"
#include "base/modules/trackmixer/IRoutingList.h"

namespace Quillmark::TrackMixer {
class IMixerObject;
}

namespace RUX {

// The host's class names of the channels a direct-monitoring bus may stand for.
inline constexpr const Quillmark::char8* kSpeakerOutChannel = "SpeakerOutChannel";
inline constexpr const Quillmark::char8* kStudioChannel = "StudioChannel";
inline constexpr const Quillmark::char8* kHeadphoneChannel = "HeadphoneChannel";
inline constexpr const Quillmark::char8* kOutputChannel = "OutputChannel";
inline constexpr const Quillmark::char8* kControlRoomChannel = "ControlRoomChannel";
// The control room's speaker outputs and studio channels are numbered below this.
inline constexpr Quillmark::int32 kControlRoomChannelCount = 4;

// The host's class name of a channel (its identifier); the empty text for null.
const Quillmark::char8* channelClassName(Quillmark::TrackMixer::IMixerObject* channel);
// Whether the channel's class name is name (case-sensitive).
bool isChannelClass(Quillmark::TrackMixer::IMixerObject* channel, const Quillmark::char8* name);
// Whether the object is the mixer itself ("PLX Mixer").
bool isMixerChannel(Quillmark::TrackMixer::IMixerObject* channel);
// A fresh routing list of the extension's host context filled with the channel's output
// ports (the mixer's through the first rack's control-room ports); null when anything is
// missing or the fill fails.
Quillmark::OPtr<Quillmark::TrackMixer::IRoutingList> channelPorts(Quillmark::TrackMixer::IMixerObject* channel);

} // namespace RUX
