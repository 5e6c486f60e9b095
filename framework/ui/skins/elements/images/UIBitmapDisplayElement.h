#pragma once

#include "ui/graphics/types/UPoint.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A bitmap display.
class UIBitmapDisplayElement : public UIKindedElement<UIBitmapDisplayElement, UIViewElement, UIElementKind::BitmapDisplay> {
public:
    // "style" flags.
    static const SkinWord kStyles[];

    UIBitmapDisplayElement() = default;

    // The common view attributes, then "bitmap", "icon", "icon2", "style" and "offset"
    // (kept unless two numbers).
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // A bitmap.
    bool isValid() const override;
    // The view form, then bitmap, style, icon and icon2; the offset is not part of it.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    FString bitmap;
    FString icon;
    FString icon2;
    UPoint offset;
    uint32 style = 0;
};

} // namespace Quillmark
