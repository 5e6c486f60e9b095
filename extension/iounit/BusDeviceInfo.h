#pragma once

#include "base/core/object/Types.h"
#include "base/core/string/String.h"
#include "extension/iounit/ITQ16D_Device.h"

#include <memory>
#include <vector>

class CR_Device;

namespace Quillmark {
class IHostServiceDirectory;
}

namespace RUX {

// One output bus of the host that can carry direct monitoring, as the audio driver's
// companion last saw it. The host keeps the channel.
struct BusDeviceInfo {
    // The title holds at most kTitleCapacity - 1 characters and its end mark.
    static constexpr Quillmark::int32 kTitleCapacity = 260;

    Quillmark::TrackMixer::IMixerObject* channel { nullptr };
    Quillmark::char16 title[kTitleCapacity] {};
    Quillmark::String arrangement;
    Quillmark::int32 portCount { 0 };
    Quillmark::String name;
};

using BusDeviceList = std::vector<std::unique_ptr<BusDeviceInfo>>;

// The two lists of buses: the control room's speaker, headphone and studio outputs with
// the control-room channel, and the mixer's output channels.
enum class BusKind { kControlRoom,
    kMixer };

// The buses of the kind that the host offers now: the accepted children of the container's
// "Channels", and for the control room, when it has a "ControlRoomChannel", the mixer object
// itself. Each is filled by fillBusDeviceInfo.
BusDeviceList collectBuses(BusKind kind, const CR_Device& access, Quillmark::IHostServiceDirectory* hostContext);
// Fills info from the channel: its name, title (cut to kTitleCapacity - 1), arrangement and
// the count of ports of its port source (the first rack's control-room ports for the mixer
// object). Nothing without a channel or without the host's port list.
void fillBusDeviceInfo(
    Quillmark::TrackMixer::IMixerObject* channel, BusDeviceInfo& info, Quillmark::IHostServiceDirectory* hostContext);
// Into list, the channels of the fresh entries that the kept list has under no entry of the
// same channel, title and arrangement: sorted, each once.
void changedBuses(const BusDeviceList& fresh, const BusDeviceList& kept, ChannelList& list);

} // namespace RUX
