#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"
#include "extension/protocol/UnitFrames.h"

namespace Quillmark {
class IByteStream;
}

class KIV_Decode;
class IDecodeTarget;

// Reads the payload of a unit's control item (UnitFrames::kItemControl, from its 16th byte:
// class, kind, area id, element id, then the kind's data, numbers big-endian) into its
// decoded event for the device. The units' decoders use it for the classes and kinds their unit sends.
class KIV_DecodeItem {
public:
    // Payload classes, as the unit frames name them.
    using enum UnitFrames::ItemClass;
    // Control kinds; kinds kWithModifier and more are the same events followed by a
    // modifier byte.
    enum ControlKind : Quillmark::uint8 {
        kSwitch = 0,
        kRotaryEncoder = 1,
        kJogWheel = 2,
        kFader = 3,
        kTouchSens = 4,
        kCapSlider = 5,
        kWithModifier = 6,
    };
    // Kinds of the master unit's reports.
    static constexpr Quillmark::uint8 kLedMonoColor = 0;
    static constexpr Quillmark::uint8 kLedMultiColor = 1;
    static constexpr Quillmark::uint8 kLedMonoColorRing = 2;
    static constexpr Quillmark::uint8 kDataFramebuffer = 0;
    static constexpr Quillmark::uint8 kDataGPIO = 3;
    static constexpr Quillmark::uint8 kAttributeDisplayMode = 0;
    static constexpr Quillmark::uint8 kAttributeNumPadMode = 1;
    // Fader and wheel positions are the low 10 bits of their number.
    static constexpr Quillmark::uint16 kPositionMask = 0x3FF;

    // The event of the item of length bytes, made for the device (which may be null); null
    // for an item of another type, an unknown class or kind, or one too short for its kind's
    // data. A cap slider's item too short for its pads is an event without a finger.
    // Framebuffer data is written into framebufferStream when it is dispatched (null: none).
    static Quillmark::OPtr<KIV_Decode> decode(IDecodeTarget* device, const Quillmark::uint8* item,
        Quillmark::int32 length, Quillmark::IByteStream* framebufferStream = nullptr);

private:
    static Quillmark::OPtr<KIV_Decode> decodeControl(IDecodeTarget* device, const Quillmark::uint8* payload,
        Quillmark::int32 length);
    static Quillmark::OPtr<KIV_Decode> decodeLed(IDecodeTarget* device, const Quillmark::uint8* payload,
        Quillmark::int32 length);
    static Quillmark::OPtr<KIV_Decode> decodeData(IDecodeTarget* device, const Quillmark::uint8* payload,
        Quillmark::int32 length, Quillmark::IByteStream* framebufferStream);
    static Quillmark::OPtr<KIV_Decode> decodeAttribute(IDecodeTarget* device, const Quillmark::uint8* payload,
        Quillmark::int32 length);
};
