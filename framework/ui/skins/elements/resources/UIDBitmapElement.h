#pragma once

#include "ui/graphics/types/URect.h"
#include "ui/skins/elements/resources/UIBitmapElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A bitmap drawn from repeated parts around a centre.
class UIDBitmapElement : public UIKindedElement<UIDBitmapElement, UIBitmapElement, UIElementKind::DBitmap> {
public:
    // "style" flags.
    static const SkinWord kStyles[];

    UIDBitmapElement() = default;

    // The bitmap's attributes, then "style" and "center" (x, y, width, height), each only
    // when given and readable.
    void readAttributes(const XmlTagAttributes& list) override;
    // "center" as x, y, width, height.
    void writeAttributes(CmArray& list) const override;
    // The bitmap form, then style and centre rectangle.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    uint32 style = 0;
    // Left, top, right, bottom of the centre part.
    URect center;
};

} // namespace Quillmark
