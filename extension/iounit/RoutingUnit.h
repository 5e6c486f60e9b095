#pragma once

#include "base/core/object/Types.h"
#include "base/core/string/String.h"

#include <vector>

namespace VAMO {
class ITQ64D_MADI_Device;
}

namespace RUX {

class ITQ16D_Device;

// An I/O unit as the direct-monitoring routing addresses it: the rack under device key 96 +
// index, else the MADI and Dante interface there. A rack's records count its sources from
// 16 × index and reach its outputs through its output patch; the interface's use the Dante
// channel numbers as they are. Main thread only; the registry keeps the unit alive.
class RoutingUnit {
public:
    static constexpr Quillmark::int32 kUnitCount = 8;
    static constexpr Quillmark::int32 kRackChannels = 16;

    // The unit at index 0 to 7; an empty one (exists() false) without a unit there.
    static RoutingUnit at(Quillmark::int32 index);

    bool exists() const { return m_rack || m_madi; }
    bool isRack() const { return m_rack; }
    ITQ16D_Device* rack() const { return m_rack; }
    VAMO::ITQ64D_MADI_Device* madi() const { return m_madi; }
    Quillmark::String name() const;

    // The record source of the sound card's input channel, through the unit's Dante
    // subscription; false when the unit does not send that channel.
    bool sourceOfInput(Quillmark::int32 input, Quillmark::int32& source) const;
    // The record source of a Dante transmit channel of this unit.
    Quillmark::int32 sourceOfChannel(Quillmark::int32 channel) const;
    // The record destinations of the card's output channel: for a rack, the lowest output
    // index whose patch entry is the channel, placed on each rack that the channel feeds;
    // for the interface, each of its receive channels the channel feeds.
    void destinations(Quillmark::int32 output, std::vector<Quillmark::int32>& found) const;
    // A rack's destinations of its output index, on each rack that the card's output
    // channel transmit feeds.
    void rackDestinations(Quillmark::int32 outputIndex, Quillmark::int32 transmit, std::vector<Quillmark::int32>& found) const;

    bool send(const Quillmark::uint8* bytes, Quillmark::uint32 length) const;
    bool isFullResendPending() const;
    void clearFullResend() const;

private:
    Quillmark::int32 m_index { 0 };
    ITQ16D_Device* m_rack { nullptr };
    VAMO::ITQ64D_MADI_Device* m_madi { nullptr };
};

} // namespace RUX
