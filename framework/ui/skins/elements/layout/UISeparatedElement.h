#pragma once

#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// Content split by a movable separator.
class UISeparatedElement : public UIKindedElement<UISeparatedElement, UIViewElement, UIElementKind::Separated> {
public:
    // "style" flags; "horizontal" is the absence of "vertical" (value 0).
    static const SkinWord kStyles[];

    UISeparatedElement() = default;

    // The common view attributes, then "style", "bitmap", "min-topleft" and
    // "min-bottomright".
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // The view form, then style, minTopLeft, minBottomRight and bitmap.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    uint32 style = 0;
    // The two minimums change only where a tag gives them.
    int32 minTopLeft = 35;
    int32 minBottomRight = 35;
    FString bitmap;
};

} // namespace Quillmark
