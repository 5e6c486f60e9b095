#pragma once

#include "ui/graphics/types/UPoint.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A slider.
class UISliderElement : public UIKindedElement<UISliderElement, UIViewElement, UIElementKind::Slider> {
public:
    // "style" flags: the orientation, then the other flags.
    static const SkinWord kOrientations[];
    static const SkinWord kStyles[];

    UISliderElement() = default;

    // The common view attributes, then "style" (0 when absent), "handlesize",
    // "handle", "background", "bitmap", "rotary-multiplier", "offset" and the colours.
    void readAttributes(const XmlTagAttributes& list) override;
    // "handlesize" only when 0 or more.
    void writeAttributes(CmArray& list) const override;
    // The view form, style, handle, background, offset and strip colour.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    // Horizontal until read.
    uint32 style = 8;
    int32 handleSize = -1;
    int32 rotaryMultiplier = 0;
    FString bitmap;
    FString handle;
    FString background;
    UPoint offset;
    FString stripColor;
    FString bgColor;
    FString fgColor;
    FString handleColor;
};

} // namespace Quillmark
