/*
 * Checks one received item in stages and turns it into an event. The item's length and type come
 * first, then rowOf sorts its class and kind into rejected, decoded or understood without an
 * event. KIV_DecodeItem builds the event, and control events pass a last check while the host is
 * modal. The caller's event is written just on the paths that return true.
 */
#include "extension/masterunit/unit/JMU_Decoder.h"

#include "extension/device/decode/KIV_DecodeItem.h"
#include "extension/device/decode/KIV_DecodeJogWheel.h"
#include "extension/device/decode/KIV_DecodeRotaryEncoder.h"
#include "extension/device/decode/KIV_DecodeSwitch.h"
#include "extension/device/encode/IUnitCommunication.h"
#include "extension/device/KIV_Device.h"
#include "extension/protocol/UnitFrames.h"

using namespace Quillmark;

namespace JMU {

namespace {

// Offsets in the item: class and kind after the 16-byte header, then the area id, the
// element id and the kind's data.
constexpr int32 kClassOffset = UnitFrames::kItemHeaderLength;
constexpr int32 kKindOffset = kClassOffset + 1;
// Class, kind, area id and element id take one byte each: after the 16-byte header they lie at 16
// to 19, and the data starts at 20.
constexpr int32 kDataOffset = kClassOffset + 4;
// The attribute kinds from this one on are understood and carry no event.
constexpr uint8 kFirstSilentAttribute = 2;

bool isMasterControlKind(uint8 kind)
{
    // A kind with a modifier byte is the plain kind plus kWithModifier, so taking that off once
    // lets both forms share one list. Kinds from twice kWithModifier up are refused.
    const uint8 baseKind = kind >= KIV_DecodeItem::kWithModifier ? uint8(kind - KIV_DecodeItem::kWithModifier) : kind;
    if (kind >= 2 * KIV_DecodeItem::kWithModifier)
        return false;
    return baseKind == KIV_DecodeItem::kSwitch || baseKind == KIV_DecodeItem::kRotaryEncoder
        || baseKind == KIV_DecodeItem::kJogWheel || baseKind == KIV_DecodeItem::kTouchSens;
}

} // namespace

JMU_Decoder::JMU_Decoder(KIV_Device* device, IByteStream* framebufferStream)
    : m_device(device)
    , m_framebufferStream(framebufferStream)
{
}

bool JMU_Decoder::decode(const uint8* item, int32 length, OPtr<KIV_Decode>& event) const
{
    // The item's own length, which must lie within the bytes received, bounds every read.
    const int32 itemLength = UnitFrames::itemLength(item, length);
    // The length test must stay first: it covers the reads of the type here and of class and kind
    // in rowOf.
    if (itemLength < kDataOffset || item[UnitFrames::kItemTypeOffset] != UnitFrames::kItemControl)
        return false;
    const Row row = rowOf(item, itemLength);
    if (row == Row::kRejected)
        return false;
    if (row == Row::kNoEvent) {
        event = nullptr;
        return true;
    }
    OPtr<KIV_Decode> decoded = KIV_DecodeItem::decode(m_device, item, itemLength, m_framebufferStream);
    if (!decoded)
        return false;
    // This runs after decoding because the refusal depends on the event's type, value, area and
    // element. LED, data and attribute items skip it.
    if (item[kClassOffset] == KIV_DecodeItem::kClassControl && isModal() && refusedWhileModal(*decoded))
        return false;
    event = std::move(decoded);
    return true;
}

JMU_Decoder::Row JMU_Decoder::rowOf(const uint8* item, int32 itemLength)
{
    const uint8 kind = item[kKindOffset];
    switch (item[kClassOffset]) {
    case KIV_DecodeItem::kClassControl:
        return isMasterControlKind(kind) ? Row::kDecoded : Row::kRejected;
    case KIV_DecodeItem::kClassLed:
        return kind <= KIV_DecodeItem::kLedMonoColorRing ? Row::kDecoded : Row::kRejected;
    case KIV_DecodeItem::kClassData:
        if (kind == KIV_DecodeItem::kDataFramebuffer)
            return Row::kDecoded;
        // With data from offset 20, a GPIO item of 28 bytes carries 8 and is accepted, while one
        // of 29 is rejected.
        return kind == KIV_DecodeItem::kDataGPIO && itemLength - kDataOffset <= kMaxGPIOBytes ? Row::kDecoded
                                                                                              : Row::kRejected;
    case KIV_DecodeItem::kClassAttribute:
        return kind >= kFirstSilentAttribute ? Row::kNoEvent : Row::kDecoded;
    default:
        return Row::kRejected;
    }
}

bool JMU_Decoder::refusedWhileModal(const KIV_Decode& event)
{
    if (dynamic_cast<const KIV_DecodeRotaryEncoder*>(&event) || dynamic_cast<const KIV_DecodeJogWheel*>(&event))
        return true;
    const auto* key = dynamic_cast<const KIV_DecodeSwitch*>(&event);
    // Releases pass so that a key pressed before the dialog opened can still be let go.
    if (!key || key->value() == 0)
        return false;
    // A press of element 5 in area 12 passes; element 26 there, or a press in another area, is
    // refused.
    return key->areaId() != kNumKeysArea || key->elementId() == kNumKeysBlockedElement;
}

bool JMU_Decoder::isModal() const
{
    IUnitCommunication* core = m_device ? m_device->communication() : nullptr;
    return core && core->isModal();
}

} // namespace JMU
