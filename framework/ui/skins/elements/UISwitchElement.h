#pragma once

#include "ui/graphics/types/UPoint.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A switch control.
class UISwitchElement : public UIViewElement {
public:
    static constexpr int32 kKind = 52;

    static constexpr int32 kEventCount = 6;
    // "onMouseover", "onMouseout", "onMousedown", "onMouseup", "onSwitchon", "onSwitchoff".
    static const char8* const kEventNames[kEventCount];

    // True when any event text is not empty.
    bool hasEventTexts() const;

    UISwitchElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    // One button type with control flags.
    int32 style = 1;
    int32 just = 0;
    FString bitmap;
    FString icon;
    FString icon2;
    FString blink;
    FString rate;
    FString templateName;
    FString controllerId;
    UPoint offset;
    // -1 when not given.
    int16 opacity = -1;
    // The texts of the events, in the order of kEventNames.
    FString eventTexts[kEventCount];
};

} // namespace Quillmark
