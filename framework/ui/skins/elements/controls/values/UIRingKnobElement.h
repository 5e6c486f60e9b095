#pragma once

#include "ui/skins/elements/controls/values/UIKnobElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// A knob drawn as a ring.
class UIRingKnobElement : public UIKindedElement<UIRingKnobElement, UIKnobElement, UIElementKind::RingKnob> {
public:
    // "style" flags, added to the knob's.
    static const SkinWord kRingStyles[];

    UIRingKnobElement() = default;

    // The knob attributes, then the ring flags of "style", "innersize" (kept when absent
    // or empty), the three value names, the overlay and the colours.
    void readAttributes(const XmlTagAttributes& list) override;
    // The knob attributes with the ring flag names added to "style", then the own ones.
    void writeAttributes(CmArray& list) const override;
    // Kinds without binary form: false at once.
    bool readBinary(FStreamer&) override { return false; }
    bool writeBinary(FStreamer&) const override { return false; }

    FString overlay;
    FString backColor;
    FString ringColor;
    FString reverseColor;
    // 0 until a tag gives one.
    int32 innerSize = 0;
    FString nameLeft;
    FString nameRight;
    FString nameAlt;
};

} // namespace Quillmark
