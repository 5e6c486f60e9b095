#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::TrackMixer {

// The selection mode of the host's mixer, answered by its "Mixer" object. A module that
// writes a channel's "selected" sets the mode it needs for that write and then sets the
// mode it read back; the numbers are the host's.
class IMixerSelectionMode : public FUnknown {
public:
    static constexpr FUID iid { 0x73157293, 0x11B74FED, 0xB3FFC725, 0x96265474 };

    virtual int32 getSelectionMode() = 0;
    virtual void setSelectionMode(int32 mode) = 0;

protected:
    ~IMixerSelectionMode() = default;
};

} // namespace Quillmark::TrackMixer
