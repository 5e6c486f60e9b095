#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::TrackMixer {

// The listen mode of the host's mixer, a service of the host context. A module that writes a
// channel's "listen" sets the mode it needs for that write and then sets the mode it read
// back; the numbers are the host's.
class IMixerListenMode : public FUnknown {
public:
    static constexpr FUID iid { 0x1A7FE2F3, 0x21CD4491, 0x8A575C99, 0x13733259 };

    virtual int32 getListenMode() = 0;
    virtual void setListenMode(int32 mode) = 0;

protected:
    ~IMixerListenMode() = default;
};

} // namespace Quillmark::TrackMixer
