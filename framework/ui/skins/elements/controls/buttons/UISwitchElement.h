#pragma once

#include "ui/graphics/types/UPoint.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A switch control.
class UISwitchElement : public UIKindedElement<UISwitchElement, UIViewElement, UIElementKind::Switch> {
public:
    static constexpr int32 kEventCount = 6;
    // "onMouseover", "onMouseout", "onMousedown", "onMouseup", "onSwitchon", "onSwitchoff".
    static const char8* const kEventNames[kEventCount];
    // The low byte of the style holds the button type, the bits above it the flags.
    static constexpr int32 kTypeMask = 0xFF;

    // True when any event text is not empty.
    bool hasEventTexts() const;

    UISwitchElement() = default;

    // The common view attributes, then "style" (a button type and control flags; type
    // "onoff" without the attribute), "just", "bitmap", "icon", "icon2", "blink", "rate",
    // the event texts, "offset", "opacity", "template" and "controller-id".
    void readAttributes(const XmlTagAttributes& list) override;
    // The event attributes are written empty too; "template" and "controller-id" only
    // when set.
    void writeAttributes(CmArray& list) const override;
    // The view form, style, justification, the five texts, then 1 and the event texts when
    // there are any, else 0. Offset, opacity, template and controller id are not carried.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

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
