#pragma once

#include "ui/skins/elements/UIKnobElement.h"

namespace Quillmark {

// A knob drawn as a ring.
class UIRingKnobElement : public UIKnobElement {
public:
    static constexpr int32 kKind = 60;

    UIRingKnobElement() = default;

    // Kinds without binary form: false at once.
    bool readBinary(FStreamer&) override { return false; }
    bool writeBinary(FStreamer&) const override { return false; }
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIKnobElement::isKindOf(kind); }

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
