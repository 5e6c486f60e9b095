#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/Types.h"

#include <vector>

class KIV_Decode;
class KIV_Device;

namespace JLU {

// Turns one item that a fader unit sent into its decoded control event: switches, encoders,
// faders, touch sensors and the cap slider, each kind also with a modifier byte. While the
// host shows a modal dialog it drops every press (but those of the modifier area's first
// key and of the master pane area), encoder, fader and cap-slider item; releases and touches
// always pass. Made for each item on the unit's receive path.
class JLU_Decoder {
public:
    static constexpr Quillmark::uint8 kModifierArea = 8;
    static constexpr Quillmark::uint8 kModifierAreaPassingElement = 0;
    static constexpr Quillmark::uint8 kMasterPaneArea = 5;
    static constexpr Quillmark::uint8 kLastKind = 11;

    // The events are made for device, whose communication core tells whether the host is
    // modal (never without a core).
    explicit JLU_Decoder(KIV_Device* device);

    // Appends the event of the item of length bytes to events and answers true; false, with
    // nothing appended, for an item that is no control item of the fader unit, one too short
    // for its kind, or one refused while modal.
    bool decode(const Quillmark::uint8* item, Quillmark::int32 length,
        std::vector<Quillmark::IPtr<KIV_Decode>>& events) const;

private:
    // Whether the modal rule refuses the item, of kind baseKind once its modifier offset is
    // taken away; a switch item holds its value byte.
    static bool refusedWhileModal(Quillmark::uint8 baseKind, const Quillmark::uint8* item);
    // The offset of the last byte the kind reads, counted from the start of the item.
    static Quillmark::int32 lastByteRead(Quillmark::uint8 kind, const Quillmark::uint8* item, Quillmark::int32 length);
    bool isModal() const;

    KIV_Device* m_device;
};

} // namespace JLU
