#pragma once

#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A scrolling display.
class UIScrollDisplayElement : public UIKindedElement<UIScrollDisplayElement, UIViewElement, UIElementKind::ScrollDisplay> {
public:
    // "style" flags.
    static const SkinWord kStyles[];

    UIScrollDisplayElement() = default;

    // The common view attributes, then "bitmapfont", "step" (1 when absent), "distance",
    // "modeval", "rate" (0 when absent: the initial rate holds only until a read) and
    // "style".
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // The view form, then step, distance, rate and the mode value; style and bitmap font
    // are not part of it.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    uint32 style = 0;
    FString bitmapFont;
    int32 step = 1;
    int32 distance = 0;
    FString modeVal;
    int32 rate = 150;
};

} // namespace Quillmark
