#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::TrackMixer {

class IMixerObject;

// Told by a console device which mixer channel sits on each of its slots (strips). The
// device assigns every slot when the target is added and again whenever its view changes.
class IChannelSlotTarget : public FUnknown {
public:
    static constexpr FUID iid { 0x2BA75B77, 0x828845F5, 0xAF5BA6CF, 0xFF7388B5 };

    // Slot flags: the strip shows a channel that is hatched (not part of the current view).
    static constexpr int32 kSlotHatched = 2;

    virtual int32 getSlotCount() = 0;
    // 1 for a target that takes slot assignments one by one.
    virtual int32 takesSingleSlots() = 0;
    // channel is null for an empty slot; the device keeps it alive while it is assigned.
    virtual tresult setSlotChannel(int32 slot, IMixerObject* channel, int32 slotFlags) = 0;
    virtual tresult clearSlots() = 0;

protected:
    ~IChannelSlotTarget() = default;
};

} // namespace Quillmark::TrackMixer
