#pragma once

#include "ui/graphics/types/UPoint.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A knob.
class UIKnobElement : public UIKindedElement<UIKnobElement, UIViewElement, UIElementKind::Knob> {
public:
    // "knobmode" choice: the knob mode shared by all knobs (KnobMode).
    static const SkinWord kKnobModes[];
    // "style" flags.
    static const SkinWord kStyles[];

    UIKnobElement() = default;

    // The common view attributes, then "knobmode" (it sets the shared knob mode and is not
    // kept), "bitmap"; "handle", "background" and "offset" only without a bitmap; "style".
    void readAttributes(const XmlTagAttributes& list) override;
    // The knob mode is not written.
    void writeAttributes(CmArray& list) const override;
    // The view form, style, handle, background, bitmap and offset.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    uint32 style = 0;
    FString handle;
    FString background;
    FString bitmap;
    UPoint offset;
};

} // namespace Quillmark
