/*
 * Turns one control item into an event appended to the caller's list. The item's length, type,
 * class and kind are checked first, then the last byte its kind needs, and only then do the modal
 * filter and KIV_DecodeItem::decode read the values. A failed step returns false and leaves the
 * list as it was.
 */
#include "extension/faderunit/unit/JLU_Decoder.h"

#include "extension/device/decode/KIV_Decode.h"
#include "extension/device/decode/KIV_DecodeItem.h"
#include "extension/device/KIV_Device.h"
#include "extension/device/encode/IUnitCommunication.h"
#include "extension/protocol/UnitFrames.h"

using namespace Quillmark;

namespace JLU {

namespace {

// Offsets in the item: class, kind, area id, element id, then the kind's value.
constexpr int32 kDecoderClassOffset = 16;
constexpr int32 kDecoderKindOffset = 17;
constexpr int32 kDecoderAreaOffset = 18;
constexpr int32 kDecoderElementOffset = 19;
constexpr int32 kDecoderValueOffset = 20;
// The cap slider's modifier follows its sensor levels: at 23 + the sensor count.
constexpr int32 kDecoderSliderLevelsOffset = 23;

} // namespace

JLU_Decoder::JLU_Decoder(KIV_Device* device)
    : m_device(device)
{
}

bool JLU_Decoder::decode(const uint8* item, int32 length, std::vector<IPtr<KIV_Decode>>& events) const
{
    // The item's own length bounds every read.
    const int32 itemLength = UnitFrames::itemLength(item, length);
    // Class and kind sit at 16 and 17, so an item of 17 bytes is refused before they are read.
    if (itemLength <= kDecoderKindOffset || item[UnitFrames::kItemTypeOffset] != UnitFrames::kItemControl)
        return false;
    const bool modal = isModal();
    const uint8 kind = item[kDecoderKindOffset];
    if (item[kDecoderClassOffset] != KIV_DecodeItem::kClassControl || kind > kLastKind)
        return false;
    const uint8 baseKind = kind >= KIV_DecodeItem::kWithModifier ? uint8(kind - KIV_DecodeItem::kWithModifier) : kind;
    // Must precede refusedWhileModal, which reads bytes 18 to 20 of a switch without a length
    // check of its own.
    if (baseKind == KIV_DecodeItem::kJogWheel || lastByteRead(kind, item, itemLength) >= itemLength)
        return false;
    if (modal && refusedWhileModal(baseKind, item))
        return false;
    OPtr<KIV_Decode> event = KIV_DecodeItem::decode(m_device, item, itemLength);
    if (!event)
        return false;
    events.push_back(event.get());
    return true;
}

bool JLU_Decoder::refusedWhileModal(uint8 baseKind, const uint8* item)
{
    switch (baseKind) {
    case KIV_DecodeItem::kTouchSens:
        return false;
    case KIV_DecodeItem::kSwitch: {
        const uint8 area = item[kDecoderAreaOffset];
        const bool passing = area == kMasterPaneArea
            || (area == kModifierArea && item[kDecoderElementOffset] == kModifierAreaPassingElement);
        // A value of 0 passes from every area, so a switch held when the modal state begins can
        // still report its release.
        return item[kDecoderValueOffset] != 0 && !passing;
    }
    default:
        return true;
    }
}

// Returns an index, not a size: a plain switch gives 20 and needs 21 bytes, one with modifier
// gives 21 and needs 22.
int32 JLU_Decoder::lastByteRead(uint8 kind, const uint8* item, int32 length)
{
    const bool withModifier = kind >= KIV_DecodeItem::kWithModifier;
    const uint8 baseKind = withModifier ? uint8(kind - KIV_DecodeItem::kWithModifier) : kind;
    switch (baseKind) {
    case KIV_DecodeItem::kSwitch:
    case KIV_DecodeItem::kTouchSens:
        return kDecoderValueOffset + (withModifier ? 1 : 0);
    case KIV_DecodeItem::kCapSlider:
        // Without a modifier the slider reads what the item holds of its levels; with one,
        // the modifier after the levels must be there.
        if (!withModifier)
            return kDecoderElementOffset;
        // The sensor count is itself at 20; for a shorter item this index makes the caller refuse
        // it.
        if (length <= kDecoderValueOffset)
            return kDecoderValueOffset;
        // With 4 sensors the modifier is at 27, so the item needs 28 bytes.
        return kDecoderSliderLevelsOffset + item[kDecoderValueOffset];
    default:
        return kDecoderValueOffset + 1 + (withModifier ? 1 : 0);
    }
}

bool JLU_Decoder::isModal() const
{
    IUnitCommunication* core = m_device ? m_device->communication() : nullptr;
    // Without a device or its communication the unit counts as not modal, and nothing is filtered.
    return core && core->isModal();
}

} // namespace JLU
