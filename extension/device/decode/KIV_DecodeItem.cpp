/*
 * Turns one received control item into a typed event object. decode checks length and type, steps
 * past the item header and picks a decoder by the class byte; that decoder picks the event by the
 * kind byte. The decoders rely on decode having proved that the first four payload bytes exist, so
 * they read kind, area and element without a check of their own. No state is kept between calls,
 * and nothing is dispatched here: the caller gets the event, or null when none was made.
 */
#include "extension/device/decode/KIV_DecodeItem.h"

#include "extension/device/decode/KIV_DecodeAttributeDisplayMode.h"
#include "extension/device/decode/KIV_DecodeAttributeNumPadMode.h"
#include "extension/device/decode/KIV_DecodeCapSlider.h"
#include "extension/device/decode/KIV_DecodeFader.h"
#include "extension/device/decode/KIV_DecodeGPIOData.h"
#include "extension/device/decode/KIV_DecodeJogWheel.h"
#include "extension/device/decode/KIV_DecodeMonoColorLED.h"
#include "extension/device/decode/KIV_DecodeMonoColorRingLED.h"
#include "extension/device/decode/KIV_DecodeMultiColorLED.h"
#include "extension/device/decode/KIV_DecodeRFBProtocolData.h"
#include "extension/device/decode/KIV_DecodeRotaryEncoder.h"
#include "extension/device/decode/KIV_DecodeSwitch.h"
#include "extension/device/decode/KIV_DecodeTouchSens.h"
#include "extension/protocol/UnitFrames.h"

using namespace Quillmark;

namespace {

// Payload offsets: class, kind, area id, element id, then the kind's data.
constexpr int32 kItemClassOffset = 0;
constexpr int32 kItemKindOffset = 1;
constexpr int32 kItemAreaOffset = 2;
constexpr int32 kItemElementOffset = 3;
constexpr int32 kItemDataOffset = 4;
// A one-byte state or a two-byte number, each followed by the modifier byte of the kinds
// that carry one.
constexpr int32 kItemByteDataLength = 1;
constexpr int32 kItemWordDataLength = 2;

// Hands the reference that new gave over to the returned pointer, as the base type that all the
// decoders return.
template<class Event>
OPtr<KIV_Decode> madeEvent(Event* event)
{
    return OPtr<KIV_Decode>(adoptRef(event));
}

} // namespace

OPtr<KIV_Decode> KIV_DecodeItem::decode(IDecodeTarget* device, const uint8* item, int32 length,
    IByteStream* framebufferStream)
{
    // The item's own length bounds every read, whatever follows it in the bytes given.
    const int32 payloadLength = UnitFrames::itemLength(item, length) - UnitFrames::kItemHeaderLength;
    // At least four payload bytes are needed. The length is tested first, so that the type byte is
    // not read from an item that is too short.
    if (payloadLength <= kItemElementOffset || item[UnitFrames::kItemTypeOffset] != UnitFrames::kItemControl)
        return nullptr;
    const uint8* payload = item + UnitFrames::kItemHeaderLength;
    switch (payload[kItemClassOffset]) {
    case kClassControl:
        return decodeControl(device, payload, payloadLength);
    case kClassLed:
        return decodeLed(device, payload, payloadLength);
    case kClassData:
        return decodeData(device, payload, payloadLength, framebufferStream);
    case kClassAttribute:
        return decodeAttribute(device, payload, payloadLength);
    default:
        return nullptr;
    }
}

