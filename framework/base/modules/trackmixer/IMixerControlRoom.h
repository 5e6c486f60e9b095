#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::TrackMixer {

class IMixerObject;

// The control-room section of the host's mixer, answered by the mixer object ("PLX
// Mixer"). Its output is a mixer object with its own output routing (IChannelRouting) and
// the integer value "ioChanged", which the host changes when its audio connections change.
class IMixerControlRoom : public FUnknown {
public:
    static constexpr FUID iid { 0xE1562BB8, 0x1652429E, 0x820A5BE9, 0xE394991E };

    // The control-room output, or null when the host has none; the mixer keeps it alive and
    // the caller gets no reference.
    virtual IMixerObject* getControlRoomOutput() = 0;

protected:
    ~IMixerControlRoom() = default;
};

} // namespace Quillmark::TrackMixer
