#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::TrackMixer {

// The solo mode of the host's mixer, a service of the host context. A module that writes a
// channel's "solo" sets the mode it needs for that write and then sets the mode it read
// back; the numbers are the host's.
class IMixerSoloMode : public FUnknown {
public:
    static constexpr FUID iid { 0x7A6C53AB, 0x808A484A, 0xB96D30F2, 0x3D29F70D };

    virtual int32 getSoloMode() = 0;
    virtual void setSoloMode(int32 mode) = 0;

protected:
    ~IMixerSoloMode() = default;
};

} // namespace Quillmark::TrackMixer
