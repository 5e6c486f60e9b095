#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::TrackMixer {

// Answered by a routed object (a send slot, a direct routing slot, an instrument rack
// entry): whether it feeds a host object.
class IRoutingTest : public FUnknown {
public:
    static constexpr FUID iid { 0x25BD1F2B, 0xE6EC47E8, 0xBA1FE447, 0xCD2D0B7A };

    // Whether this object feeds target (a channel's host object or its IChannelBus).
    virtual bool feeds(FUnknown* target) = 0;

protected:
    ~IRoutingTest() = default;
};

} // namespace Quillmark::TrackMixer
