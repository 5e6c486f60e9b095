#pragma once

#include "base/modules/trackmixer/IChannelSlotTarget.h"

namespace JLU {

// The channel-slot side that every strip controller of a fader unit shares: 16 slots, one
// per strip (slot n is strip n, area id n + 10), assigned one by one.
class StripSlotTarget : public Quillmark::TrackMixer::IChannelSlotTarget {
public:
    static constexpr Quillmark::int32 kSlotCount = 16;
    // Area id of strip 0; strip n is area n + kFirstStripArea.
    static constexpr Quillmark::uint8 kFirstStripArea = 10;

    Quillmark::int32 getSlotCount() override { return kSlotCount; }
    Quillmark::int32 takesSingleSlots() override { return 1; }

    // The area id of the slot, or 0 for a slot outside 0-15 (no strip has area id 0).
    static Quillmark::uint8 stripAreaId(Quillmark::int32 slot)
    {
        return slot >= 0 && slot < kSlotCount ? Quillmark::uint8(slot + kFirstStripArea) : 0;
    }

protected:
    ~StripSlotTarget() = default;
};

} // namespace JLU
