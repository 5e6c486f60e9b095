#pragma once

#include "ui/skins/elements/UISliderElement.h"

namespace Quillmark {

// A slider with two handles.
class UIRangeSliderElement : public UISliderElement {
public:
    static constexpr int32 kKind = 58;

    UIRangeSliderElement() = default;

    // Kinds without binary form: false at once.
    bool readBinary(FStreamer&) override { return false; }
    bool writeBinary(FStreamer&) const override { return false; }
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UISliderElement::isKindOf(kind); }

    FString name2;
    FString handle2;
};

} // namespace Quillmark