OPtr<KIV_Decode> KIV_DecodeItem::decodeControl(IDecodeTarget* device, const uint8* payload, int32 length)
{
    const uint8 kind = payload[kItemKindOffset];
    // Kinds 6 to 11 repeat kinds 0 to 5 with a modifier: kind 9 becomes base kind 3, a fader with
    // a modifier byte.
    const bool withModifier = kind >= kWithModifier;
    const uint8 baseKind = withModifier ? uint8(kind - kWithModifier) : kind;
    const uint8 area = payload[kItemAreaOffset];
    const uint8 element = payload[kItemElementOffset];
    // Handled before the common length check, because its data has a variable length and a short
    // item still gives an event.
    if (baseKind == kCapSlider) {
        // The modifier follows the readings: past the item, the event carries none.
        const int32 modifierOffset = length > kItemDataOffset ? kItemDataOffset + 3 + payload[kItemDataOffset] : length;
        // With a count byte of 10 the modifier is at offset 4 + 3 + 10 = 17, so it is read only
        // from a payload of 18 bytes or more; otherwise it is 0.
        const uint8 modifier = withModifier && modifierOffset < length ? payload[modifierOffset] : 0;
        return madeEvent(new KIV_DecodeCapSlider(device, area, element, payload, length, modifier));
    }
    // Kind 12 and above end here, so the default case of the switch below can only be kTouchSens.
    if (baseKind > kCapSlider)
        return nullptr;
    const bool byteData = baseKind == kSwitch || baseKind == kTouchSens;
    const int32 dataLength = byteData ? kItemByteDataLength : kItemWordDataLength;
    // A switch without a modifier needs 4 + 1 = 5 bytes, a fader with one 4 + 2 + 1 = 7. Bytes
    // beyond that are ignored.
    if (length < kItemDataOffset + dataLength + (withModifier ? 1 : 0))
        return nullptr;
    const uint8 modifier = withModifier ? payload[kItemDataOffset + dataLength] : 0;
    // Not read for one-byte kinds, whose shortest item ends before the second byte of a number.
    const uint16 word = byteData ? 0 : UnitFrames::get16(payload + kItemDataOffset);
    switch (baseKind) {
    case kSwitch:
        return madeEvent(new KIV_DecodeSwitch(device, area, element, payload[kItemDataOffset], modifier));
    case kRotaryEncoder:
        // The cast restores the sign: 0xFFFF is one step back, -1, not 65535.
        return madeEvent(new KIV_DecodeRotaryEncoder(device, area, element, int16(word), modifier));
    case kJogWheel:
        // The upper six bits are dropped, so 0x07FF gives 0x3FF, position 1023.
        return madeEvent(new KIV_DecodeJogWheel(device, area, element, word & kPositionMask, modifier));
    case kFader:
        return madeEvent(new KIV_DecodeFader(device, area, element, word & kPositionMask, modifier));
    default:
        return madeEvent(new KIV_DecodeTouchSens(device, area, element, payload[kItemDataOffset], modifier));
    }
}

OPtr<KIV_Decode> KIV_DecodeItem::decodeLed(IDecodeTarget* device, const uint8* payload, int32 length)
{
    const uint8 area = payload[kItemAreaOffset];
    const uint8 led = payload[kItemElementOffset];
    const uint8* data = payload + kItemDataOffset;
    // May be 0, when the item ends after the element id, so each case checks it before it touches
    // data.
    const int32 dataLength = length - kItemDataOffset;
    switch (payload[kItemKindOffset]) {
    case kLedMonoColor:
        if (dataLength < 1)
            return nullptr;
        return madeEvent(new KIV_DecodeMonoColorLED(device, area, led, data[0]));
    case kLedMultiColor:
        if (dataLength < 3)
            return nullptr;
        return madeEvent(new KIV_DecodeMultiColorLED(device, area, led, data[0], data[1], data[2]));
    case kLedMonoColorRing:
        // The first data byte counts the levels that follow: a count of 12 needs 13 data bytes. A
        // count of 0 is accepted and gives no levels.
        if (dataLength < 1 || dataLength - 1 < data[0])
            return nullptr;
        // Pointers do not convert to uint8, so the braces select the vector's range constructor,
        // which copies the levels.
        return madeEvent(new KIV_DecodeMonoColorRingLED(device, area, led, { data + 1, data + 1 + data[0] }));
    default:
        return nullptr;
    }
}

OPtr<KIV_Decode> KIV_DecodeItem::decodeData(IDecodeTarget* device, const uint8* payload, int32 length,
    IByteStream* framebufferStream)
{
    const uint8* data = payload + kItemDataOffset;
    const int32 dataLength = length - kItemDataOffset;
    if (dataLength < 0)
        return nullptr;
    switch (payload[kItemKindOffset]) {
    case kDataFramebuffer:
        // Empty data still makes an event, whose dispatch then writes nothing.
        return madeEvent(new KIV_DecodeRFBProtocolData(device, framebufferStream, data, dataLength));
    case kDataGPIO:
        return madeEvent(new KIV_DecodeGPIOData(device, data, dataLength));
    default:
        return nullptr;
    }
}

// Attributes apply to the unit as a whole: the area and element bytes must be present but are not
// looked at.
OPtr<KIV_Decode> KIV_DecodeItem::decodeAttribute(IDecodeTarget* device, const uint8* payload, int32 length)
{
    const uint8* data = payload + kItemDataOffset;
    const int32 dataLength = length - kItemDataOffset;
    switch (payload[kItemKindOffset]) {
    case kAttributeDisplayMode:
        if (dataLength < 1)
            return nullptr;
        return madeEvent(new KIV_DecodeAttributeDisplayMode(device, data[0]));
    case kAttributeNumPadMode:
        if (dataLength < 2)
            return nullptr;
        return madeEvent(new KIV_DecodeAttributeNumPadMode(device, data[0], data[1]));
    default:
        return nullptr;
    }
}
