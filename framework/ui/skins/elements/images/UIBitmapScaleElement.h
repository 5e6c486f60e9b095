#pragma once

#include "ui/graphics/types/UPoint.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A bitmap scale.
class UIBitmapScaleElement : public UIKindedElement<UIBitmapScaleElement, UIViewElement, UIElementKind::BitmapScale> {
public:
    // "style" flags; "horizontal" is the style without flags.
    static const SkinWord kStyles[];

    UIBitmapScaleElement() = default;

    // The common view attributes, then "maximum", "style", "bitmap", "segmentsize" (kept
    // unless given), "background" and "offset" (kept unless two numbers).
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // The view form, then style, segment size, maximum, bitmap, background and offset.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    FString maximum;
    uint32 style = 0;
    FString bitmap;
    FString background;
    UPoint offset;
    int32 segmentSize = 1;
};

} // namespace Quillmark
