#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::TrackMixer {

class IMixerObject;

// Answered by a channel object that has a channel strip: its slots and modules by name.
class IChannelStrip : public FUnknown {
public:
    static constexpr FUID iid { 0x98028BEB, 0xF7B34B55, 0x82311F8E, 0xF4F54686 };

    // The strip's slot or module of that name ("Channel EQ Slot", "Channel EQ"), or null;
    // no reference for the caller.
    virtual IMixerObject* getStripChild(const char8* name) = 0;

protected:
    ~IChannelStrip() = default;
};

} // namespace Quillmark::TrackMixer
