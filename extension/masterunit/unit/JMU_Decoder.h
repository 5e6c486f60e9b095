#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

namespace Quillmark {
class IByteStream;
}

class KIV_Decode;
class KIV_Device;

namespace JMU {

// Turns one item that the master unit sent into its decoded event: switches, encoders, the
// jog wheel and touch sensors (each kind also with a modifier byte), LED reports,
// framebuffer and GPIO data, the display and numeric-pad modes. While the host shows a
// modal dialog it drops every encoder and jog-wheel item and every press but those of the
// numeric keys (other than key 26); releases and touches always pass. Made for each item on
// the unit's receive path.
class JMU_Decoder {
public:
    static constexpr Quillmark::uint8 kNumKeysArea = 12;
    static constexpr Quillmark::uint8 kNumKeysBlockedElement = 26;
    // The unit's eight groups of four general-purpose inputs, one byte each: a longer GPIO
    // payload is no report of the unit.
    static constexpr Quillmark::int32 kMaxGPIOBytes = 8;

    // The events are made for device, whose communication core tells whether the host is
    // modal; framebuffer data is written into framebufferStream (null: dropped).
    JMU_Decoder(KIV_Device* device, Quillmark::IByteStream* framebufferStream);

    // True when the item of length received bytes is a control item of the master unit:
    // event then holds its new event (an event held before is released), or nothing for an
    // attribute kind that carries none. False, with event left alone, for an item of
    // another type, an unknown class or kind, one too short for its kind, or one refused
    // while modal.
    bool decode(const Quillmark::uint8* item, Quillmark::int32 length, Quillmark::OPtr<KIV_Decode>& event) const;

private:
    enum class Row { kRejected,
        kDecoded,
        kNoEvent };
    static Row rowOf(const Quillmark::uint8* item, Quillmark::int32 itemLength);
    static bool refusedWhileModal(const KIV_Decode& event);
    bool isModal() const;

    KIV_Device* m_device;
    Quillmark::IByteStream* m_framebufferStream;
};

} // namespace JMU
